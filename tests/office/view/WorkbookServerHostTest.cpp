// The program's workbook server puts Range.Copy on the system clipboard in both forms.

#include "support/ScratchFolder.h"
#include "support/XlsxFixture.h"

#include "automation/ComObj.h"
#include "automation/WideStrings.h"
#include "import/Excel2003.h"
#include "office/view/WorkbookServerHost.h"
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// The expected text and HTML show B1's 0.5 through the "0%" format as 50%, while A1 holds shared
// string 0, which the shared strings list makes "Share".
TEST(WorkbookServerHost, CopyReachesTheSystemClipboardAsTextAndHtml) {
    testsupport::ScratchFolder scratch;
    testsupport::writeXlsx(scratch / "Book.xlsx",
                           {{"Data", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                     "<c r=\"B1\" s=\"1\"><v>0.5</v></c></row></sheetData>"}},
                           {"Share"}, {"General", "0%"});
    // Registration comes before the automation object is created, so that creating
    // "Excel.Application" can be answered by the program's workbook server.
    office::view::registerWorkbookServer();
    const auto excel = automation::QueryInterface<Excel::_Application>(
        automation::CreateOleObject("Excel.Application"));
    const automation::OleVariant missing = automation::OleVariant::missing();
    // Open takes the path, then fourteen optional arguments passed as missing, then 1033, the
    // en-US locale id.
    const auto book =
        excel->Workbooks()->Open(automation::toWide((scratch / "Book.xlsx").string()), missing,
                                 missing, missing, missing, missing, missing, missing, missing,
                                 missing, missing, missing, missing, missing, missing, 1033);
    const auto sheet = automation::QueryInterface<Excel::_Worksheet>(book->Worksheets()->Item(1));
    // Copy is called late-bound by its dispatch id, as a method with no arguments, on the used
    // range A1:B1.
    sheet->UsedRange(1033)->Invoke(Excel::RangeDispId::Copy, automation::DISPATCH_METHOD, {});

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // In the text form, cells are separated by tabs and each row ends in CRLF; here there is one
    // row of two cells.
    EXPECT_EQ(data->text().toStdString(), "Share\t50%\r\n");
    EXPECT_TRUE(data->hasHtml());
    EXPECT_NE(data->html().toStdString().find("<td>Share</td><td align=\"right\">50%</td>"),
              std::string::npos)
        << data->html().toStdString();
    // Quit closes the automation application that this test created.
    excel->Quit();
}

} // namespace
