// The chart document: the datasheet read as series by rows, the chart part written for every
// offered type and read back as the same chart.

#include "office/chart/ChartDocument.h"
#include "office/chart/ChartTypes.h"

#include <gtest/gtest.h>

#include <string>

using namespace office::chart;
using std::string;

namespace {

// The type codes setType accepts. 68 and 71 to 75 are missing, and the refusal test below tries
// codes from those gaps and from outside the range.
constexpr std::int32_t kOfferedTypes[] = {51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
                                          63, 64, 65, 66, 67, 69, 70, 76, 77, 78, 79};

// Writes the chart part with relationship id "rId1", checks that the text parses as XML (printing
// it if not), and reads it back, so each test compares a chart with its own round trip.
ChartDocument reread(const ChartDocument& chart) {
    pugi::xml_document xml;
    const string text = chartSpaceXml(chart, "rId1");
    EXPECT_TRUE(xml.load_string(text.c_str())) << text;
    return readChartSpace(xml.document_element());
}

} // namespace

TEST(ChartDocument, EveryOfferedTypeComesBackWithItsTitleAndData) {
    for (std::int32_t code : kOfferedTypes) {
        SCOPED_TRACE(code);
        ChartDocument chart;
        chart.setType(code);
        chart.hasTitle = true;
        // The angle brackets and the ampersand must be escaped on writing and restored on reading.
        chart.title = "Sales <2024> & more";
        const ChartDocument read = reread(chart);
        EXPECT_EQ(read.type, code);
        EXPECT_TRUE(read.hasTitle);
        EXPECT_EQ(read.title, chart.title);
        EXPECT_EQ(read.data, defaultDataSheet());
    }
}

TEST(ChartDocument, TypesOutsideTheOfferedOnesAreRefusedAndChangeNothing) {
    for (std::int32_t code : {0, 1, 50, 68, 71, 75, 80, -4100}) {
        ChartDocument chart;
        EXPECT_THROW(chart.setType(code), ChartError) << code;
        // A refused code throws ChartError and leaves the type at kDefaultChartType.
        EXPECT_EQ(chart.type, kDefaultChartType);
    }
}

TEST(ChartDocument, AChartWithoutTitleSaysSoAndKeepsGapsInItsValues) {
    ChartDocument chart;
    // An empty cell, {}, stands for both the top-left corner and a missing value. The first row
    // gives the categories and the first column the series name, and the gap and -2e10 must
    // survive the round trip.
    chart.data =
        DataSheet{{{{}, string("a"), string("b"), string("c")}, {string("s"), 1.5, {}, -2e10}}};
    const ChartDocument read = reread(chart);
    EXPECT_FALSE(read.hasTitle);
    EXPECT_EQ(read.title, "");
    EXPECT_EQ(read.data, chart.data);
}

TEST(ChartDocument, PlotsOfForeignChartsAreRefused) {
    pugi::xml_document xml;
    // A radar plot, and then a chart with no plot area at all, are both refused with ChartError.
    xml.load_string("<c:chartSpace xmlns:c='http://schemas.openxmlformats.org/drawingml/2006/"
                    "chart'><c:chart><c:plotArea><c:radarChart/></c:plotArea></c:chart>"
                    "</c:chartSpace>");
    EXPECT_THROW(readChartSpace(xml.document_element()), ChartError);
    xml.load_string("<c:chartSpace xmlns:c='http://schemas.openxmlformats.org/drawingml/2006/"
                    "chart'><c:chart/></c:chartSpace>");
    EXPECT_THROW(readChartSpace(xml.document_element()), ChartError);
}

TEST(ChartDocument, AnAbsurdPointCountIsRefusedRatherThanAllocated) {
    ChartDocument chart;
    std::string text = chartSpaceXml(chart, "");
    // The default chart writes a point count of 4. Those 20 characters are replaced by a count of
    // four billion, which exceeds a 32-bit signed int, and reading must throw.
    const std::size_t count = text.find("<c:ptCount val=\"4\"/>");
    ASSERT_NE(count, std::string::npos);
    text.replace(count, 20, "<c:ptCount val=\"4000000000\"/>");
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(text.c_str()));
    EXPECT_THROW(readChartSpace(xml.document_element()), ChartError);
}

TEST(DataSheet, NamesComeFromTheFirstRowAndColumnOnlyWhenTheyHoldText) {
    struct Case {
        const char* name;
        DataSheet sheet;
        std::vector<string> categories;
        std::vector<string> seriesNames;
        std::vector<std::optional<double>> firstValues;
    };
    // The first row counts as categories only when it holds text, and the first column as series
    // names likewise. Otherwise categories are numbered from "1" and series are named Series1,
    // Series2 and so on, and every row or column counts as data. In the ragged case the text "n/a"
    // and the missing second cell both become empty values.
    const Case cases[] = {
        {"both",
         {{{{}, string("Q1"), string("Q2")}, {string("East"), 1.0, 2.0}}},
         {"Q1", "Q2"},
         {"East"},
         {1.0, 2.0}},
        {"numbers only",
         {{{1.0, 2.0}, {3.0, 4.0}}},
         {"1", "2"},
         {"Series1", "Series2"},
         {1.0, 2.0}},
        {"series names only",
         {{{string("East"), 1.0}, {string("West"), 2.0}}},
         {"1"},
         {"East", "West"},
         {1.0}},
        {"categories only",
         {{{string("Q1"), string("Q2")}, {5.0, 6.0}}},
         {"Q1", "Q2"},
         {"Series1"},
         {5.0, 6.0}},
        {"ragged rows and text among values",
         {{{{}, string("a"), string("b")}, {string("s"), string("n/a")}}},
         {"a", "b"},
         {"s"},
         {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesTable table = seriesByRows(c.sheet);
        EXPECT_EQ(table.categories, c.categories);
        std::vector<string> names;
        for (const Series& series : table.series)
            names.push_back(series.name);
        EXPECT_EQ(names, c.seriesNames);
        // Every case yields at least one series; the check keeps front() from running on an empty
        // list.
        ASSERT_FALSE(table.series.empty());
        EXPECT_EQ(table.series.front().values, c.firstValues);
    }
}

TEST(DataSheet, ClipboardTextKeepsNumbersTextAndEmptyCells) {
    // Cells are split on tabs and rows on CRLF. "1.5" and "-3" become numbers, "7x" stays text,
    // and the empty cell after "1.5" stays empty.
    const DataSheet sheet = dataSheetFromText("\tQ1\tQ2\r\nEast\t1.5\t\r\nWest\t-3\t7x\r\n");
    const DataSheet expected{{{{}, string("Q1"), string("Q2")},
                              {string("East"), 1.5, {}},
                              {string("West"), -3.0, string("7x")}}};
    EXPECT_EQ(sheet, expected);
    // Empty text gives a sheet with no rows.
    EXPECT_TRUE(dataSheetFromText("").rows.empty());
}

TEST(DataSheet, ColumnsAreNamedAsWorkbooksNameThem) {
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& [column, name] : cases)
        EXPECT_EQ(columnName(column), name) << column;
}
