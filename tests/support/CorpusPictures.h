#pragma once

// Picture files of the formats the picture import takes, copied out of corpus decks' media into a
// folder of the test's own. Tests that include this link office_opc.

#include "support/Corpus.h"

#include "office/opc/Package.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// JPEG (both extensions), PNG, GIF, EMF and WMF, in this order, named by their position.
inline std::vector<std::filesystem::path> writeCorpusPictures(const std::filesystem::path& folder) {
    static const struct {
        const char* deck;
        const char* part;
    } media[] = {
        {"pptx/oxsdk-O12Typical.pptx", "ppt/media/image2.jpeg"},
        {"pptx/poi-bug64693.pptx", "ppt/media/image4.jpg"},
        {"pptx/oxsdk-Of16-01.pptx", "ppt/media/image1.png"},
        {"pptx/poi-2411-Performance_Up.pptx", "ppt/media/image8.gif"},
        {"pptx/oxsdk-o09_Performance_typical.pptx", "ppt/media/image1.emf"},
        {"pptx/oxsdk-o09_Performance_typical.pptx", "ppt/media/image4.wmf"},
    };
    std::vector<std::filesystem::path> files;
    for (const auto& item : media) {
        const auto package = office::Package::open(corpusFile(item.deck));
        const office::Part* part = package->part(item.part);
        if (!part)
            throw std::logic_error(std::string(item.deck) + " has no " + item.part);
        const std::filesystem::path file =
            folder / ("corpus" + std::to_string(files.size()) +
                      std::filesystem::path(item.part).extension().string());
        std::ofstream(file, std::ios::binary) << part->bytes();
        files.push_back(file);
    }
    return files;
}

} // namespace testsupport
