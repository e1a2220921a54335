// The package reader on small workbooks written for the test: positions left out, rich and
// inline text, and hostile cells refused with their fault.

#include "support/ScratchFolder.h"
#include "support/XlsxFixture.h"

#include "office/workbook/Workbook.h"

#include <gtest/gtest.h>

namespace {

using namespace office::workbook;

// A cell without `r` takes the column after the cell before it, so the third cell lands in E1,
// after the explicit D1; a row without `r` follows the one before it. Inline text joins its runs
// ("a" and "b" give "ab") and leaves out the phonetic `rPh` text "x".
TEST(XlsxReader, CellsWithoutPositionsFollowTheOneBefore) {
    testsupport::ScratchFolder scratch;
    testsupport::writeXlsx(
        scratch / "Book.xlsx",
        {{"S", "<sheetData><row><c><v>1</v></c><c r=\"D1\"><v>2</v></c><c>"
               "<v>3</v></c></row><row><c t=\"inlineStr\"><is><r><t>a</t></r>"
               "<r><t>b</t></r><rPh><t>x</t></rPh></is></c></row></sheetData>"}});
    const auto book = openWorkbook(scratch / "Book.xlsx");
    const Sheet& sheet = book->sheets.at(0);
    EXPECT_EQ(sheet.cell(1, 1)->number, 1);
    EXPECT_EQ(sheet.cell(1, 4)->number, 2);
    EXPECT_EQ(sheet.cell(1, 5)->number, 3);
    EXPECT_EQ(sheet.cell(2, 1)->text, "ab");
    // E2 is the right-hand edge because the first row reaches column E, though the second row has
    // only A.
    EXPECT_EQ(a1(sheet.usedRange()), "A1:E2");
}

TEST(XlsxReader, RefusesHostileCellsWithTheirFault) {
    struct Case {
        const char* name;
        std::string sheetData;
        const char* fault;
    };
    // The row and column limits are one past the sheet's last row, 1048576, and its last column,
    // XFD (16384); each expected fault is a substring of the message, so the text around it may
    // vary.
    const Case cases[] = {
        {"a row beyond the sheet", "<row r=\"1048577\"><c><v>1</v></c></row>",
         "outside the sheet at row 1048577"},
        {"a column beyond the sheet", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>",
         "column 16385"},
        {"a shared string that is not there", "<row r=\"1\"><c t=\"s\"><v>7</v></c></row>",
         "refers to shared string \"7\" of 1"},
        {"a cell reference that is none", "<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>",
         "cell reference \"1A\""},
        {"a date that is none", "<row r=\"1\"><c t=\"d\"><v>soon</v></c></row>", "\"soon\""},
    };
    testsupport::ScratchFolder scratch;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The same file is rewritten for each case, so each read sees only that case's sheet.
        testsupport::writeXlsx(scratch / "Bad.xlsx",
                               {{"S", "<sheetData>" + test.sheetData + "</sheetData>"}}, {"only"});
        try {
            openWorkbook(scratch / "Bad.xlsx");
            // Reached only when the load threw nothing.
            ADD_FAILURE() << "read";
        } catch (const WorkbookError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(test.fault), std::string::npos) << message;
            EXPECT_NE(message.find("Bad.xlsx"), std::string::npos) << message;
        }
    }
}

} // namespace
