#pragma once

// What the document host needs of the registry: whether documents of a type are shown inside
// the program or sent to a window of their own. The choice is the DWORD value "BrowserFlags" of
// the document type's key under HKEY_CLASSES_ROOT.

#include "platform/Registry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

inline constexpr char PowerPointShow8[] = "PowerPoint.Show.8";   // .ppt
inline constexpr char PowerPointShow12[] = "PowerPoint.Show.12"; // .pptx
inline constexpr char BrowserFlagsValue[] = "BrowserFlags";
// The bit of "BrowserFlags" that keeps documents of the type out of the host.
inline constexpr uint32_t BrowserFlagOpenSeparately = 8;

// The document type of a file by its extension, in any case: PowerPointShow8 for ".ppt",
// PowerPointShow12 for ".pptx", empty for any other file.
std::string documentTypeOf(const std::filesystem::path& file);

// The "BrowserFlags" of `documentType` in the store of `registry` (whose open key is left as it
// is), or nothing when its key or the value is missing. Throws
// ERegistryException when the value is not a DWORD or the store is damaged.
std::optional<uint32_t> readBrowserFlags(const TRegistry& registry,
                                         const std::string& documentType);

// Whether the host shows `file` itself: yes unless its type's flags ask for a separate window.
// A store that cannot be read counts as no setting; the start-up check reports it to the user.
bool opensInPlace(const TRegistry& registry, const std::filesystem::path& file);

} // namespace platform
