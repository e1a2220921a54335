#pragma once

#include <filesystem>

namespace bench {

// The floor for opening a deck: inflate every XML part of the zip, parse it with pugixml and
// walk every node of it once, nothing else. Returns the number of parts parsed.
int unzipAndParseXml(const std::filesystem::path& file);

} // namespace bench
