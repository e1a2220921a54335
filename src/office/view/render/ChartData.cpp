/*
 * Reads a chart part's XML into a ChartModel. Each recognised chart-type element in the plot area
 * becomes a ChartPlot, and its series take names, categories and values from the point caches
 * stored in the chart XML. Title, legend, axes, chart style and default font size come after,
 * since the title may fall back to the only series' name.
 */
#include "office/view/render/ChartData.h"

#include "office/presentation/AlternateContent.h"
#include "office/view/render/Xml.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace office::render {
namespace {

struct KindName {
    std::string_view element;
    ChartPlot::Kind kind;
};

// Chart-type elements mapped to how they are drawn: 3-D, stock, surface and bubble charts fall
// back to a flat kind. readPlot turns Column into Bar by barDir.
constexpr KindName kKinds[] = {
    {"barChart", ChartPlot::Kind::Column},        {"bar3DChart", ChartPlot::Kind::Column},
    {"lineChart", ChartPlot::Kind::Line},         {"line3DChart", ChartPlot::Kind::Line},
    {"stockChart", ChartPlot::Kind::Line},        {"surfaceChart", ChartPlot::Kind::Line},
    {"surface3DChart", ChartPlot::Kind::Line},    {"areaChart", ChartPlot::Kind::Area},
    {"area3DChart", ChartPlot::Kind::Area},       {"pieChart", ChartPlot::Kind::Pie},
    {"pie3DChart", ChartPlot::Kind::Pie},         {"ofPieChart", ChartPlot::Kind::Pie},
    {"doughnutChart", ChartPlot::Kind::Doughnut}, {"scatterChart", ChartPlot::Kind::Scatter},
    {"bubbleChart", ChartPlot::Kind::Scatter},    {"radarChart", ChartPlot::Kind::Radar},
};

std::optional<double> valueOf(pugi::xml_node node, const char* attribute = "val") {
    return number(node, attribute);
}

// The points of a cache (c:strCache, c:numCache, c:strLit, c:numLit) by their idx.
std::vector<pugi::xml_node> cachePoints(pugi::xml_node data, int& count) {
    pugi::xml_node cache;
    // A reference is tried first (numRef, strRef, multiLvlStrRef, first found wins), then a
    // literal cache, numLit before strLit.
    for (const char* reference : {"strRef", "numRef", "multiLvlStrRef"}) {
        if (const pugi::xml_node ref = child(data, reference)) {
            cache =
                child(ref, localName(ref) == "numRef"
                               ? "numCache"
                               : (localName(ref) == "strRef" ? "strCache" : "multiLvlStrCache"));
            break;
        }
    }
    if (!cache)
        cache = child(data, "numLit") ? child(data, "numLit") : child(data, "strLit");
    // Of a multi-level cache only the first lvl element is read.
    if (localName(cache) == "multiLvlStrCache")
        cache = child(cache, "lvl");
    // ptCount sets the length, clamped to 0..100000 to bound the allocation. An idx outside
    // 0..count-1 is dropped, a missing idx leaves a null node as a gap, and of duplicate idx
    // values the last wins.
    count = std::clamp(int(valueOf(child(cache, "ptCount")).value_or(0)), 0, 100000);
    std::vector<pugi::xml_node> byIndex(static_cast<std::size_t>(count));
    for (pugi::xml_node pt : cache.children()) {
        if (!isNamed(pt, "pt"))
            continue;
        const int idx = pt.attribute("idx").as_int(-1);
        if (idx >= 0 && idx < count)
            byIndex[std::size_t(idx)] = pt;
    }
    return byIndex;
}

std::string formatCodeOf(pugi::xml_node data) {
    return child(child(data, "numRef"), "numCache", "formatCode").text().get();
}

// A format counts as a date when it has both 'd' and 'm' and no "General": "m/d/yyyy" does, "0.00"
// does not.
bool isDateFormat(const std::string& code) {
    return code.find('d') != std::string::npos && code.find('m') != std::string::npos &&
           code.find("General") == std::string::npos;
}

QString labelOf(pugi::xml_node pt, const std::string& formatCode) {
    const QString text = QString::fromUtf8(child(pt, "v").text().get());
    if (!isDateFormat(formatCode))
        return text;
    bool ok = false;
    const double serial = text.toDouble(&ok);
    if (!ok)
        return text;
    // The serial is a whole-day offset from the spreadsheet serial-date epoch; floor drops the
    // time of day.
    return QDate(1899, 12, 30)
        .addDays(qint64(std::floor(serial)))
        .toString(QStringLiteral("M/d/yy"));
}

std::vector<QString> readLabels(pugi::xml_node data) {
    int count = 0;
    const std::string code = formatCodeOf(data);
    std::vector<QString> labels;
    // A gap is a null node, whose text is empty, so it yields an empty label and keeps the
    // positions of the others.
    for (pugi::xml_node pt : cachePoints(data, count))
        labels.push_back(labelOf(pt, code));
    return labels;
}

std::vector<std::optional<double>> readValues(pugi::xml_node data) {
    int count = 0;
    std::vector<std::optional<double>> values;
    for (pugi::xml_node pt : cachePoints(data, count)) {
        bool ok = false;
        const double value = QString::fromUtf8(child(pt, "v").text().get()).toDouble(&ok);
        // A missing point, non-numeric text, infinity or NaN becomes no value, so the series keeps
        // a gap there.
        values.push_back(ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt);
    }
    return values;
}

DataLabels readDataLabels(pugi::xml_node dLbls, DataLabels labels) {
    if (!dLbls)
        return labels;
    // A series-level dLbls replaces the plot's flags outright, so a flag it leaves out is off. The
    // format is kept unless numFmt is given.
    labels.value = flag(child(dLbls, "showVal"), "val").value_or(false);
    labels.percent = flag(child(dLbls, "showPercent"), "val").value_or(false);
    if (const pugi::xml_node format = child(dLbls, "numFmt"))
        labels.format = format.attribute("formatCode").value();
    return labels;
}

ChartSeries readSeries(pugi::xml_node ser, ChartPlot::Kind kind, const DataLabels& plotLabels) {
    ChartSeries series;
    series.element = ser;
    series.index = int(valueOf(child(ser, "idx")).value_or(0));
    const pugi::xml_node tx = child(ser, "tx");
    // The name is a literal v directly under tx, or else the first cached label of its reference.
    if (const pugi::xml_node literal = child(tx, "v"))
        series.name = QString::fromUtf8(literal.text().get());
    else if (const std::vector<QString> names = readLabels(tx); !names.empty())
        series.name = names.front();
    // A scatter series takes its labels and numeric x values from xVal, and its values from yVal.
    const bool xy = kind == ChartPlot::Kind::Scatter;
    series.categories = readLabels(child(ser, xy ? "xVal" : "cat"));
    series.values = readValues(child(ser, xy ? "yVal" : "val"));
    if (xy)
        series.xValues = readValues(child(ser, "xVal"));
    series.format = formatCodeOf(child(ser, xy ? "yVal" : "val"));
    series.labels = readDataLabels(child(ser, "dLbls"), plotLabels);
    const std::string_view symbol = child(ser, "marker", "symbol").attribute("val").value();
    // Markers only on line and scatter plots whose symbol is given and is not "none".
    series.markers = (kind == ChartPlot::Kind::Line || xy) && !symbol.empty() && symbol != "none";
    return series;
}

ChartPlot readPlot(pugi::xml_node element, ChartPlot::Kind kind) {
    ChartPlot plot;
    plot.kind = kind;
    plot.element = element;
    // barChart and bar3DChart with barDir "bar" draw as horizontal bars.
    if (localName(element).starts_with("bar") &&
        std::string_view(child(element, "barDir").attribute("val").value()) == "bar")
        plot.kind = ChartPlot::Kind::Bar;
    if (const pugi::xml_node grouping = child(element, "grouping"))
        plot.grouping = grouping.attribute("val").value();
    plot.varyColors = flag(child(element, "varyColors"), "val").value_or(false);
    // Percentages become fractions: gapWidth defaults to 150, giving 1.5. overlap defaults to 100%
    // for stacked plots and 0 otherwise. holeSize is kept within 10..90%.
    plot.gapWidth = std::clamp(valueOf(child(element, "gapWidth")).value_or(150), 0.0, 500.0) / 100;
    plot.overlap =
        std::clamp(valueOf(child(element, "overlap")).value_or(plot.isStacked() ? 100 : 0), -100.0,
                   100.0) /
        100;
    plot.holeSize = std::clamp(valueOf(child(element, "holeSize")).value_or(50), 10.0, 90.0) / 100;
    plot.firstSliceAngle = valueOf(child(element, "firstSliceAng")).value_or(0);
    // Plot-level data labels are the defaults each series starts from.
    const DataLabels labels = readDataLabels(child(element, "dLbls"), DataLabels{});
    for (pugi::xml_node ser : element.children()) {
        if (isNamed(ser, "ser"))
            plot.series.push_back(readSeries(ser, plot.kind, labels));
    }
    return plot;
}

std::optional<QString> readTitle(pugi::xml_node chart, const std::vector<ChartPlot>& plots) {
    const pugi::xml_node title = child(chart, "title");
    // No title element, or autoTitleDeleted set, means no title.
    if (!title || flag(child(chart, "autoTitleDeleted"), "val").value_or(false))
        return std::nullopt;
    QString text;
    // Rich text paragraphs are joined with newlines and their runs and fields run together;
    // formatting is ignored.
    for (pugi::xml_node p : child(child(title, "tx"), "rich").children()) {
        if (!isNamed(p, "p"))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        for (pugi::xml_node run : p.children()) {
            if (isNamed(run, "r") || isNamed(run, "fld"))
                text += QString::fromUtf8(child(run, "t").text().get());
        }
    }
    if (text.isEmpty()) {
        // A title linked to a cell shows its cached text.
        if (const std::vector<QString> labels = readLabels(child(title, "tx")); !labels.empty())
            text = labels.front();
    }
    // A title without text of its own shows the name of the only series.
    if (text.isEmpty() && plots.size() == 1 && plots.front().series.size() == 1)
        text = plots.front().series.front().name;
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

ChartAxis readAxis(pugi::xml_node axis) {
    ChartAxis result;
    // A missing or deleted axis keeps every default, with shown false.
    if (!axis || flag(child(axis, "delete"), "val").value_or(false))
        return result;
    result.shown = true;
    // An absent tickLblPos reads as an empty value, so labels are on.
    result.labels = std::string_view(child(axis, "tickLblPos").attribute("val").value()) != "none";
    result.gridlines = static_cast<bool>(child(axis, "majorGridlines"));
    result.min = valueOf(child(axis, "scaling", "min"));
    result.max = valueOf(child(axis, "scaling", "max"));
    const pugi::xml_node format = child(axis, "numFmt");
    // A source-linked number format leaves the axis format at its default.
    if (!flag(format, "sourceLinked").value_or(false))
        result.format = format.attribute("formatCode").value();
    return result;
}

bool isVerticalAxis(pugi::xml_node axis) {
    const std::string_view position = child(axis, "axPos").attribute("val").value();
    return position == "l" || position == "r";
}

// The category axis (a date axis, or the horizontal value axis of a scatter chart) and the
// value axis.
void readAxes(ChartModel& model) {
    std::vector<pugi::xml_node> valueAxes;
    pugi::xml_node categoryAxis;
    for (pugi::xml_node node : model.plotArea.children()) {
        if (isNamed(node, "valAx"))
            valueAxes.push_back(node);
        else if ((isNamed(node, "catAx") || isNamed(node, "dateAx")) && !categoryAxis)
            categoryAxis = node;
    }
    pugi::xml_node valueAxis = valueAxes.empty() ? pugi::xml_node() : valueAxes.front();
    // Scatter charts have two valAx and no catAx. The first is the value axis when it stands at
    // left or right; otherwise the second is, and the other one is read as the category axis.
    if (!categoryAxis && valueAxes.size() > 1) {
        const bool firstVertical = isVerticalAxis(valueAxes[0]);
        valueAxis = firstVertical ? valueAxes[0] : valueAxes[1];
        categoryAxis = firstVertical ? valueAxes[1] : valueAxes[0];
    }
    model.categoryAxis = readAxis(categoryAxis);
    model.valueAxis = readAxis(valueAxis);
}

} // namespace

ChartModel readChart(pugi::xml_node chartSpace) {
    ChartModel model;
    model.chartSpace = chartSpace;
    const pugi::xml_node chart = child(chartSpace, "chart");
    model.plotArea = child(chart, "plotArea");
    // Plots keep document order; each element matches at most one entry.
    for (pugi::xml_node element : resolvedChildren(model.plotArea)) {
        for (const KindName& entry : kKinds) {
            if (localName(element) == entry.element)
                model.plots.push_back(readPlot(element, entry.kind));
        }
    }
    // c:style defaults to 2 and is clamped to 1..48; the last one found wins and is given to every
    // plot.
    int style = 2;
    for (pugi::xml_node node : resolvedChildren(chartSpace)) {
        if (isNamed(node, "style"))
            style = std::clamp(int(valueOf(node).value_or(2)), 1, 48);
    }
    for (ChartPlot& plot : model.plots)
        plot.style = style;
    model.title = readTitle(chart, model.plots);
    if (const pugi::xml_node legend = child(chart, "legend")) {
        model.legend = true;
        if (const pugi::xml_node position = child(legend, "legendPos"))
            model.legendPosition = position.attribute("val").value();
    }
    readAxes(model);
    const pugi::xml_node defaults = child(child(chartSpace, "txPr"), "p");
    // sz is in hundredths of a point, so 1000 gives 10 pt; a missing or non-positive size is
    // ignored.
    if (const auto size = number(child(child(defaults, "pPr"), "defRPr"), "sz"); size && *size > 0)
        model.fontSize = *size / 100;
    return model;
}

} // namespace office::render
