// Every sound package of the corpus survives a round trip: parsed and saved, or saved untouched.

#include "ZipFiles.h"
#include "office/opc/Package.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

#include <regex>

using office::Package;
using office::Part;
using opctest::findItem;
using opctest::readZip;

namespace {

namespace fs = std::filesystem;

bool isOfficeZipName(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".pptx" || extension == ".pptm" || extension == ".xlsx" ||
           extension == ".xlsm";
}

std::string facts(const fs::path& file) {
    return opctest::readFile(
        testsupport::corpusFile("facts/" + file.filename().string() + ".json"));
}

// The corpus packages its facts call sound; the damaged and encrypted ones have tests of their own.
std::vector<std::string> soundCorpusPackages() {
    std::vector<std::string> files;
    if (!testsupport::haveCorpus())
        return files;
    for (const char* folder : {"pptx", "xlsx"}) {
        for (const auto& entry : fs::directory_iterator(testsupport::corpusFile(folder))) {
            if (isOfficeZipName(entry.path()) &&
                facts(entry.path()).find("\"ok\": true") != std::string::npos)
                files.push_back(std::string(folder) + "/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool isXmlContentType(const std::string& type) {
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
        if (const Part* found = package.partByRelationshipType(type))
            return found;
    }
    return nullptr;
}

class CorpusRoundTrip : public testing::TestWithParam<std::string> {
protected:
    fs::path source() const { return testsupport::corpusFile(GetParam()); }
    fs::path saved() const { return dir_ / fs::path(GetParam()).filename().string(); }
    opctest::TempDir dir_;
};

TEST_P(CorpusRoundTrip, ParsedPartsSurviveASave) {
    const auto original = readZip(source());
    auto package = Package::open(source());
    std::size_t parsed = 0;
    for (Part* part : package->parts()) {
        part->relationships();
        if (isXmlContentType(part->contentType())) {
            part->xml();
            ++parsed;
        }
    }
    EXPECT_GT(parsed, 0u);
    const std::vector<std::string> names = partNames(*package);
    package->save(saved());

    const auto written = readZip(saved());
    ASSERT_EQ(written.size(), original.size());
    EXPECT_EQ(written.front().name, "[Content_Types].xml");
    auto reopened = Package::open(saved());
    EXPECT_EQ(partNames(*reopened), names);
    for (const opctest::StoredItem& before : original) {
        const opctest::StoredItem* after = findItem(written, before.name);
        ASSERT_NE(after, nullptr) << before.name;
        const Part* part = reopened->part(before.name);
        if (part && isXmlContentType(part->contentType()))
            EXPECT_EQ(opctest::canonicalXml(after->bytes), opctest::canonicalXml(before.bytes))
                << before.name;
        else
            EXPECT_EQ(after->bytes, before.bytes) << before.name;
    }
}

TEST_P(CorpusRoundTrip, AnUntouchedSaveCopiesEveryEntryAsStored) {
    const auto original = readZip(source());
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
    const std::string text = facts(source());
    auto package = Package::open(source());
    std::smatch match;
    const std::regex mainPart(R"re("(presentation|workbook)_part": "([^"]+)")re");
    ASSERT_TRUE(std::regex_search(text, match, mainPart));
    const Part* main = mainDocument(*package);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), match[2].str());

    const std::regex slide(
        R"re("rId": "([^"]+)",\s*"part": "([^"]+)",\s*"layout_part": "([^"]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), slide);
         it != std::sregex_iterator(); ++it) {
        const Part* slidePart = main->related((*it)[1].str());
        ASSERT_NE(slidePart, nullptr) << (*it)[1];
        EXPECT_EQ(slidePart->name(), (*it)[2].str());
        const Part* layout = nullptr;
        for (const office::Relationship& relationship : slidePart->relationships()) {
            if (relationship.type.ends_with("/slideLayout"))
                layout = slidePart->related(relationship.id);
        }
        ASSERT_NE(layout, nullptr) << slidePart->name();
        EXPECT_EQ(layout->name(), (*it)[3].str());
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRoundTrip, testing::ValuesIn(soundCorpusPackages()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusRoundTrip);

} // namespace
