/*
 * Measures the floor cost of reading a deck: each .xml and .rels entry of the zip is inflated into
 * one reused buffer, parsed with pugixml keeping whitespace-only text and the declaration, then
 * walked recursively. walk counts the node, each attribute with a non-empty value and every
 * descendant, and the count goes to DoNotOptimize.
 */
#include "BaselineParse.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <zip.h>

#include <stdexcept>
#include <string>

namespace bench {
namespace {

// Visits every element and attribute once, as any reader that looks at the content must.
std::size_t walk(pugi::xml_node node) {
    // The node counts itself, so a document holding one empty element gives 2: the document node
    // plus the element.
    std::size_t visited = 1;
    for (pugi::xml_attribute attribute : node.attributes())
        visited += attribute.value()[0] != '\0' ? 1 : 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        visited += walk(child);
    return visited;
}

} // namespace

int unzipAndParseXml(const std::filesystem::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error("cannot open " + file.string());
    int parsed = 0;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    std::string buffer;
    for (zip_int64_t i = 0; i < entries; ++i) {
        const std::string name = zip_get_name(archive, i, 0);
        // Other entries, such as media, are never inflated or counted.
        if (!name.ends_with(".xml") && !name.ends_with(".rels"))
            continue;
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        // stat.size is the uncompressed size, so the buffer fits the inflated part, and the
        // largest part sets the allocation.
        buffer.resize(stat.size);
        zip_file_t* entry = zip_fopen_index(archive, i, 0);
        zip_fread(entry, buffer.data(), stat.size);
        zip_fclose(entry);
        pugi::xml_document document;
        document.load_buffer(buffer.data(), buffer.size(),
                             pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration);
        benchmark::DoNotOptimize(walk(document));
        ++parsed;
    }
    zip_close(archive);
    return parsed;
}

} // namespace bench
