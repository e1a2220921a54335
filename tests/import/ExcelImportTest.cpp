// The Excel import: the chart-type names, the title cell's text form, and a whole import of two
// corpus workbooks on the engine's own servers, checked chart by chart against the workbooks.

#include "support/Corpus.h"

#include "automation/WideStrings.h"
#include "import/w_ExcelImport.h"
#include "office/chart/ChartDocument.h"
#include "office/opc/Package.h"
#include "office/server/Application.h"
#include "office/server/workbook/WorkbookApplication.h"
#include "platform/ScriptedDialogs.h"
#include "powerpoint/w_Layout.h"
#include "powerpoint/w_PowerpointObject.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using automation::OleVariant;
using automation::toWide;

// Checks each chart-type name against its value, and checks that unknown text falls back to 51,
// the value of ColumnClustered. The fallback cases show that the match depends on case and on
// trailing spaces, and that a number written as text is not read as a value.
TEST(ResolveChartType, EveryNameHasItsValueAndAnythingElseIsClusteredColumns) {
    const std::pair<const char16_t*, int32_t> expected[] = {
        {u"ColumnClustered", 51},       {u"ColumnStacked", 52},
        {u"ColumnStacked100", 53},      {u"3DColumnClustered", 54},
        {u"3DColumnStacked", 55},       {u"3DColumnStacked100", 56},
        {u"BarClustered", 57},          {u"BarStacked", 58},
        {u"BarStacked100", 59},         {u"3DBarClustered", 60},
        {u"3DBarStacked", 61},          {u"3DBarStacked100", 62},
        {u"LineStacked", 63},           {u"LineStacked100", 64},
        {u"LineMarkers", 65},           {u"LineMarkersStacked", 66},
        {u"LineMarkersStacked100", 67}, {u"PieExploded", 69},
        {u"3DPieExploded", 70},         {u"AreaStacked", 76},
        {u"AreaStacked100", 77},        {u"3DAreaStacked", 78},
        {u"3DAreaStacked100", 79},
    };
    // The counts must match, so a name added to ChartTypeNames fails this test until the table
    // here gains it.
    ASSERT_EQ(ChartTypeNames().size(), std::size(expected));
    for (const auto& [name, value] : expected)
        EXPECT_EQ(ResolveChartType(name), value) << automation::toAnsi(name);
    for (const char16_t* other : {u"", u"columnclustered", u"Pie", u"ColumnClustered ", u"68"})
        EXPECT_EQ(ResolveChartType(other), 51) << automation::toAnsi(other);
}

// Numbers are checked against the system's decimal point and dates against its short date form, so
// the test passes under any locale.
TEST(TitleText, CellsReadAsTheSystemWritesThem) {
    const QString point = QLocale::system().decimalPoint();
    EXPECT_EQ(TitleText(OleVariant()), u"");
    EXPECT_EQ(TitleText(OleVariant(u"Sales 2024")), u"Sales 2024");
    EXPECT_EQ(TitleText(OleVariant(int32_t(2024))), u"2024");
    EXPECT_EQ(TitleText(OleVariant(2024.0)), u"2024") << "a whole number shows no decimals";
    EXPECT_EQ(TitleText(OleVariant(1.0 / 3)),
              (QStringLiteral("0") + point + QStringLiteral("333333333333333")).toStdU16String())
        << "15 significant digits";
    EXPECT_EQ(TitleText(OleVariant(-12.5)),
              (QStringLiteral("-12") + point + QStringLiteral("5")).toStdU16String());
    EXPECT_EQ(TitleText(OleVariant(true)), u"True");
    EXPECT_EQ(TitleText(OleVariant::date(45292)), // 1 January 2024
              QLocale::system().toString(QDate(2024, 1, 1), QLocale::ShortFormat).toStdU16String());
}

// The engine's chart behind a shape of the deck.
office::chart::ChartDocument chartBehind(office::server::Application& application,
                                         const PowerPoint::PresentationRef& deck,
                                         const PowerPoint::ShapeRef& shape, int32_t slideId) {
    // Reads the chart back through the engine's own session rather than through automation. It
    // finds the shape by name on the slide with that id, takes the bytes of the shape's chart part
    // and parses them with pugixml.
    const auto session = application.sessionOf(deck);
    const auto found = session->slide(slideId).findShape(automation::toAnsi(shape->Name()));
    const office::Part* part = found->chartPart();
    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
    // void.
    EXPECT_TRUE(part);
    const std::string bytes = part->bytes();
    pugi::xml_document xml;
    xml.load_buffer(bytes.data(), bytes.size());
    return office::chart::readChartSpace(xml.document_element());
}

// An empty string counts as no text, so a blank cell does not turn its row or column into a
// header.
bool holdsText(const OleVariant& cell) {
    return cell.isString() && !cell.toWideString().empty();
}

// The chart's values cell by cell against the sheet's data range from A1, series by rows: the
// first row and column are names when they hold text.
void expectSeriesData(const office::chart::DataSheet& data, TExcel& excel,
                      const Excel::_WorksheetRef& sheet) {
    // Row 0 and column 0 of the data sheet hold names, so at least one row of values is needed.
    ASSERT_GE(data.rows.size(), 2u);
    const int32_t columns = int32_t(data.rows[0].size());
    bool headerRow = false;
    // There is a header row when any cell from B1 across the chart's width holds non-empty text,
    // and a header column when any cell from A2 down does.
    for (int32_t c = 2; c <= columns; ++c)
        headerRow = headerRow || holdsText(excel.GetCellValue(1, c, sheet));
    bool headerColumn = false;
    for (int32_t r = 2; r <= int32_t(data.rows.size()); ++r)
        headerColumn = headerColumn || holdsText(excel.GetCellValue(r, 1, sheet));
    for (std::size_t i = 1; i < data.rows.size(); ++i) {
        for (std::size_t j = 1; j < data.rows[i].size(); ++j) {
            // Shifts past the headers. Example: with a header row and a header column, data cell
            // (1,1) is sheet cell B2; with neither it is A1.
            const int32_t row = int32_t(i) + headerRow;
            const int32_t column = int32_t(j) + headerColumn;
            const OleVariant cell = excel.GetCellValue(row, column, sheet);
            const auto* number = std::get_if<double>(&data.rows[i][j]);
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            // A numeric cell must come back as the same double; any other cell, text or empty,
            // must leave the chart cell without a number.
            if (cell.type() == OleVariant::Type::Double ||
                cell.type() == OleVariant::Type::Integer) {
                ASSERT_TRUE(number);
                EXPECT_DOUBLE_EQ(*number, cell.toDouble());
            } else {
                EXPECT_FALSE(number) << "no value where the sheet has none";
            }
        }
    }
}

// Runs the real import end to end on the engine's own servers, with scripted dialogs installed so
// the test can check at the end that no question was asked.
TEST(ExcelImport, TwoWorkbooksFillTwoChartSlidesInOneRunOfTheLayout) {
    REQUIRE_CORPUS();
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed(dialogs);
    office::server::WorkbookApplication::registerClass();
    auto application = office::server::Application::create();
    const PowerPoint::PresentationRef deck =
        application->openPresentation(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    TPptApp app;
    app.ConnectPresentation(deck);
    // The new chart slides are counted from this baseline.
    const int32_t slidesBefore = deck->Slides()->Count();

    TLayout layout;
    // The TwoPicture layout puts two charts on each slide, and the reading loop below relies on
    // that: chart n lands on slide n/2 after the old ones, on the left when n is even and on the
    // right when it is odd.
    TLayoutFactory::TwoPicture(layout);
    TExcel excel;
    TGraph2003 graph;
    TExcelImportRequest request;
    const std::vector<std::string> books = {"xlsx/poi-WithChartSheet.xlsx",
                                            "xlsx/poi-InlineStrings.xlsx"};
    for (const std::string& book : books)
        request.Files.push_back(toWide(testsupport::corpusFile(book).string()));
    request.WithTitle = true;
    request.TitleRow = 1;
    request.TitleColumn = 1;
    // BarStacked resolves to 58, the type every chart is checked for below.
    request.ChartType = ResolveChartType(u"BarStacked");
    std::vector<std::u16string> told;
    ImportExcelData(app, layout, excel, graph, request,
                    [&](const std::u16string& book, const std::u16string& sheet, int32_t, int32_t) {
                        told.push_back(book + u"/" + sheet);
                    });

    // 6 worksheets and 3 (the chart sheet is no worksheet): 9 charts, two to a slide.
    ASSERT_EQ(told.size(), 9u);
    EXPECT_EQ(told.front(), u"poi-WithChartSheet.xlsx/Sheet1");
    // Nine charts at two to a slide need 5 slides: four full ones and one with a single chart.
    EXPECT_EQ(deck->Slides()->Count(), slidesBefore + 5);

    // Read every chart back and check it against its worksheet.
    std::size_t chartIndex = 0;
    for (const std::string& book : books) {
        excel.OpenWorkbook(toWide(testsupport::corpusFile(book).string()));
        const Excel::SheetsRef sheets = excel.Workbook()->Worksheets();
        // chartIndex keeps counting across both workbooks, so the slide and the side carry on from
        // the first workbook into the second.
        for (int32_t i = 1; i <= sheets->Count(); ++i, ++chartIndex) {
            const auto sheet =
                automation::QueryInterface<Excel::_Worksheet>(sheets->Item(OleVariant(i)));
            SCOPED_TRACE(automation::toAnsi(sheet->Name()));
            const auto slide = deck->Slides()->Item(slidesBefore + 1 + int32_t(chartIndex / 2));
            PowerPoint::ShapeRef shape;
            int found = 0;
            // Picks the (chartIndex % 2)-th embedded OLE object on the slide in shape order,
            // skipping shapes of any other type.
            for (int32_t s = 1; s <= slide->Shapes()->Count(); ++s) {
                const auto candidate = slide->Shapes()->Item(OleVariant(s));
                if (candidate->Type() == PowerPoint::msoEmbeddedOLEObject &&
                    found++ == int(chartIndex % 2))
                    shape = candidate;
            }
            ASSERT_TRUE(shape);
            EXPECT_EQ(shape->OLEFormat()->ProgID(), u"MSGraph.Chart.8");
            // The left chart starts at 36 and the right one at 360, which is 36 + 324, so the
            // right chart begins where the left one ends.
            EXPECT_FLOAT_EQ(shape->Left(), chartIndex % 2 ? 360 : 36);
            EXPECT_FLOAT_EQ(shape->Width(), 324);
            const auto chart = chartBehind(*application, deck, shape, slide->SlideID());
            EXPECT_EQ(chart.type, 58);
            EXPECT_TRUE(chart.hasTitle);
            EXPECT_EQ(toWide(chart.title), TitleText(excel.GetCellValue(1, 1, sheet)));
            expectSeriesData(chart.data, excel, sheet);
        }
        // Closes the workbook without saving before the next one is opened.
        excel.Workbook()->Close(false, OleVariant::missing(), OleVariant::missing(),
                                excel.GetLcid());
    }
    EXPECT_EQ(chartIndex, 9u);
    // The whole import must have finished without asking the user anything.
    EXPECT_TRUE(dialogs.questions().empty());
}

} // namespace
