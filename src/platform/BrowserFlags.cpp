/*
 * Decides from the registry whether a PowerPoint document opens inside the host, mapping the
 * file's extension to a document type and reading that type's BrowserFlags value under
 * HKEY_CLASSES_ROOT.
 */
#include "platform/BrowserFlags.h"

#include "base/AsciiCase.h"

namespace platform {

std::string documentTypeOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (base::equalIgnoringAsciiCase(extension, ".ppt"))
        return PowerPointShow8;
    if (base::equalIgnoringAsciiCase(extension, ".pptx"))
        return PowerPointShow12;
    return {};
}

std::optional<uint32_t> readBrowserFlags(const TRegistry& registry,
                                         const std::string& documentType) {
    // A closed, re-rooted copy, so the caller's registry keeps its open key and root.
    TRegistry reader = registry;
    reader.CloseKey();
    reader.RootKey = HKEY_CLASSES_ROOT;
    if (!reader.OpenKeyReadOnly("\\" + documentType) || !reader.ValueExists(BrowserFlagsValue))
        return std::nullopt;
    return static_cast<uint32_t>(reader.ReadInteger(BrowserFlagsValue));
}

bool opensInPlace(const TRegistry& registry, const std::filesystem::path& file) {
    const std::string type = documentTypeOf(file);
    if (type.empty())
        return true;
    try {
        const std::optional<uint32_t> flags = readBrowserFlags(registry, type);
        // Flags 0x9 include bit 8 and give false; 0x1 or a missing value gives true.
        return !flags || (*flags & BrowserFlagOpenSeparately) == 0;
    } catch (const ERegistryException&) {
        return true;
    }
}

} // namespace platform
