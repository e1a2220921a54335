#pragma once

// Access to the corpus of real office files and their independently computed facts.

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path corpusDir() {
    return DOVUDOR_CORPUS_DIR;
}

inline std::filesystem::path corpusFile(const std::string& relative) {
    return corpusDir() / relative;
}

inline bool haveCorpus() {
    return std::filesystem::is_directory(corpusDir() / "facts");
}

} // namespace testsupport

// Skips the current test when the corpus is not on this machine.
#define REQUIRE_CORPUS()                                                                           \
    do {                                                                                           \
        if (!testsupport::haveCorpus())                                                            \
            GTEST_SKIP() << "corpus not found at " << testsupport::corpusDir();                    \
    } while (0)
