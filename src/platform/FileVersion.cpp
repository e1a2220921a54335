#include "platform/FileVersion.h"

#include "platform/ElfSections.h"

#include <array>
#include <cstring>
#include <optional>
#include <system_error>

namespace platform {

namespace {

constexpr uint32_t versionNoteType = 1;
constexpr char versionNoteName[] = "Dovudor"; // with its terminating zero, 8 bytes
constexpr std::size_t noteHeaderSize = 12;
constexpr std::size_t versionPartCount = 4;
constexpr std::size_t versionNoteSize =
    noteHeaderSize + sizeof versionNoteName + 4 * versionPartCount;
// A section this large is not a stamp (it is one note, or a few if objects were linked twice).
constexpr std::size_t maxSectionSize = 4096;

// The four parts of the section's first note when that is a well-formed stamp.
std::optional<std::array<uint32_t, versionPartCount>> versionOfNote(const ElfSection& note) {
    const std::vector<unsigned char>& bytes = note.bytes;
    if (!note.complete || bytes.size() < versionNoteSize)
        return std::nullopt;
    if (elfWord(bytes, 0, note.bigEndian) != sizeof versionNoteName ||
        elfWord(bytes, 4, note.bigEndian) != 4 * versionPartCount ||
        elfWord(bytes, 8, note.bigEndian) != versionNoteType ||
        std::memcmp(bytes.data() + noteHeaderSize, versionNoteName, sizeof versionNoteName) != 0)
        return std::nullopt;
    std::array<uint32_t, versionPartCount> parts{};
    for (std::size_t i = 0; i < versionPartCount; ++i)
        parts[i] = elfWord(bytes, noteHeaderSize + sizeof versionNoteName + 4 * i, note.bigEndian);
    return parts;
}

} // namespace

std::string GetFileVersionString(const std::string& FileName) {
    const std::optional<ElfSection> note =
        findElfSection(FileName, VersionSectionName, maxSectionSize);
    if (!note)
        return "unknown";
    const auto parts = versionOfNote(*note);
    if (!parts)
        return "0.0.0.0";
    std::string version;
    for (uint32_t part : *parts) {
        if (!version.empty())
            version += '.';
        version += std::to_string(part);
    }
    return version;
}

std::filesystem::path executablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

} // namespace platform
