#pragma once

// Files for tests: a scratch folder, and whole-file reads and writes.

#include "support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platformtest {

using testsupport::ScratchFolder;

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

} // namespace platformtest
