#pragma once

// Access to the corpus of real office files and their independently computed facts.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Where DOVUDOR_CORPUS_DIR points when the program runs; otherwise where the build was configured
// to look (that variable then, or ../shared/corpus beside the checkout).
inline std::filesystem::path corpusDir() {
    if (const char* dir = std::getenv("DOVUDOR_CORPUS_DIR"); dir && *dir)
        return dir;
    return DOVUDOR_CONFIGURED_CORPUS_DIR;
}

inline std::filesystem::path corpusFile(const std::string& relative) {
    return corpusDir() / relative;
}

inline bool haveCorpus() {
    return std::filesystem::is_directory(corpusDir() / "facts");
}

// A corpus file's name as a test name: letters and digits kept, the rest '_'.
inline std::string testNameOf(std::string name) {
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

} // namespace testsupport

// Skips the current test when the corpus is not on this machine.
#define REQUIRE_CORPUS()                                                                           \
    do {                                                                                           \
        if (!testsupport::haveCorpus())                                                            \
            GTEST_SKIP() << "corpus not found at " << testsupport::corpusDir()                     \
                         << "; set DOVUDOR_CORPUS_DIR";                                            \
    } while (0)
