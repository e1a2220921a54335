#pragma once

// Zip files for the package tests, made and read with libzip directly so that the checks do not
// rely on the code under test.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace opctest {

struct ZipItem {
    std::string name;
    std::string bytes;
};

// Writes a zip holding these entries, deflated, in this order.
void writeZip(const std::filesystem::path& file, const std::vector<ZipItem>& items);

// One entry as stored in a zip.
struct StoredItem {
    std::string name;
    std::string bytes; // inflated
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;
    int method = 0;
};

// Every entry of a zip, in the zip's order.
std::vector<StoredItem> readZip(const std::filesystem::path& file);
const StoredItem* findItem(const std::vector<StoredItem>& items, std::string_view name);

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// Rewrites the uncompressed size that the zip's local and central headers declare for an entry.
void declareSize(const std::filesystem::path& file, std::string_view entryName, std::uint32_t size);

// The document re-serialised without formatting: equal for XML texts that differ only in
// the declaration's quoting, empty-element form or attribute quote style.
std::string canonicalXml(std::string_view text);

// A small package: a main part with a relationship to a picture and an external link, a second
// part that points to the same picture, content types by default and override, and entries no
// relationship explains (a part, the relationships of a missing part, a folder).
std::vector<ZipItem> smallPackage();

} // namespace opctest
