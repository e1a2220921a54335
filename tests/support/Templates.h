#pragma once

// The template files of the tests: the template reader's cases, the program's and the command
// line's tests read them, and they seed the reader's fuzz target.

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path templateFile(const std::string& name) {
    return std::filesystem::path(DOVUDOR_SOURCE_DIR) / "tests/persistence/templates" / name;
}

} // namespace testsupport
