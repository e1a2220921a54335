/*
 * Turns a ChartDocument into a chart part's XML and reads such a part back into a ChartDocument.
 * On the way out, chartSpaceXml looks up the type's shape and builds c:chartSpace with the title,
 * an optional 3D view, the plot with its series, axes and legend, and an optional link to the
 * embedded workbook. Every series both points at cells of the datasheet by formula and caches
 * their content. Row 0 holds the categories from column 1 on, and column 0 holds the series names,
 * so series i sits in row i+1. On the way in, readChartSpace takes the first plot, recovers the
 * type code from the plot's shape and rebuilds the datasheet from the caches alone.
 */
#include "office/chart/ChartDocument.h"

#include "office/chart/ChartTypes.h"
#include "office/xml/Names.h"

#include <charconv>
#include <sstream>

namespace office::chart {
namespace {

constexpr const char* kChartNamespace = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr const char* kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Every formula the series carry points into this one sheet of the embedded workbook.
constexpr const char* kSheetName = "Sheet1";
// The plot lists both ids, and each axis names the other in c:crossAx, so these two constants tie
// the plot and its axes together.
constexpr int kCategoryAxisId = 100000001;
constexpr int kValueAxisId = 100000002;

pugi::xml_node appendValue(pugi::xml_node parent, const char* name, const std::string& value) {
    pugi::xml_node child = parent.append_child(name);
    child.append_attribute("val") = value.c_str();
    return child;
}

pugi::xml_node appendValue(pugi::xml_node parent, const char* name, int value) {
    return appendValue(parent, name, std::to_string(value));
}

// With no precision given, std::to_chars writes the shortest text that reads back as the same
// double: 2.5 gives "2.5" and 0.1 gives "0.1". No double needs more than the 32 bytes of the
// buffer in that form.
std::string numberText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Rows are zero-based here, so row 0 becomes "1" in the reference, and both parts get '$' so the
// reference stays fixed.
std::string absolute(std::size_t row, std::size_t column) {
    return "$" + columnName(column) + "$" + std::to_string(row + 1);
}

// Sheet1!$B$1:$E$1, the cells a series reads in the embedded workbook.
std::string formula(std::size_t firstRow, std::size_t firstColumn, std::size_t lastRow,
                    std::size_t lastColumn) {
    // A single cell, such as a series name, gets no ':' part. Any cell range gets both corners.
    std::string text = std::string(kSheetName) + "!" + absolute(firstRow, firstColumn);
    if (lastRow != firstRow || lastColumn != firstColumn)
        text += ":" + absolute(lastRow, lastColumn);
    return text;
}

void appendPoint(pugi::xml_node cache, std::size_t index, const std::string& value) {
    pugi::xml_node point = cache.append_child("c:pt");
    // The idx keeps each point at its position, so a gap left by a missing value does not shift
    // the points after it.
    point.append_attribute("idx") = static_cast<unsigned>(index);
    point.append_child("c:v").text().set(value.c_str());
}

void appendStrings(pugi::xml_node parent, const std::string& reference,
                   const std::vector<std::string>& strings) {
    pugi::xml_node ref = parent.append_child("c:strRef");
    ref.append_child("c:f").text().set(reference.c_str());
    pugi::xml_node cache = ref.append_child("c:strCache");
    // ptCount is the full length of the list, and cachedPoints sizes its vector by it when reading
    // the part back.
    appendValue(cache, "c:ptCount", static_cast<int>(strings.size()));
    for (std::size_t i = 0; i < strings.size(); ++i)
        appendPoint(cache, i, strings[i]);
}

void appendNumbers(pugi::xml_node parent, const std::string& reference,
                   const std::vector<std::optional<double>>& values) {
    pugi::xml_node ref = parent.append_child("c:numRef");
    ref.append_child("c:f").text().set(reference.c_str());
    pugi::xml_node cache = ref.append_child("c:numCache");
    cache.append_child("c:formatCode").text().set("General");
    // The count includes empty values even though no point is written for them (next lines). A
    // reader therefore sees a gap rather than a shorter list.
    appendValue(cache, "c:ptCount", static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i])
            appendPoint(cache, i, numberText(*values[i]));
}

// Where the table's names and values sit in the datasheet: the names are always written in
// the first row and column, so the embedded workbook and the caches agree.
void appendSeries(pugi::xml_node plot, const ChartTypeShape& type, const SeriesTable& table) {
    // Categories fill columns 1 to N, so the count of categories is also the last column. With 4
    // categories the values span columns 1 to 4.
    const std::size_t lastColumn = table.categories.size();
    for (std::size_t i = 0; i < table.series.size(); ++i) {
        const Series& series = table.series[i];
        // Row 0 holds the categories, so series 0 reads row 1, series 1 reads row 2, and so on.
        const std::size_t row = i + 1;
        pugi::xml_node ser = plot.append_child("c:ser");
        appendValue(ser, "c:idx", static_cast<int>(i));
        appendValue(ser, "c:order", static_cast<int>(i));
        appendStrings(ser.append_child("c:tx"), formula(row, 0, row, 0), {series.name});
        // A line type without markers writes the symbol "none". typeOf reads this back to tell
        // types 63 and 64 from 65 to 67.
        if (type.plot == "lineChart" && !type.markers)
            appendValue(ser.append_child("c:marker"), "c:symbol", std::string("none"));
        if (type.plot.starts_with("bar"))
            appendValue(ser, "c:invertIfNegative", 0);
        // typeOf treats any explosion above 0 as an exploded pie, so this value round-trips to
        // type 69 or 70.
        if (type.exploded)
            appendValue(ser, "c:explosion", 25);
        // With no categories there is no cell range to name, so such a series carries only its
        // name.
        if (lastColumn > 0) {
            appendStrings(ser.append_child("c:cat"), formula(0, 1, 0, lastColumn),
                          table.categories);
            appendNumbers(ser.append_child("c:val"), formula(row, 1, row, lastColumn),
                          series.values);
        }
        if (type.plot == "lineChart")
            appendValue(ser, "c:smooth", 0);
    }
}

void appendAxes(pugi::xml_node plotArea, const ChartTypeShape& type) {
    // For barDir "bar" the bars run sideways, so the category axis goes on the left and the value
    // axis at the bottom. Columns swap the two.
    const bool horizontal = type.barDir == "bar";
    pugi::xml_node category = plotArea.append_child("c:catAx");
    appendValue(category, "c:axId", kCategoryAxisId);
    appendValue(category.append_child("c:scaling"), "c:orientation", std::string("minMax"));
    appendValue(category, "c:delete", 0);
    appendValue(category, "c:axPos", std::string(horizontal ? "l" : "b"));
    appendValue(category, "c:majorTickMark", std::string("out"));
    appendValue(category, "c:minorTickMark", std::string("none"));
    appendValue(category, "c:tickLblPos", std::string("nextTo"));
    appendValue(category, "c:crossAx", kValueAxisId);
    appendValue(category, "c:crosses", std::string("autoZero"));
    appendValue(category, "c:auto", 1);
    appendValue(category, "c:lblAlgn", std::string("ctr"));
    appendValue(category, "c:lblOffset", 100);

    pugi::xml_node value = plotArea.append_child("c:valAx");
    appendValue(value, "c:axId", kValueAxisId);
    appendValue(value.append_child("c:scaling"), "c:orientation", std::string("minMax"));
    appendValue(value, "c:delete", 0);
    appendValue(value, "c:axPos", std::string(horizontal ? "b" : "l"));
    value.append_child("c:majorGridlines");
    pugi::xml_node format = value.append_child("c:numFmt");
    // Percent-stacked types label the value axis as percentages. All others use the General
    // format.
    format.append_attribute("formatCode") = type.grouping == "percentStacked" ? "0%" : "General";
    format.append_attribute("sourceLinked") = 1;
    appendValue(value, "c:majorTickMark", std::string("out"));
    appendValue(value, "c:minorTickMark", std::string("none"));
    appendValue(value, "c:tickLblPos", std::string("nextTo"));
    appendValue(value, "c:crossAx", kCategoryAxisId);
    appendValue(value, "c:crosses", std::string("autoZero"));
    // Area plots cross at the middle of a category, while bar and line plots cross between
    // categories.
    appendValue(value, "c:crossBetween",
                std::string(type.plot.starts_with("area") ? "midCat" : "between"));
}

void appendPlot(pugi::xml_node plotArea, const ChartTypeShape& type, const SeriesTable& table) {
    // The element name is "c:" plus the table's local name, e.g. "c:bar3DChart".
    pugi::xml_node plot = plotArea.append_child(("c:" + std::string(type.plot)).c_str());
    if (!type.barDir.empty())
        appendValue(plot, "c:barDir", std::string(type.barDir));
    if (!type.grouping.empty())
        appendValue(plot, "c:grouping", std::string(type.grouping));
    // Only pies vary colours by point, so each slice gets its own colour.
    appendValue(plot, "c:varyColors", type.isPie() ? 1 : 0);
    appendSeries(plot, type, table);
    if (type.plot.starts_with("bar")) {
        appendValue(plot, "c:gapWidth", 150);
        // Stacked and percent-stacked 2D bars get a full overlap so a category's segments share
        // one bar. Clustered bars and bar3DChart plots get none.
        if (type.plot == "barChart" && type.grouping != "clustered")
            appendValue(plot, "c:overlap", 100);
        if (type.isThreeD())
            appendValue(plot, "c:shape", std::string("box"));
    }
    if (type.plot == "lineChart")
        appendValue(plot, "c:marker", 1);
    if (type.plot == "pieChart")
        appendValue(plot, "c:firstSliceAng", 0);
    // Pies have no axes. Every other plot names both axis ids inside itself, and the axes follow
    // the plot in the plot area.
    if (!type.isPie()) {
        appendValue(plot, "c:axId", kCategoryAxisId);
        appendValue(plot, "c:axId", kValueAxisId);
        appendAxes(plotArea, type);
    }
}

void appendView3D(pugi::xml_node chart, const ChartTypeShape& type) {
    pugi::xml_node view = chart.append_child("c:view3D");
    // Pies are tilted 30 degrees without turning and without right-angle axes. Other 3D plots get
    // 15 and 20 with right-angle axes.
    appendValue(view, "c:rotX", type.isPie() ? 30 : 15);
    appendValue(view, "c:rotY", type.isPie() ? 0 : 20);
    appendValue(view, "c:rAngAx", type.isPie() ? 0 : 1);
}

void appendTitle(pugi::xml_node chart, const std::string& title) {
    pugi::xml_node rich = chart.append_child("c:title").append_child("c:tx").append_child("c:rich");
    rich.append_child("a:bodyPr");
    pugi::xml_node paragraph = rich.append_child("a:p");
    // An empty title still needs a paragraph, so it gets one with only end-of-paragraph
    // properties.
    if (title.empty())
        paragraph.append_child("a:endParaRPr").append_attribute("lang") = "en-US";
    else
        paragraph.append_child("a:r").append_child("a:t").text().set(title.c_str());
    // c:title is fetched again here because the chain above kept only the innermost c:rich node.
    appendValue(chart.child("c:title"), "c:overlay", 0);
}

std::string attributeOf(pugi::xml_node element, const char* child) {
    // A missing child or attribute yields an empty string, and callers compare against that, e.g.
    // a missing barDir matches the table's empty barDir.
    return xml::child(element, child).attribute("val").value();
}

// More points than any datasheet holds: a count beyond is a damaged part, not a table.
constexpr unsigned kMaxPoints = 1u << 20;

// The points of a cache, each read by `read` at its index; indexes without a point stay empty.
template <class Value, class Read>
std::vector<Value> cachedPoints(pugi::xml_node cache, Read read) {
    // A missing ptCount reads as 0 and gives an empty list. Points with idx at or beyond the count
    // are dropped below. Example: ptCount 3 with points idx 0 and 2 gives three entries, with
    // entry 1 left default.
    const unsigned count = xml::child(cache, "ptCount").attribute("val").as_uint();
    if (count > kMaxPoints)
        throw ChartError("The chart part's cache claims " + std::to_string(count) +
                         " points, more than a chart holds");
    std::vector<Value> values(count);
    for (pugi::xml_node point : cache.children()) {
        const unsigned index = point.attribute("idx").as_uint();
        if (xml::localName(point) == "pt" && index < values.size())
            values[index] = read(xml::child(point, "v").text());
    }
    return values;
}

std::vector<std::string> cachedStrings(pugi::xml_node reference) {
    const pugi::xml_node cache = xml::child(xml::child(reference, "strRef"), "strCache");
    // A point without a c:v child yields an empty string.
    return cachedPoints<std::string>(cache, [](pugi::xml_text v) { return v.get(); });
}

std::vector<DataCell> cachedNumbers(pugi::xml_node reference) {
    const pugi::xml_node cache = xml::child(xml::child(reference, "numRef"), "numCache");
    // Present points become numbers, while indexes with no point keep a default DataCell, so gaps
    // written by appendNumbers come back as gaps.
    return cachedPoints<DataCell>(cache, [](pugi::xml_text v) { return v.as_double(); });
}

std::string titleText(pugi::xml_node title) {
    std::string text;
    // Joins the text of every t element in document order, whatever its prefix. Several runs
    // therefore join without any separator.
    for (const pugi::xpath_node& run : title.select_nodes(".//*[local-name()='t']"))
        text += run.node().text().get();
    return text;
}

pugi::xml_node plotOf(pugi::xml_node plotArea) {
    // Skips c:layout and the axes. When a part holds several plots, only the first counts.
    for (pugi::xml_node child : plotArea.children())
        if (xml::localName(child).ends_with("Chart"))
            return child;
    return {};
}

const ChartTypeShape& typeOf(pugi::xml_node plot) {
    const pugi::xml_node first = xml::child(plot, "ser");
    // Markers and explosion are judged on the first series alone. If that series has no marker
    // symbol, a line plot counts as marked.
    const std::string symbol = attributeOf(xml::child(first, "marker"), "symbol");
    const bool markers = xml::localName(plot) == "lineChart" && symbol != "none";
    // A missing explosion reads as 0, i.e. not exploded.
    const bool exploded = xml::child(first, "explosion").attribute("val").as_int() > 0;
    // The line types have no unmarked "standard" entry in the table, so such a plot matches
    // nothing and raises.
    const ChartTypeShape* type =
        chartTypeMatching(xml::localName(plot), attributeOf(plot, "barDir"),
                          attributeOf(plot, "grouping"), markers, exploded);
    if (!type)
        throw ChartError("The chart's plot (" + std::string(xml::localName(plot)) +
                         ") is none of the chart types a Graph chart takes");
    return *type;
}

DataSheet dataOf(pugi::xml_node plot) {
    DataSheet sheet;
    // Column 0 of the header row is left empty, above the series names.
    std::vector<DataCell> header{DataCell{}};
    bool first = true;
    for (pugi::xml_node ser : plot.children()) {
        if (xml::localName(ser) != "ser")
            continue;
        // Only the first series supplies the categories, and the header row goes in just before
        // its own row. A plot without series therefore yields a sheet with no rows.
        if (first)
            for (std::string& category : cachedStrings(xml::child(ser, "cat")))
                header.emplace_back(std::move(category));
        if (first)
            sheet.rows.push_back(header);
        first = false;
        const std::vector<std::string> name = cachedStrings(xml::child(ser, "tx"));
        // A series without a cached name gets an empty first cell. Its values follow from column
        // 1, as many as its ptCount.
        std::vector<DataCell> row{name.empty() ? DataCell{} : DataCell{name.front()}};
        for (DataCell& value : cachedNumbers(xml::child(ser, "val")))
            row.push_back(std::move(value));
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

} // namespace

void ChartDocument::setType(std::int32_t code) {
    // The code is checked before it is stored, so a rejected code leaves the previous type in
    // place.
    if (!chartTypeShape(code))
        throw ChartError("The chart type " + std::to_string(code) +
                         " is not supported: a Graph chart takes the column, bar, line, pie and "
                         "area types 51 to 67, 69, 70 and 76 to 79");
    type = code;
}

std::string chartSpaceXml(const ChartDocument& document, const std::string& workbookRelationship) {
    const ChartTypeShape* type = chartTypeShape(document.type);
    // type is a public field and can be set without setType, so the code is checked again here.
    if (!type)
        throw ChartError("The chart type " + std::to_string(document.type) + " is not supported");
    pugi::xml_document xml;
    pugi::xml_node space = xml.append_child("c:chartSpace");
    space.append_attribute("xmlns:c") = kChartNamespace;
    space.append_attribute("xmlns:a") = kDrawingNamespace;
    space.append_attribute("xmlns:r") = kRelationshipNamespace;
    appendValue(space, "c:date1904", 0);
    appendValue(space, "c:roundedCorners", 0);
    pugi::xml_node chart = space.append_child("c:chart");
    if (document.hasTitle)
        appendTitle(chart, document.title);
    // This flag and the presence of c:title together decide hasTitle when the part is read back.
    appendValue(chart, "c:autoTitleDeleted", document.hasTitle ? 0 : 1);
    if (type->isThreeD())
        appendView3D(chart, *type);
    pugi::xml_node plotArea = chart.append_child("c:plotArea");
    plotArea.append_child("c:layout");
    appendPlot(plotArea, *type, seriesByRows(document.data));
    pugi::xml_node legend = chart.append_child("c:legend");
    appendValue(legend, "c:legendPos", std::string("r"));
    appendValue(legend, "c:overlay", 0);
    appendValue(chart, "c:plotVisOnly", 1);
    // An empty relationship id writes no c:externalData, so the part refers to no workbook.
    if (!workbookRelationship.empty()) {
        pugi::xml_node external = space.append_child("c:externalData");
        external.append_attribute("r:id") = workbookRelationship.c_str();
        appendValue(external, "c:autoUpdate", 0);
    }
    std::ostringstream out;
    // format_raw writes the XML on one line with no indentation.
    xml.save(out, "", pugi::format_raw);
    return out.str();
}

ChartDocument readChartSpace(pugi::xml_node chartSpace) {
    const pugi::xml_node chart = xml::child(chartSpace, "chart");
    const pugi::xml_node plot = plotOf(xml::child(chart, "plotArea"));
    if (!plot)
        throw ChartError("The chart part holds no plot");
    ChartDocument document;
    document.type = typeOf(plot).code;
    const pugi::xml_node title = xml::child(chart, "title");
    // A title counts only when c:title is present and the title is not marked as deleted. A title
    // without text still counts as present, with an empty string.
    document.hasTitle = title && attributeOf(chart, "autoTitleDeleted") != "1";
    document.title = document.hasTitle ? titleText(title) : std::string();
    document.data = dataOf(plot);
    return document;
}

} // namespace office::chart
