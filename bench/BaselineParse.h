#pragma once

#include <filesystem>

namespace bench {

// The floor for opening a deck: inflate every XML part of the zip and parse it with pugixml,
// nothing else. Returns the number of parts parsed.
int unzipAndParseXml(const std::filesystem::path& file);

} // namespace bench
