// Charts drawn from the values cached in their part: bar lengths follow the values, pie slices
// share out the circle, and a chart part that cannot be read leaves a stand-in.

#include "SlideFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fixture;

// Pure red and blue let the tests tell each series or slice apart by counting pixels of its
// colour.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Builds a cache with a count followed by one point per value, numbered from 0. For example,
// {"1","3"} with "numCache" gives a ptCount of 2, then pt idx 0 holding 1 and pt idx 1 holding 3.
std::string points(const std::vector<std::string>& values, const char* cache) {
    std::string xml =
        std::string("<c:") + cache + "><c:ptCount val=\"" + std::to_string(values.size()) + "\"/>";
    for (std::size_t i = 0; i < values.size(); ++i)
        xml += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + values[i] + "</c:v></c:pt>";
    return xml + "</c:" + cache + ">";
}

// Each series has index and order 0 and the same two categories, a and b. `extra` goes ahead of
// the categories, where series properties and data points belong.
std::string series(const std::vector<std::string>& values, const std::string& extra) {
    return "<c:ser><c:idx val=\"0\"/><c:order val=\"0\"/>" + extra +
           "<c:cat><c:strRef><c:f>A</c:f>" + points({"a", "b"}, "strCache") +
           "</c:strRef></c:cat><c:val><c:numRef><c:f>B</c:f>" + points(values, "numCache") +
           "</c:numRef></c:val></c:ser>";
}

// Every chart here has one plot area with an empty layout; kNamespaces supplies the prefixes used
// inside.
std::string chartSpace(const std::string& plot) {
    return std::string("<c:chartSpace") + kNamespaces + "><c:chart><c:plotArea><c:layout/>" + plot +
           "</c:plotArea></c:chart></c:chartSpace>";
}

// Adds a chart part with `xml` and a frame showing it over (100, 100) to (500, 400).
void addChart(SlideFixture& f, const std::string& xml) {
    // The part name is fixed, so one fixture holds one chart. The relationship target is relative
    // to the slide's folder and must lead to this part.
    f.document->package().addPart(
        "ppt/charts/chart1.xml",
        "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", xml);
    const std::string id = f.slide.part().addRelationship(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart",
        "../charts/chart1.xml");
    // At 12700 EMU per point, the frame's offset of 1270000 is 100, and its extents of 5080000 and
    // 3810000 are 400 and 300. This gives the box (100, 100) to (500, 400) that columnHeights and
    // the pie test scan.
    f.addShapes(
        R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="50" name="Chart 1"/>)"
        R"(<p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm>)"
        R"(<a:off x="1270000" y="1270000"/><a:ext cx="5080000" cy="3810000"/></p:xfrm>)"
        R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart">)"
        R"(<c:chart r:id=")" +
        id + R"("/></a:graphicData></a:graphic></p:graphicFrame>)");
}

// Filling the whole series solid red colours every bar or area of that series alike.
std::string redSeries() {
    return "<c:spPr>" + solid("FF0000") + "</c:spPr>";
}

// The heights of the columns of one colour, left to right.
std::vector<int> columnHeights(const QImage& image, const QColor& color) {
    // Each x across the frame counts its red pixels. A run of adjacent x with any red is one
    // column, and its height is taken at the run's first x. Two bars that touch would merge into
    // one run.
    std::vector<int> heights;
    bool inColumn = false;
    for (int x = 100; x < 500; ++x) {
        int height = 0;
        for (int y = 100; y < 400; ++y)
            height += isColor(image.pixel(x, y), color);
        if (height > 0 && !inColumn)
            heights.push_back(height);
        inColumn = height > 0;
    }
    return heights;
}

TEST(Charts, ColumnsAreAsHighAsTheirValues) {
    SlideFixture f;
    addChart(f, chartSpace("<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>" +
                           series({"1", "3"}, redSeries()) + "</c:barChart><c:catAx/><c:valAx/>"));
    const std::vector<int> heights = columnHeights(f.render(), kRed);
    ASSERT_EQ(heights.size(), 2u);
    // A ratio of 3 for values 1 and 3 holds only if both columns grow from a common zero. A
    // tolerance of 0.1 leaves room for edge pixels.
    EXPECT_NEAR(double(heights[1]) / heights[0], 3.0, 0.1);
}

TEST(Charts, BarsRunSidewaysForBarCharts) {
    SlideFixture f;
    addChart(f, chartSpace("<c:barChart><c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/>" +
                           series({"2", "4"}, redSeries()) + "</c:barChart><c:catAx/><c:valAx/>"));
    // The bounds cover both bars, so they are wider than tall only when the bars run along x.
    const QRect red = boundsOf(f.render(), kRed);
    EXPECT_GT(red.width(), red.height());
}

TEST(Charts, PieSlicesShareOutTheCircle) {
    SlideFixture f;
    // Each dPt colours one point by its idx: point 0 is red and point 1 is blue.
    const std::string points = "<c:dPt><c:idx val=\"0\"/><c:spPr>" + solid("FF0000") +
                               "</c:spPr></c:dPt>" + "<c:dPt><c:idx val=\"1\"/><c:spPr>" +
                               solid("0000FF") + "</c:spPr></c:dPt>";
    addChart(f, chartSpace("<c:pieChart><c:varyColors val=\"1\"/>" + series({"1", "3"}, points) +
                           "</c:pieChart>"));
    const QImage image = f.render();
    int red = 0, blue = 0;
    for (int y = 100; y < 400; ++y)
        for (int x = 100; x < 500; ++x) {
            red += isColor(image.pixel(x, y), kRed);
            blue += isColor(image.pixel(x, y), kBlue);
        }
    ASSERT_GT(red, 0);
    // A slice's area follows its angle: value 1 takes a quarter of the circle and value 3 takes
    // three quarters, so blue outnumbers red about 3 to 1.
    EXPECT_NEAR(double(blue) / red, 3.0, 0.15);
}

TEST(Charts, OverlappingAreasStandTheFirstSeriesInFront) {
    // The taller second series lies behind: drawn over the first, it would hide it.
    SlideFixture f;
    addChart(f, chartSpace("<c:areaChart><c:grouping val=\"standard\"/>" +
                           series({"2", "2"}, redSeries()) +
                           series({"4", "4"}, "<c:spPr>" + solid("0000FF") + "</c:spPr>") +
                           "</c:areaChart><c:catAx/><c:valAx/>"));
    const QImage image = f.render();
    const QRect red = boundsOf(image, kRed);
    const QRect blue = boundsOf(image, kBlue);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    // The blue series, at value 4, rises above the red one at value 2.
    EXPECT_LT(blue.top(), red.top());
    EXPECT_NEAR(blue.bottom(), red.top(), 2); // the first hides the second below its top
}

TEST(Charts, UnreadableChartPartShowsAStandInAndTheSlideGoesOn) {
    SlideFixture f;
    // The unclosed element makes the part unparsable XML.
    addChart(f, "<c:chartSpace><c:chart><unclosed>");
    // This rectangle lies right of the chart frame and is added after it, so seeing it proves that
    // drawing carried on past the failed chart.
    f.addShapes(rect(600, 100, 100, 100, solid("FF0000") + kNoLine));
    const QImage image = f.render();
    EXPECT_TRUE(isColor(image.pixel(120, 300), QColor(242, 242, 242)));
    EXPECT_EQ(boundsOf(image, kRed), QRect(600, 100, 100, 100));
}

} // namespace
