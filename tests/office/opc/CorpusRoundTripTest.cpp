// Every sound package of the corpus survives a round trip: parsed and saved, or saved untouched.

#include "ZipFiles.h"
#include "office/opc/Package.h"
#include "support/Corpus.h"
#include "support/JsonReader.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

using office::Package;
using office::Part;
using opctest::findItem;
using opctest::readZip;

namespace {

namespace fs = std::filesystem;

// A case-sensitive match on four extensions only. Other names in the corpus folders are ignored.
bool isOfficeZipName(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".pptx" || extension == ".pptm" || extension == ".xlsx" ||
           extension == ".xlsm";
}

testsupport::json::Value facts(const fs::path& file) {
    // Facts are looked up by file name alone, without the pptx or xlsx folder, as
    // facts/<name>.json.
    return testsupport::json::parseFile(
        testsupport::corpusFile("facts/" + file.filename().string() + ".json").string());
}

// The corpus packages its facts call sound; the damaged and encrypted ones have tests of their own.
std::vector<std::string> soundCorpusPackages() {
    std::vector<std::string> files;
    // With no corpus the list is empty and the parameterized suite has no instances, which the
    // allowance after INSTANTIATE_TEST_SUITE_P permits.
    if (!testsupport::haveCorpus())
        return files;
    for (const char* folder : {"pptx", "xlsx"}) {
        for (const auto& entry : fs::directory_iterator(testsupport::corpusFile(folder))) {
            if (isOfficeZipName(entry.path()) && facts(entry.path())["ok"].asBool())
                files.push_back(std::string(folder) + "/" + entry.path().filename().string());
        }
    }
    // directory_iterator order is unspecified, so sorting keeps the instances and their test names
    // in a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

bool isXmlContentType(const std::string& type) {
    // A suffix test: types such as "application/xml" and those ending "+xml" match. The length
    // check keeps compare's offset from underflowing on strings shorter than three characters.
    return type.size() >= 3 && type.compare(type.size() - 3, 3, "xml") == 0;
}

std::vector<std::string> partNames(const Package& package) {
    std::vector<std::string> names;
    for (const Part* part : package.parts())
        names.push_back(part->name());
    return names;
}

// The main document, under the transitional or the strict relationship type.
const Part* mainDocument(const Package& package) {
    for (const char* type :
         {"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
          "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument"}) {
        // The first relationship type that yields a part wins.
        if (const Part* found = package.partByRelationshipType(type))
            return found;
    }
    return nullptr;
}

// Each test gets its own ScratchFolder. saved() is the copy written into it under the package's
// file name.
class CorpusRoundTrip : public testing::TestWithParam<std::string> {
protected:
    fs::path source() const { return testsupport::corpusFile(GetParam()); }
    fs::path saved() const { return dir_ / fs::path(GetParam()).filename().string(); }
    testsupport::ScratchFolder dir_;
};

TEST_P(CorpusRoundTrip, ParsedPartsSurviveASave) {
    // original holds the zip entries as stored, used as the reference for every comparison after
    // the save.
    const auto original = readZip(source());
    auto package = Package::open(source());
    std::size_t parsed = 0;
    for (Part* part : package->parts()) {
        // The results are discarded: the calls are made so that each part's relationships, and
        // each XML part's content, are read before the save.
        part->relationships();
        if (isXmlContentType(part->contentType())) {
            part->xml();
            ++parsed;
        }
    }
    EXPECT_GT(parsed, 0u);
    // Part names are captured before saving so the reopened package can be checked to list the
    // same parts in the same order.
    const std::vector<std::string> names = partNames(*package);
    package->save(saved());

    const auto written = readZip(saved());
    // Nothing may be added or dropped, and the content types entry must be written first.
    ASSERT_EQ(written.size(), original.size());
    EXPECT_EQ(written.front().name, "[Content_Types].xml");
    auto reopened = Package::open(saved());
    EXPECT_EQ(partNames(*reopened), names);
    for (const opctest::StoredItem& before : original) {
        const opctest::StoredItem* after = findItem(written, before.name);
        ASSERT_NE(after, nullptr) << before.name;
        const Part* part = reopened->part(before.name);
        // XML parts are compared in canonical form, since reading and writing them may change
        // their bytes. Everything else, including entries for which the reopened package returns
        // no part, must come back byte for byte.
        if (part && isXmlContentType(part->contentType()))
            EXPECT_EQ(opctest::canonicalXml(after->bytes), opctest::canonicalXml(before.bytes))
                << before.name;
        else
            EXPECT_EQ(after->bytes, before.bytes) << before.name;
    }
}

TEST_P(CorpusRoundTrip, AnUntouchedSaveCopiesEveryEntryAsStored) {
    const auto original = readZip(source());
    // No part is touched between open and save.
    Package::open(source())->save(saved());
    const auto written = readZip(saved());
    ASSERT_EQ(written.size(), original.size());
    EXPECT_EQ(written.front().name, "[Content_Types].xml");
    for (const opctest::StoredItem& before : original) {
        const opctest::StoredItem* after = findItem(written, before.name);
        ASSERT_NE(after, nullptr) << before.name;
        EXPECT_EQ(after->bytes, before.bytes) << before.name;
        // Same method, size and checksum of the compressed data: copied, not compressed anew.
        EXPECT_EQ(after->method, before.method) << before.name;
        EXPECT_EQ(after->compressedSize, before.compressedSize) << before.name;
        EXPECT_EQ(after->crc, before.crc) << before.name;
    }
}

// The facts were computed without our code: the package's relationships must lead to the same
// parts.
TEST_P(CorpusRoundTrip, RelationshipsLeadWhereTheFactsSay) {
    const testsupport::json::Value expected = facts(source());
    auto package = Package::open(source());
    const Part* main = mainDocument(*package);
    ASSERT_NE(main, nullptr);
    // Deck facts carry presentation_part. Anything else is taken to be a workbook.
    const char* mainPart =
        expected.has("presentation_part") ? "presentation_part" : "workbook_part";
    EXPECT_EQ(main->name(), expected[mainPart].asString());

    // Only decks list slides, so workbooks end here.
    if (!expected.has("slides"))
        return;
    for (const testsupport::json::Value& slide : expected["slides"].asArray()) {
        const Part* slidePart = main->related(slide["rId"].asString());
        ASSERT_NE(slidePart, nullptr) << slide["rId"].asString();
        EXPECT_EQ(slidePart->name(), slide["part"].asString());
        const Part* layout = nullptr;
        // If a slide has several slideLayout relationships, the last one read is the layout
        // compared.
        for (const office::Relationship& relationship : slidePart->relationships()) {
            if (relationship.type.ends_with("/slideLayout"))
                layout = slidePart->related(relationship.id);
        }
        ASSERT_NE(layout, nullptr) << slidePart->name();
        EXPECT_EQ(layout->name(), slide["layout_part"].asString());
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRoundTrip, testing::ValuesIn(soundCorpusPackages()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Parameter values are paths such as "pptx/name.pptx", so they are
                             // passed through testNameOf to form the test names.
                             return testsupport::testNameOf(info.param);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusRoundTrip);

// Without this the round trips above would pass on a corpus that selected nothing.
TEST(CorpusRoundTripSelection, TakesTheSoundDecksAndWorkbooks) {
    REQUIRE_CORPUS();
    const std::vector<std::string> packages = soundCorpusPackages();
    const auto inFolder = [&](const char* folder) {
        return std::count_if(packages.begin(), packages.end(), [folder](const std::string& name) {
            return name.starts_with(std::string(folder) + "/");
        });
    };
    // Lower bounds on how many sound packages each folder must supply.
    EXPECT_GE(inFolder("pptx"), 20);
    EXPECT_GE(inFolder("xlsx"), 10);
}

} // namespace
