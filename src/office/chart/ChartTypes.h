#pragma once

// The chart types a Graph chart takes (the XlChartType codes the import offers) and how each is
// written as a chart part's plot: which plot element, bar direction, grouping, markers and
// exploded slices.

#include <cstdint>
#include <string_view>

namespace office::chart {

struct ChartTypeShape {
    std::int32_t code;
    std::string_view plot;     // c:barChart, c:bar3DChart, c:lineChart ... (local name)
    std::string_view barDir;   // "col" or "bar" for bar plots, empty for others
    std::string_view grouping; // clustered, stacked, percentStacked or standard; empty for pies
    bool markers = false;
    bool exploded = false;

    bool isThreeD() const { return plot.find("3D") != std::string_view::npos; }
    bool isPie() const { return plot.starts_with("pie"); }
};

// The shape of a type code; null for codes outside the offered types.
const ChartTypeShape* chartTypeShape(std::int32_t code);

// The code of a plot as a chart part describes it; null when no offered type matches.
const ChartTypeShape* chartTypeMatching(std::string_view plot, std::string_view barDir,
                                        std::string_view grouping, bool markers, bool exploded);

} // namespace office::chart
