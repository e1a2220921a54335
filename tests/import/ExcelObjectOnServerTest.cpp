// TExcel on the engine's own workbook server and a real workbook, as the Excel import runs it.

#include "support/Corpus.h"

#include "automation/ComObj.h"
#include "automation/WideStrings.h"
#include "import/w_ExcelObject.h"
#include "office/server/workbook/WorkbookApplication.h"
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using automation::OleVariant;

// Opens a corpus workbook through TExcel on the engine's own registered workbook server, then
// checks the rectangles GetDataRange returns and single cell values on one sheet. cornersOf
// renders a range as "row,column rowsxcolumns": it reads Row and Column from the range itself, and
// Count from its Rows and Columns sub-ranges. With data in A3:C11, a start of 4,2 spans rows 4 to
// 11 and columns 2 to 3, which gives "4,2 8x2".
std::string cornersOf(const Excel::RangeRef& range) {
    auto get = [&](automation::DispId member) {
        return range->Invoke(member, automation::DISPATCH_PROPERTYGET, {});
    };
    auto count = [&](automation::DispId member) {
        return automation::QueryInterface<Excel::Range>(get(member).toDispatch())
            ->Invoke(Excel::RangeDispId::Count, automation::DISPATCH_PROPERTYGET, {})
            .toInt();
    };
    return std::to_string(get(Excel::RangeDispId::Row).toInt()) + "," +
           std::to_string(get(Excel::RangeDispId::Column).toInt()) + " " +
           std::to_string(count(Excel::RangeDispId::Rows)) + "x" +
           std::to_string(count(Excel::RangeDispId::Columns));
}

TEST(ExcelObjectOnServer, ReadsTheDataRangeAndCellsOfACorpusWorkbook) {
    REQUIRE_CORPUS();
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed(dialogs);
    // Registering the server before TExcel is built lets the reader find an application when it is
    // constructed, which HasApplication confirms right after.
    office::server::WorkbookApplication::registerClass();
    TExcel reader;
    ASSERT_TRUE(reader.HasApplication());
    // Sheet2 of this workbook holds its data in A3:C11.
    reader.OpenWorkbook(
        automation::toWide(testsupport::corpusFile("xlsx/poi-WithChartSheet.xlsx").string()));
    const auto sheet = automation::QueryInterface<Excel::_Worksheet>(
        reader.Workbook()->Worksheets()->Item(u"Sheet2"));
    EXPECT_EQ(cornersOf(reader.GetDataRange(1, 1, sheet)), "1,1 11x3");
    EXPECT_EQ(cornersOf(reader.GetDataRange(4, 2, sheet)), "4,2 8x2");
    // A1 is empty because the data begins in row 3, while A3 holds a value.
    EXPECT_TRUE(reader.GetCellValue(1, 1, sheet).isEmpty());
    EXPECT_FALSE(reader.GetCellValue(3, 1, sheet).isEmpty());
    reader.Workbook()->Close(false, OleVariant::missing(), OleVariant::missing(), reader.GetLcid());
    // No dialog was raised at any step, including the close without saving.
    EXPECT_TRUE(dialogs.questions().empty());
}

} // namespace
