// Every workbook of the corpus read by our readers and compared with the facts that independent
// readers computed: sheets, kinds, visibility, used ranges, sample values, formula results and
// dates; the encrypted and the corrupt ones refused with their own errors.

#include "support/Corpus.h"
#include "support/JsonReader.h"

#include "office/workbook/NumberFormat.h"
#include "office/workbook/Workbook.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace json = testsupport::json;
using namespace office::workbook;

// A workbook file paired with the facts recorded for it; one facts file yields a case for each of
// the "xls" and "xlsx" folders that holds a file of the name it gives.
struct WorkbookCase {
    std::filesystem::path file;
    json::Value facts;
};

// Reads every JSON file in the corpus's "facts" folder and looks for the workbook it names in both
// format folders; the order of the cases follows the directory iteration, which the standard
// leaves unspecified.
std::vector<WorkbookCase> workbookCases() {
    std::vector<WorkbookCase> cases;
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::corpusDir() / "facts")) {
        json::Value facts = json::parseFile(entry.path().string());
        for (const char* folder : {"xls", "xlsx"}) {
            const auto file = testsupport::corpusDir() / folder / facts["file"].asString();
            // A facts file whose workbook is in neither folder yields no case, so only the
            // non-empty check in the test below catches a corpus that matched nothing.
            if (std::filesystem::exists(file))
                cases.push_back({file, facts});
        }
    }
    return cases;
}

// Searches "sheets" before "xlrd_sheets" and returns the first entry with this name that carries
// "sample_cells", or nullptr; the pointer refers into `facts`, which must outlive its use.
const json::Value* sampleSheet(const json::Value& facts, const std::string& name) {
    for (const char* list : {"sheets", "xlrd_sheets"})
        if (facts.has(list))
            for (const auto& sheet : facts[list].asArray())
                if (sheet["name"].asString() == name && sheet.has("sample_cells"))
                    return &sheet;
    return nullptr;
}

void expectSampleCell(const Workbook& book, const Sheet& sheet, const json::Value& sample) {
    const std::string ref = sample["ref"].asString();
    SCOPED_TRACE(sheet.name() + "!" + ref);
    // `parseA1` yields a range; a single reference such as "C7" gives its top-left corner, row 7
    // and column 3, the 1-based indices `cell` takes.
    const auto place = parseA1(ref);
    // An ASSERT here ends only this function, so the remaining samples are still checked.
    ASSERT_TRUE(place);
    const Cell* cell = sheet.cell(place->firstRow, place->firstColumn);
    ASSERT_NE(cell, nullptr);
    const std::string type = sample["type"].asString();
    if (type == "number") {
        ASSERT_EQ(cell->type, CellType::Number);
        EXPECT_FALSE(book.isDate(*cell));
        // The tolerance is relative above a magnitude of 1 and absolute below it: a value of
        // 250000 allows a difference of 2.5e-7, one of 0.5 allows 1e-12.
        EXPECT_NEAR(cell->number, sample["value"].asNumber(),
                    1e-12 * std::max(1.0, std::fabs(cell->number)));
    } else if (type.starts_with("date")) {
        ASSERT_TRUE(book.isDate(*cell)) << book.numberFormatOf(*cell);
        // The facts give the calendar date, or for a date written as text the text itself.
        const std::string expected =
            sample.has("as_date") ? sample["as_date"].asString() : sample["value"].asString();
        // A fact of 10 characters is a date alone; a longer one also has a time and is cut to the
        // 19 characters of the date-and-time code, so anything after the seconds goes uncompared.
        const std::string code = expected.size() > 10 ? "yyyy-mm-ddThh:mm:ss" : "yyyy-mm-dd";
        EXPECT_EQ(displayNumber(cell->number, code, book.date1904),
                  expected.substr(0, code.size()));
    } else if (type.starts_with("text")) {
        ASSERT_EQ(cell->type, CellType::Text);
        EXPECT_EQ(cell->text, sample["value"].asString());
    } else if (type == "boolean" || type == "bool") {
        ASSERT_EQ(cell->type, CellType::Boolean);
        // Booleans are held in `number`, and any non-zero value counts as true.
        EXPECT_EQ(cell->number != 0, sample["value"].asBool());
    } else if (type == "error") {
        ASSERT_EQ(cell->type, CellType::Error);
        EXPECT_EQ(textOf(cell->error), sample["value"].asString());
    } else {
        ADD_FAILURE() << "a sample type the test does not know: " << type;
    }
    // Only the formula flag is checked, not the formula text.
    if (sample.has("formula")) {
        EXPECT_TRUE(cell->formula);
    }
}

// The package's facts list the cells' extent as written; a sheet without cells reports A1.
void expectXlsxSheet(const Sheet& sheet, const json::Value& facts) {
    EXPECT_EQ(nameOf(sheet.kind()), facts["kind"].asString());
    EXPECT_EQ(nameOf(sheet.visibility()), facts["state"].asString());
    // For a sheet of any other kind only its kind and visibility are compared.
    if (sheet.kind() != SheetKind::Worksheet)
        return;
    const json::Value& extent = facts["range_all_c"];
    EXPECT_EQ(a1(sheet.usedRange()), extent.isNull() ? "A1" : extent.asString());
    EXPECT_EQ(sheet.mergedRanges().size(), facts["merged_cells_count"].asNumber());
}

// The binary format's facts count rows and columns from A1 to the last cell that holds a value
// or a format.
void expectXlsSheet(const Sheet& sheet, const json::Value& listed, const json::Value* read) {
    const std::string kind = listed["kind"].asString();
    // A dialog sheet is listed as a worksheet; only the sheet's own records tell it apart.
    if (!(kind == "worksheet" && sheet.kind() == SheetKind::Dialog)) {
        EXPECT_EQ(nameOf(sheet.kind()), kind);
    }
    EXPECT_EQ(nameOf(sheet.visibility()), listed["state"].asString());
    // Null when "xlrd_sheets" has no entry of this name; then only kind and visibility are
    // compared.
    if (!read)
        return;
    const double rows = (*read)["nrows"].asNumber();
    if (rows == 0) {
        EXPECT_EQ(a1(sheet.usedRange()), "A1");
        return;
    }
    // `lastRow` and `lastColumn` are 1-based, so a count from A1 equals the last index: 5 rows
    // from A1 end at row 5.
    EXPECT_EQ(sheet.usedRange().lastRow, rows);
    EXPECT_EQ(sheet.usedRange().lastColumn, (*read)["ncols"].asNumber());
    EXPECT_EQ(sheet.mergedRanges().size(), (*read)["merged_cells_count"].asNumber());
}

// Finds a sheet by name in "xlrd_sheets" alone, whether or not it has samples; nullptr when none
// matches.
const json::Value* xlrdSheet(const json::Value& facts, const std::string& name) {
    for (const auto& sheet : facts["xlrd_sheets"].asArray())
        if (sheet["name"].asString() == name)
            return &sheet;
    return nullptr;
}

// The "format" fact decides where the sheets are listed ("boundsheets" for xls, "sheets"
// otherwise); sheets are matched by position, so their order must agree as well as their names.
void expectReadable(const WorkbookCase& test) {
    const auto book = openWorkbook(test.file);
    const bool binary = test.facts["format"].asString() == "xls";
    const auto& listed = test.facts[binary ? "boundsheets" : "sheets"].asArray();
    // Asserted first because the loop below indexes `book->sheets` by the listed count.
    ASSERT_EQ(book->sheets.size(), listed.size());
    // The binary facts give the date mode as a number, 1 meaning the 1904 system; the package
    // facts give a boolean.
    EXPECT_EQ(book->date1904,
              binary ? test.facts["datemode"].asNumber() == 1 : test.facts["date1904"].asBool());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const Sheet& sheet = book->sheets[i];
        ASSERT_EQ(sheet.name(), listed[i]["name"].asString());
        if (binary)
            expectXlsSheet(sheet, listed[i], xlrdSheet(test.facts, sheet.name()));
        else
            expectXlsxSheet(sheet, listed[i]);
        if (const json::Value* samples = sampleSheet(test.facts, sheet.name()))
            for (const auto& sample : (*samples)["sample_cells"].asArray())
                expectSampleCell(*book, sheet, sample);
    }
}

// Only a WorkbookError is caught, so any other exception fails the test; every refusal must name
// the file, and only an encrypted one must also name the password.
void expectRefused(const WorkbookCase& test) {
    const std::string fault = test.facts["error"].asString();
    const bool encrypted = fault.find("encrypted") != std::string::npos;
    try {
        openWorkbook(test.file);
        ADD_FAILURE() << "read without an error";
    } catch (const WorkbookError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(test.file.filename().string()), std::string::npos) << message;
        if (encrypted) {
            EXPECT_NE(message.find("is protected with a password"), std::string::npos) << message;
        }
    }
}

TEST(WorkbookCorpus, EveryWorkbookReadsAsItsFactsSayOrIsRefused) {
    REQUIRE_CORPUS();
    const auto cases = workbookCases();
    // An empty list would otherwise pass without checking any workbook.
    ASSERT_FALSE(cases.empty()) << "no workbook with facts in " << testsupport::corpusDir();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file.filename().string());
        if (test.facts["ok"].asBool())
            expectReadable(test);
        else
            expectRefused(test);
    }
}

} // namespace
