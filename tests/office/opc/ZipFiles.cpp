/*
 * Builds and inspects zip packages for the tests with libzip and pugixml directly. writeZip turns
 * in-memory entries into a deflated archive, and readZip returns every entry with its inflated
 * bytes, stored size, CRC and method, so a test can make an input and inspect what was saved.
 * declareSize edits the raw bytes fetched with readFile and put back with writeFile to give an
 * entry a false uncompressed size. canonicalXml makes XML texts comparable, and smallPackage
 * supplies a fixed package to start from.
 */
#include "ZipFiles.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace opctest {

void writeZip(const std::filesystem::path& file, const std::vector<ZipItem>& items) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("cannot create test zip");
    for (const ZipItem& item : items) {
        // With freep 0 libzip does not take the buffer, and it reads sources only when the archive
        // is closed, so items must stay unchanged until zip_close returns.
        zip_source_t* source = zip_source_buffer(archive, item.bytes.data(), item.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, item.name.c_str(), source, 0);
        if (index < 0)
            throw std::runtime_error("cannot add " + item.name + ": " + zip_strerror(archive));
        // The method is set per entry by index right after adding it, and takes effect when
        // zip_close writes the archive.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write test zip");
}

std::vector<StoredItem> readZip(const std::filesystem::path& file) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive)
        throw std::runtime_error("cannot read zip " + file.string());
    std::vector<StoredItem> items;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        // The string is sized to the uncompressed length up front so zip_fread can fill it in
        // place; sizes, CRC and method come from the directory, not from the inflated data.
        StoredItem item{st.name, std::string(st.size, '\0'), st.comp_size, st.crc, st.comp_method};
        zip_file_t* stream = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // Empty entries, such as a folder, skip the read, but their stream is still opened and
        // closed.
        if (st.size > 0)
            zip_fread(stream, item.bytes.data(), st.size);
        zip_fclose(stream);
        items.push_back(std::move(item));
    }
    zip_discard(archive);
    return items;
}

// Exact, case-sensitive match on the stored name; the first match wins and nullptr means absent.
// The pointer points into items and is invalidated if that vector changes.
const StoredItem* findItem(const std::vector<StoredItem>& items, std::string_view name) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const StoredItem& item) { return item.name == name; });
    return found == items.end() ? nullptr : &*found;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// Zip header fields are little-endian: the bytes 0x1E 0x00 read as 30.
std::uint16_t read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void write32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Patches the size field of every header of `signature` whose name is `entryName`.
void patchHeaders(std::string& bytes, std::string_view signature, std::size_t nameLengthAt,
                  std::size_t nameAt, std::size_t sizeAt, std::string_view entryName,
                  std::uint32_t size) {
    // Searching again from at + 1 visits every occurrence of the signature; only headers whose
    // stored name equals entryName exactly get the 32-bit field at sizeAt rewritten, while
    // compressed size and CRC stay as they were.
    for (std::size_t at = bytes.find(signature); at != std::string::npos;
         at = bytes.find(signature, at + 1)) {
        const std::uint16_t length = read16(bytes, at + nameLengthAt);
        if (std::string_view(bytes).substr(at + nameAt, length) == entryName)
            write32(bytes, at + sizeAt, size);
    }
}

} // namespace

void declareSize(const std::filesystem::path& file, std::string_view entryName,
                 std::uint32_t size) {
    std::string bytes = readFile(file);
    // Offsets follow the zip format: a local header has its name length at 26, name at 30 and
    // uncompressed size at 22; a central directory header has them at 28, 46 and 24.
    patchHeaders(bytes, std::string_view("PK\3\4", 4), 26, 30, 22, entryName, size);
    patchHeaders(bytes, std::string_view("PK\1\2", 4), 28, 46, 24, entryName, size);
    writeFile(file, bytes);
}

// These flags keep whitespace-only text, comments and processing instructions, so those still make
// texts differ; raw output without a declaration removes indentation and declaration differences.
// A text that does not parse throws with pugixml's description.
std::string canonicalXml(std::string_view text) {
    pugi::xml_document document;
    const auto result = document.load_buffer(text.data(), text.size(),
                                             pugi::parse_default | pugi::parse_ws_pcdata |
                                                 pugi::parse_comments | pugi::parse_pi);
    if (!result)
        throw std::runtime_error(std::string("not XML: ") + result.description());
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::vector<ZipItem> smallPackage() {
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                    "\r\n";
    // Targets are resolved three ways: media/pic.png relative to doc/main.xml, the absolute
    // /doc/side/side.xml, and ../media/pic.png from doc/side/side.xml, which names the same
    // doc/media/pic.png; the external link keeps its percent escape.
    return {
        {"[Content_Types].xml",
         declaration +
             R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
             R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
             R"(<Default Extension="xml" ContentType="application/xml"/>)"
             R"(<Default Extension="png" ContentType="image/png"/>)"
             R"(<Override PartName="/doc/main.xml" ContentType="application/test.main+xml"/>)"
             R"(</Types>)"},
        {"_rels/.rels",
         declaration +
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="urn:test/main" Target="doc/main.xml"/>)"
             R"(</Relationships>)"},
        {"doc/main.xml", declaration + R"(<main xmlns="urn:test"><item>one</item></main>)"},
        {"doc/_rels/main.xml.rels",
         declaration +
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="urn:test/picture" Target="media/pic.png"/>)"
             R"(<Relationship Id="rId7" Type="urn:test/side" Target="/doc/side/side.xml"/>)"
             R"(<Relationship Id="link" Type="urn:test/link" Target="https://example.com/a%20b" TargetMode="External"/>)"
             R"(</Relationships>)"},
        {"doc/side/side.xml", declaration + R"(<side xmlns="urn:test"/>)"},
        {"doc/side/_rels/side.xml.rels",
         declaration +
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="urn:test/picture" Target="../media/pic.png"/>)"
             R"(</Relationships>)"},
        {"doc/media/pic.png", std::string("\x89PNG\r\n\x1a\n not really a picture", 29)},
        {"extra/unreferenced.bin", "kept although nothing points here"},
        {"doc/_rels/gone.xml.rels", "relationships of a part that is not there"},
        {"extra/folder/", ""},
    };
}

} // namespace opctest
