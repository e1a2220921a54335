#pragma once

// Finding one named section of an ELF file by its section headers, for files that may be
// anything: every offset and size is checked against the file before it is used.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ElfSection {
    bool bigEndian = false;
    // False when the headers name the section but its bytes are not in the file (or exceed the
    // size asked for); `bytes` is then empty.
    bool complete = false;
    std::vector<unsigned char> bytes;
};

// The section `name` of `file`, or nothing when the file cannot be read, is not a well-formed
// 32- or 64-bit ELF file of either byte order, or has no section of that name.
std::optional<ElfSection> findElfSection(const std::filesystem::path& file, const std::string& name,
                                         std::size_t maxSize);

// The 32-bit word at `offset` of `bytes` in the given byte order; the caller checks the bounds.
uint32_t elfWord(const std::vector<unsigned char>& bytes, std::size_t offset, bool bigEndian);

} // namespace platform
