#pragma once

// The workbook a chart part embeds: its datasheet as the first worksheet of an .xlsx, so that
// the office suites and LibreOffice can edit the chart's data.

#include "office/chart/DataSheet.h"

#include <string>

namespace office::chart {

inline constexpr const char* kWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The .xlsx bytes of a workbook holding `sheet` in "Sheet1" from A1, numbers as numbers and
// text as inline strings.
std::string embeddedWorkbook(const DataSheet& sheet);

} // namespace office::chart
