#include "BaselineParse.h"

#include <pugixml.hpp>
#include <zip.h>

#include <stdexcept>
#include <string>

namespace bench {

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
        if (!name.ends_with(".xml") && !name.ends_with(".rels"))
            continue;
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        buffer.resize(stat.size);
        zip_file_t* entry = zip_fopen_index(archive, i, 0);
        zip_fread(entry, buffer.data(), stat.size);
        zip_fclose(entry);
        pugi::xml_document document;
        document.load_buffer(buffer.data(), buffer.size(),
                             pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration);
        ++parsed;
    }
    zip_close(archive);
    return parsed;
}

} // namespace bench
