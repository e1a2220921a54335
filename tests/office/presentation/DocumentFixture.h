#pragma once

// Fixtures for tests that change documents: a private folder, copies of corpus decks in it, and
// small files to insert.

#include "support/Corpus.h"
#include "support/ScratchFolder.h"

#include "office/opc/Package.h"
#include "office/presentation/PresentationDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

namespace fs = std::filesystem;

// A 1 by 1 pixel PNG.
inline const std::string kPng(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
    "\x01\x08\x06\x00\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0D\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF"
    "\xC0\xF0\x1F\x00\x05\x00\x01\xFF\x89\x99\x3D\x1D\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60"
    "\x82",
    70);

class DocumentTest : public testing::Test {
protected:
    fs::path file(const std::string& name) const { return folder_ / name; }

    fs::path writeFile(const std::string& name, std::string_view bytes) const {
        std::ofstream(file(name), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file(name);
    }

    // Opens a copy of a corpus deck (its original is never written), named `as` if given.
    std::unique_ptr<office::PresentationDocument> openCopy(const std::string& deck,
                                                           const std::string& as = "") {
        const fs::path copy = file(as.empty() ? deck : as);
        fs::copy_file(testsupport::corpusFile("pptx/" + deck), copy);
        return office::PresentationDocument::open(copy);
    }

    // Saves under a new name and opens what was saved.
    std::unique_ptr<office::PresentationDocument>
    saveAndReopen(office::PresentationDocument& document, const std::string& name = "saved.pptx") {
        document.save(file(name));
        return office::PresentationDocument::open(file(name));
    }

private:
    testsupport::ScratchFolder folder_;
};

inline std::vector<std::string> shapeNames(const office::Slide& slide) {
    std::vector<std::string> names;
    for (const office::Shape& shape : slide.shapes())
        names.push_back(shape.name());
    return names;
}

// Tests on copies of corpus decks; skipped where the corpus is not.
class CorpusDocumentTest : public DocumentTest {
protected:
    void SetUp() override {
        REQUIRE_CORPUS();
        DocumentTest::SetUp();
    }
};

// The slide ids of a document, in slide order.
inline std::vector<std::uint32_t> slideIds(office::PresentationDocument& document) {
    std::vector<std::uint32_t> ids;
    for (const office::Slide& slide : document.slides())
        ids.push_back(slide.id());
    return ids;
}

} // namespace fixture
