#pragma once

// What a chart part says, read from its XML: the plots with their kind, grouping and series,
// each series' name, categories and values from the part's cached values (c:strCache,
// c:numCache), the title, the legend and the value axis.

#include <QString>

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

namespace office::render {

// What the data labels of a series show.
struct DataLabels {
    bool value = false;
    bool percent = false; // of pies
    std::string format;   // the labels' own number format; empty: the data's
};

struct ChartSeries {
    QString name;
    std::vector<QString> categories;
    std::vector<std::optional<double>> values;
    std::vector<std::optional<double>> xValues; // scatter and bubble charts
    pugi::xml_node element;                     // c:ser, for its spPr and data points
    int index = 0;                              // c:idx, which picks its default colour
    bool markers = false;
    std::string format; // the number format of its values
    DataLabels labels;
};

struct ChartPlot {
    enum class Kind { Column, Bar, Line, Area, Pie, Doughnut, Scatter, Radar };
    Kind kind = Kind::Column;
    std::string grouping = "standard"; // clustered, stacked, percentStacked, standard
    bool varyColors = false;
    double gapWidth = 1.5; // between groups of bars, in bar widths
    double overlap = 0;    // of bars in a group, -1 to 1
    double holeSize = 0.5; // of a doughnut, as a fraction of its radius
    double firstSliceAngle = 0;
    std::vector<ChartSeries> series;
    pugi::xml_node element; // c:barChart, c:pieChart ...
    int style = 2;          // the chart's style (c:style), which picks the default colours

    bool isStacked() const { return grouping == "stacked" || grouping == "percentStacked"; }
    bool isPercent() const { return grouping == "percentStacked"; }
};

struct ChartAxis {
    bool shown = false;     // present and not deleted: its line is drawn
    bool labels = false;    // its tick labels are drawn
    bool gridlines = false; // major gridlines across the plot
    std::optional<double> min;
    std::optional<double> max;
    std::string format; // its own number format; empty where it takes the data's
};

struct ChartModel {
    std::vector<ChartPlot> plots;
    std::optional<QString> title;
    bool legend = false;
    std::string legendPosition = "r";
    ChartAxis categoryAxis; // the x axis of scatter charts
    ChartAxis valueAxis;
    double fontSize = 10; // points, of the chart's text
    pugi::xml_node chartSpace;
    pugi::xml_node plotArea;
};

// Reads a c:chartSpace element. Plot kinds it does not know are read as the nearest it does
// (3-D kinds as flat ones, stock and surface charts as lines, bubbles as scatter).
ChartModel readChart(pugi::xml_node chartSpace);

} // namespace office::render
