#pragma once

// A Graph chart as the chart server keeps it: its type, its title and its datasheet, written as
// a chart part (c:chartSpace) whose series cache their names and values, so that any reader of
// the presentation draws it without the datasheet, and read back from such a part.

#include "office/chart/DataSheet.h"

#include <pugixml.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace office::chart {

// A chart type outside the offered ones, or a chart part that is no Graph chart of ours.
class ChartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::int32_t kDefaultChartType = 51; // clustered columns

struct ChartDocument {
    std::int32_t type = kDefaultChartType;
    bool hasTitle = false;
    std::string title;
    DataSheet data = defaultDataSheet();

    // Raises a ChartError naming the code when it is not one of the offered types.
    void setType(std::int32_t code);
};

// The chart part's XML. `workbookRelationship` is the id by which the part relates to the
// embedded workbook holding the data; empty writes no reference to one.
std::string chartSpaceXml(const ChartDocument& chart, const std::string& workbookRelationship);

// Reads a chart part written by `chartSpaceXml` (or one shaped alike); raises a ChartError when
// its plot is none of the offered types.
ChartDocument readChartSpace(pugi::xml_node chartSpace);

} // namespace office::chart
