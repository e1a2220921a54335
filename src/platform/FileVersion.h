#pragma once

// The version the build stamps into an executable (cmake/VersionStamp.cmake), read back from the
// file, and where the running program's executable is.

#include <filesystem>
#include <string>

namespace platform {

// The section that holds the stamp: an ELF note of type 1 named "Dovudor" whose description is
// four 32-bit words, major, minor, patch and build, in the file's byte order.
inline constexpr char VersionSectionName[] = ".note.dovudor.version";

// "a.b.c.d" from the stamp of `FileName`; "unknown" when the file is missing, unreadable, not
// an ELF file or carries no stamp; "0.0.0.0" when it carries a stamp that cannot be read.
std::string GetFileVersionString(const std::string& FileName);

// The full path of the running program's executable.
std::filesystem::path executablePath();

} // namespace platform
