#pragma once

// The source zip of a package, opened for reading. Its directory is checked against the limits
// when it opens, and every read is held to what the directory declares, so a hostile file is
// refused before it costs memory or time.

#include "office/opc/Package.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

struct zip;

namespace office::opc {

// One entry of the zip's central directory.
struct ZipEntry {
    std::string name;
    std::uint64_t index = 0;
    std::uint64_t size = 0; // uncompressed, as declared
    std::uint64_t compressedSize = 0;
    std::int32_t method = 0; // libzip's ZIP_CM_* code
    std::time_t modified = 0;
};

class ZipReader {
public:
    // Raises a PackageError naming the file and the problem: unreadable, empty, an encrypted or
    // legacy binary document, not a zip, damaged, too many entries, entry names that escape the
    // package or repeat, encrypted entries, sizes or compression ratios over the limits.
    ZipReader(std::filesystem::path file, const PackageLimits& limits);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::filesystem::path& file() const { return file_; }
    const std::vector<ZipEntry>& entries() const { return entries_; }
    zip* handle() const { return zip_; }

    // The entry's bytes, inflated. Data that inflates to more (or less) than the directory
    // declares raises a PackageError: the directory was checked against the limits, so holding
    // the data to it enforces them.
    std::string read(const ZipEntry& entry) const;

private:
    // Refuses files that are no zip at a glance; true when the file begins like a zip.
    bool checkSignature() const;
    void openArchive(bool startsLikeZip);
    void readDirectory(const PackageLimits& limits);
    [[noreturn]] void fail(const std::string& problem) const;

    std::filesystem::path file_;
    zip* zip_ = nullptr;
    std::vector<ZipEntry> entries_;
};

} // namespace office::opc
