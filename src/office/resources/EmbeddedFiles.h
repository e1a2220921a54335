#pragma once

// Files compiled into the program by cmake/EmbedResources.cmake.

#include <span>
#include <string_view>

namespace office::resources {

struct EmbeddedFile {
    std::string_view name;  // relative to the embedded folder, '/' between folders
    std::string_view bytes; // exactly as stored, except XML indentation when compacted
};

// The files of resources/blank/.
std::span<const EmbeddedFile> blankPresentationFiles();

} // namespace office::resources
