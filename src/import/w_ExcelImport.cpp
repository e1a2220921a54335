/*
 * Turns workbooks into Graph charts. ImportExcelData appends one text-layout slide, then opens
 * each file in turn and walks its worksheets. For each sheet, ImportWorksheet copies the sheet's
 * data rectangle to the clipboard, asks the layout for a chart, pastes the clipboard into that
 * chart's datasheet and can write a title cell through TitleText. The TLayout, TExcel and
 * TGraph2003 passed in carry the state from sheet to sheet. The layout's position decides when
 * another slide is appended, TExcel holds the open workbook, and TGraph2003 is attached again to
 * each new chart.
 */
#include "import/w_ExcelImport.h"

#include "powerpoint/w_Layout.h"
#include "powerpoint/w_PowerpointObject.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

using automation::OleVariant;

// One dialog entry: the text the user sees and the number passed on as the chart type.
struct TChartTypeEntry {
    const char16_t* Name;
    int32_t Value;
};

// ResolveChartType searches this table front to back and ChartTypeNames lists it in the same
// order, so this order is the dialog's order.
constexpr TChartTypeEntry kChartTypes[] = {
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

// Days since 30 December 1899, the fraction the time of day.
QDateTime DateTimeOf(double Days) {
    const QDateTime Epoch(QDate(1899, 12, 30), QTime(0, 0));
    // Days become milliseconds rounded to the nearest: 1.5 gives 129600000 ms, which is 31
    // December 1899 at noon.
    return Epoch.addMSecs(static_cast<qint64>(std::llround(Days * 86400000.0)));
}

void ImportWorksheet(TPptApp& App, TLayout& Layout, TExcel& Excel, TGraph2003& Graph,
                     const TExcelImportRequest& Request, const Excel::_WorksheetRef& Sheet) {
    // When the layout reports Eof, a new text-layout slide is appended and attached before the
    // chart is added.
    if (Layout.Eof())
        Layout.Attach(App, App.AppendSlide(PowerPoint::ppLayoutText));
    const Excel::RangeRef Range = Excel.GetDataRange(Request.StartRow, Request.StartColumn, Sheet);
    // Copying to the clipboard has to come first, because PasteData below fills the new chart's
    // datasheet from the clipboard.
    Range->Invoke(Excel::RangeDispId::Copy, automation::DISPATCH_METHOD, {OleVariant::missing()});
    Graph::ChartRef Chart;
    Layout.AddChart(Request.ChartType, Chart);
    // Points the graph object at the chart just made, so PasteData and SetChartTitle act on this
    // chart and not on the previous sheet's chart.
    Graph.AttachChart(Chart);
    Graph.PasteData();
    // The title comes from its own cell, read separately from the data rectangle.
    if (Request.WithTitle)
        Graph.SetChartTitle(
            TitleText(Excel.GetCellValue(Request.TitleRow, Request.TitleColumn, Sheet)));
}

} // namespace

int32_t ResolveChartType(const std::u16string& Name) {
    // The whole text is compared, case-sensitively, so "columnclustered" or " ColumnClustered"
    // match nothing and fall back to clustered columns.
    const auto Found = std::ranges::find_if(
        kChartTypes, [&](const TChartTypeEntry& Entry) { return Name == Entry.Name; });
    return Found == std::end(kChartTypes) ? Graph::xlColumnClustered : Found->Value;
}

const std::vector<std::u16string>& ChartTypeNames() {
    // Built once, on the first call, from the table in table order, and kept for the rest of the
    // program.
    static const std::vector<std::u16string> Names = [] {
        std::vector<std::u16string> List;
        for (const TChartTypeEntry& Entry : kChartTypes)
            List.emplace_back(Entry.Name);
        return List;
    }();
    return Names;
}

std::u16string TitleText(const OleVariant& Value) {
    QLocale Locale = QLocale::system();
    // Without group separators, 1234567 comes out as "1234567", while the decimal separator still
    // follows the system locale.
    Locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString Text;
    switch (Value.type()) {
    case OleVariant::Type::Integer:
    case OleVariant::Type::Double:
        // Integers take the same double path. Format 'g' with precision 15 turns
        // 0.30000000000000004 into "0.3" and 1e20 into "1e+20".
        Text = Locale.toString(Value.toDouble(), 'g', 15);
        break;
    case OleVariant::Type::Bool:
        // These are fixed English words; numbers and dates are localized, but Booleans are not.
        Text = Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        break;
    case OleVariant::Type::Date: {
        const QDateTime When = DateTimeOf(Value.toDouble());
        // A date whose time rounds to midnight shows as a short date alone; any other time of day
        // adds the short time.
        Text = When.time() == QTime(0, 0) ? Locale.toString(When.date(), QLocale::ShortFormat)
                                          : Locale.toString(When, QLocale::ShortFormat);
        break;
    }
    case OleVariant::Type::WideString:
        // Text is returned exactly as stored, without going through QString.
        return Value.toWideString();
    default:
        // Every other variant type gives an empty title.
        return {};
    }
    return Text.toStdU16String();
}

void ImportExcelData(TPptApp& App, TLayout& Layout, TExcel& Excel, TGraph2003& Graph,
                     const TExcelImportRequest& Request, const TOnSheetImport& OnSheet) {
    // The first slide is appended unconditionally, even when the layout still had room left.
    Layout.Attach(App, App.AppendSlide(PowerPoint::ppLayoutText));
    for (const std::u16string& File : Request.Files) {
        Excel.OpenWorkbook(File);
        const Excel::_WorkbookRef Workbook = Excel.Workbook();
        const Excel::SheetsRef Sheets = Workbook->Worksheets();
        const int32_t Count = Sheets->Count();
        // Worksheet indexes are 1-based, so a workbook of 3 sheets reports 1, 2 and 3 of 3 to
        // OnSheet.
        for (int32_t Index = 1; Index <= Count; ++Index) {
            const auto Sheet =
                automation::QueryInterface<Excel::_Worksheet>(Sheets->Item(OleVariant(Index)));
            // The callback is optional. It runs before the sheet is imported, so when an import
            // fails, the last report names the sheet that failed.
            if (OnSheet)
                OnSheet(Workbook->Name(), Sheet->Name(), Index, Count);
            ImportWorksheet(App, Layout, Excel, Graph, Request, Sheet);
        }
        // Closed without saving once all of its sheets are imported.
        Workbook->Close(false, OleVariant::missing(), OleVariant::missing(), Excel.GetLcid());
    }
}
