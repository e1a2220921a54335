// The workbook server through the Excel object model, as the tool's Excel reader calls it.

#include "support/Corpus.h"
#include "support/ScratchFolder.h"
#include "support/XlsxFixture.h"

#include "automation/ComObj.h"
#include "automation/WideStrings.h"
#include "import/Excel2003.h"
#include "office/server/workbook/WorkbookApplication.h"

#include <gtest/gtest.h>

namespace {

using automation::OleVariant;
using automation::QueryInterface;
using office::server::CopiedRange;
using office::server::WorkbookApplication;

// One missing-argument variant, reused for every optional parameter passed to Open and Close.
const OleVariant missing = OleVariant::missing();

// Opens through Workbooks.Open with the path as a wide string and `missing` for each optional
// argument before the last one.
Excel::_WorkbookRef open(Excel::_Application& excel, const std::filesystem::path& file) {
    return excel.Workbooks()->Open(automation::toWide(file.string()), missing, missing, missing,
                                   missing, missing, missing, missing, missing, missing, missing,
                                   missing, missing, missing, missing, 1033);
}

// Range-valued properties come back from Invoke as variants holding a dispatch interface; this
// queries that interface for Range.
Excel::RangeRef rangeOf(const OleVariant& value) {
    return QueryInterface<Excel::Range>(value.toDispatch());
}

// Reads a range property by dispatch id through late-bound Invoke, with `args` as the property's
// parameters.
OleVariant get(Excel::Range& range, automation::DispId member, std::vector<OleVariant> args = {}) {
    return range.Invoke(member, automation::DISPATCH_PROPERTYGET, args);
}

// Cells.Item(row, column) counts both from 1, so (2, 2) is B2.
Excel::RangeRef cell(Excel::_Worksheet& sheet, int32_t row, int32_t column) {
    return rangeOf(get(*sheet.Cells(), Excel::RangeDispId::Item, {row, column}));
}

// Looks up "value" by name at run time rather than by dispatch id, and invokes it with the method
// and property-get flags set together.
OleVariant valueAt(Excel::_Worksheet& sheet, int32_t row, int32_t column) {
    auto range = cell(sheet, row, column);
    return range->Invoke(range->GetIDOfName(u"value"),
                         automation::DISPATCH_METHOD | automation::DISPATCH_PROPERTYGET, {});
}

// A sheet of every kind of value: numbers shown through their formats, a date, text with a tab,
// a boolean, an error and a hole, starting at B2.
class WorkbookServer : public ::testing::Test {
protected:
    // Writes the workbook afresh for each test. It has a "Data" sheet and an empty sheet, plus one
    // shared string used by B2 and written entity-escaped. Styles 1 and 2 give C2 and D2 the
    // formats that the copy test later sees as 1,234.50 and 2009-05-11 12:00. E3 carries a style
    // but no value.
    void SetUp() override {
        testsupport::writeXlsx(
            scratch / "Values.xlsx",
            {{"Data",
              "<sheetData><row r=\"2\">"
              "<c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\" s=\"1\"><v>1234.5</v></c>"
              "<c r=\"D2\" s=\"2\"><v>39944.5</v></c></row>"
              "<row r=\"3\"><c r=\"B3\" t=\"b\"><v>1</v></c><c r=\"C3\" t=\"e\"><v>#DIV/0!</v>"
              "</c><c r=\"E3\" s=\"1\"/></row></sheetData>"},
             {"Empty", "<sheetData/>"}},
            {"a\tb &lt;c&gt;"}, {"General", "#,##0.00", "yyyy-mm-dd hh:mm"});
        excel = WorkbookApplication::create();
        book = open(*excel, scratch / "Values.xlsx");
        // The sheet was written as "Data" and is fetched as "data", so Worksheets.Item matches
        // names regardless of case.
        data = QueryInterface<Excel::_Worksheet>(book->Worksheets()->Item(u"data"));
    }

    testsupport::ScratchFolder scratch;
    std::shared_ptr<WorkbookApplication> excel;
    Excel::_WorkbookRef book;
    Excel::_WorksheetRef data;
};

// Each CreateOleObject call gives a distinct application, and the class name is matched in either
// case. The new application has none of the fixture's workbooks open.
TEST_F(WorkbookServer, CreateOleObjectStartsANewApplicationEachTime) {
    WorkbookApplication::registerClass();
    const auto first =
        QueryInterface<Excel::_Application>(automation::CreateOleObject("Excel.Application"));
    const auto second =
        QueryInterface<Excel::_Application>(automation::CreateOleObject("excel.application"));
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Workbooks()->Count(), 0);
}

// The used range starts at B2, the first cell with a value, and ends at E3, which holds only a
// format. That makes 2 rows by 4 columns, B to E. An empty sheet's used range is the single cell
// A1.
TEST_F(WorkbookServer, UsedRangeRunsFromTheFirstToTheLastCellWithAValueOrAFormat) {
    const auto used = data->UsedRange(1033);
    EXPECT_EQ(get(*used, Excel::RangeDispId::Row).toInt(), 2);
    EXPECT_EQ(get(*used, Excel::RangeDispId::Column).toInt(), 2);
    EXPECT_EQ(
        get(*rangeOf(get(*used, Excel::RangeDispId::Rows)), Excel::RangeDispId::Count).toInt(), 2);
    EXPECT_EQ(
        get(*rangeOf(get(*used, Excel::RangeDispId::Columns)), Excel::RangeDispId::Count).toInt(),
        4);
    const auto empty = QueryInterface<Excel::_Worksheet>(book->Sheets()->Item(2))->UsedRange(1033);
    EXPECT_EQ(get(*empty, Excel::RangeDispId::Row).toInt(), 1);
    EXPECT_EQ(get(*empty, Excel::RangeDispId::Count).toInt(), 1);
}

// The shared string comes back with its entities decoded and its tab kept. The error comes back as
// a code combined with kCellErrorBase, not as text. A cell far outside the used range reads as
// empty.
TEST_F(WorkbookServer, CellValuesKeepTheirTypes) {
    EXPECT_EQ(valueAt(*data, 2, 2), OleVariant(u"a\tb <c>"));
    EXPECT_EQ(valueAt(*data, 2, 3), OleVariant(1234.5));
    EXPECT_EQ(valueAt(*data, 2, 4), OleVariant::date(39944.5));
    EXPECT_EQ(valueAt(*data, 3, 2), OleVariant(true));
    EXPECT_EQ(valueAt(*data, 3, 3).errorCode(), Excel::kCellErrorBase | Excel::xlErrDiv0);
    EXPECT_TRUE(valueAt(*data, 3, 5).isEmpty());
    EXPECT_TRUE(valueAt(*data, 40, 40).isEmpty());
}

// Range(E5, B3) takes the far corner first and still gives the rectangle from B3 to E5: 3 rows by
// 4 columns, 12 cells.
TEST_F(WorkbookServer, RangeOfTwoCellsIsTheRectangleBetweenThem) {
    const auto cells = data->Cells();
    const auto range = rangeOf(get(*cells, Excel::RangeDispId::Range,
                                   {OleVariant(cell(*data, 5, 5)), OleVariant(cell(*data, 3, 2))}));
    EXPECT_EQ(get(*range, Excel::RangeDispId::Row).toInt(), 3);
    EXPECT_EQ(get(*range, Excel::RangeDispId::Column).toInt(), 2);
    EXPECT_EQ(get(*range, Excel::RangeDispId::Count).toInt(), 12);
    // A cell of a range counts from the range's corner.
    EXPECT_EQ(
        get(*rangeOf(get(*range, Excel::RangeDispId::Item, {1, 1})), Excel::RangeDispId::Value),
        OleVariant(true));
}

TEST_F(WorkbookServer, CopyPutsDisplayedTextAnHtmlTableAndTypedValuesOnTheClipboard) {
    std::string published;
    // Registering with a callback publishes each copy's text to it. The plain registerClass at the
    // end puts back the registration without a callback.
    WorkbookApplication::registerClass([&](const CopiedRange& copy) { published = copy.text(); });
    const auto used = data->UsedRange(1033);
    used->Invoke(Excel::RangeDispId::Copy, automation::DISPATCH_METHOD, {});
    const CopiedRange* copy = office::server::lastCopiedRange();
    ASSERT_NE(copy, nullptr);
    // Each row has four cells, B to E, separated by tabs and ended by CR LF. Cells show their
    // formatted text, and text that holds a tab is quoted. E2, never written, and the value-less
    // E3 come out empty.
    EXPECT_EQ(copy->text(), "\"a\tb <c>\"\t1,234.50\t2009-05-11 12:00\t\r\nTRUE\t#DIV/0!\t\t\r\n");
    EXPECT_EQ(published, copy->text());
    // The HTML form escapes < and > again and right-aligns the number. The rows keep typed values:
    // the number as a double and D2 as a date, not their display text.
    EXPECT_NE(copy->html().find("<tr><td>a\tb &lt;c&gt;</td><td align=\"right\">1,234.50</td>"),
              std::string::npos)
        << copy->html();
    EXPECT_EQ(copy->rows[0][1].value, OleVariant(1234.5));
    EXPECT_EQ(copy->rows[0][2].value, OleVariant::date(39944.5));
    WorkbookApplication::registerClass();
}

// This workbook has seven sheets, one of them the chart sheet Chart2. Sheets lists it, Worksheets
// does not, and it lacks the worksheet interface.
TEST_F(WorkbookServer, WorksheetsListOnlyWorksheetsAndSheetsListAll) {
    REQUIRE_CORPUS();
    const auto charts = open(*excel, testsupport::corpusFile("xlsx/poi-WithChartSheet.xlsx"));
    EXPECT_EQ(charts->Sheets()->Count(), 7);
    EXPECT_EQ(charts->Worksheets()->Count(), 6);
    EXPECT_EQ(automation::Supports<Excel::_Worksheet>(charts->Sheets()->Item(u"Chart2")), nullptr);
    EXPECT_THROW(charts->Worksheets()->Item(u"Chart2"), automation::EOleException);
}

// A second workbook joins the fixture's one. Item matches the name in any case while Name keeps
// the file's own case. Closing item 1, the fixture's book, makes `book` throw. After Quit the
// application itself refuses calls.
TEST_F(WorkbookServer, WorkbooksCloseOneByOneAndQuitEndsTheApplication) {
    REQUIRE_CORPUS();
    open(*excel, testsupport::corpusFile("xls/sheetjs-1904.xls"));
    const auto workbooks = excel->Workbooks();
    ASSERT_EQ(workbooks->Count(), 2);
    EXPECT_EQ(workbooks->Item(u"SHEETJS-1904.XLS")->Name(), u"sheetjs-1904.xls");
    workbooks->Item(1)->Close(false, missing, missing, 1033);
    EXPECT_EQ(workbooks->Count(), 1);
    EXPECT_THROW(book->Worksheets(), automation::EOleException);
    excel->Quit();
    EXPECT_THROW(excel->Workbooks(), automation::EOleException);
}

TEST_F(WorkbookServer, OpenRefusesWhatTheReadersRefuseWithTheirText) {
    REQUIRE_CORPUS();
    struct Refusal {
        std::string file;
        std::string text;
    };
    // Each file must throw, with a message containing its text. Password protection is reported in
    // both formats, the corrupted file is named, and the missing file does not exist.
    const Refusal refusals[] = {
        {"xlsx/edr-agile_AES256_SHA512_CBC_pwd_password.xlsx", "is protected with a password"},
        {"xls/edr-Test_git_issue_242_std_rc4_pwd_password.xls", "is protected with a password"},
        {"xlsx/poi-xlsx-corrupted.xlsx", "poi-xlsx-corrupted.xlsx"},
        {"xlsx/missing.xlsx", "does not exist"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.file);
        try {
            open(*excel, testsupport::corpusFile(refusal.file));
            ADD_FAILURE() << "opened";
        } catch (const automation::EOleException& error) {
            EXPECT_NE(std::string(error.what()).find(refusal.text), std::string::npos)
                << error.what();
        }
    }
    // No refused file is added; only the fixture's workbook stays open.
    EXPECT_EQ(excel->Workbooks()->Count(), 1);
}

} // namespace
