/*
 * Holds the table of offered chart types, mapping each XlChartType code to the plot element, bar
 * direction, grouping, markers and explosion it is written with. chartTypeShape finds a row by its
 * code, and chartTypeMatching finds one by all five shape fields, each by a linear scan. No two
 * rows share a shape, so a part written from a code matches that code again. Both lookups return
 * pointers into the static table, which stay valid for the whole run.
 */
#include "office/chart/ChartTypes.h"

#include <algorithm>
#include <iterator>

namespace office::chart {
namespace {

// Fields run code, plot, barDir, grouping, markers, exploded, and the flags left out are false.
// Codes 68 and 71 to 75 are not offered.
constexpr ChartTypeShape kChartTypes[] = {
    {51, "barChart", "col", "clustered"},
    {52, "barChart", "col", "stacked"},
    {53, "barChart", "col", "percentStacked"},
    {54, "bar3DChart", "col", "clustered"},
    {55, "bar3DChart", "col", "stacked"},
    {56, "bar3DChart", "col", "percentStacked"},
    {57, "barChart", "bar", "clustered"},
    {58, "barChart", "bar", "stacked"},
    {59, "barChart", "bar", "percentStacked"},
    {60, "bar3DChart", "bar", "clustered"},
    {61, "bar3DChart", "bar", "stacked"},
    {62, "bar3DChart", "bar", "percentStacked"},
    {63, "lineChart", "", "stacked"},
    {64, "lineChart", "", "percentStacked"},
    {65, "lineChart", "", "standard", true},
    {66, "lineChart", "", "stacked", true},
    {67, "lineChart", "", "percentStacked", true},
    {69, "pieChart", "", "", false, true},
    {70, "pie3DChart", "", "", false, true},
    {76, "areaChart", "", "stacked"},
    {77, "areaChart", "", "percentStacked"},
    {78, "area3DChart", "", "stacked"},
    {79, "area3DChart", "", "percentStacked"},
};

} // namespace

const ChartTypeShape* chartTypeShape(std::int32_t code) {
    const auto found = std::ranges::find(kChartTypes, code, &ChartTypeShape::code);
    return found == std::end(kChartTypes) ? nullptr : &*found;
}

const ChartTypeShape* chartTypeMatching(std::string_view plot, std::string_view barDir,
                                        std::string_view grouping, bool markers, bool exploded) {
    // All five fields must be equal. A line plot with grouping "standard" and no markers, for
    // example, matches no row and returns null.
    const auto found = std::ranges::find_if(kChartTypes, [&](const ChartTypeShape& type) {
        return type.plot == plot && type.barDir == barDir && type.grouping == grouping &&
               type.markers == markers && type.exploded == exploded;
    });
    return found == std::end(kChartTypes) ? nullptr : &*found;
}

} // namespace office::chart
