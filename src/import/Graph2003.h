#pragma once

// The chart server's automation object model: the members the tool calls, as the office suite's
// Graph type library declares them. Every object is reached only through its dispatch
// interface, by the identifiers below; a chart's OLEFormat.Object is queried for `Chart`.
// Every member may raise automation::EOleException carrying the server's own text.

#include "automation/DispatchInvoke.h"

#include <cstdint>
#include <memory>

namespace Graph {

// The chart types (XlChartType) a chart takes.
constexpr std::int32_t xlColumnClustered = 51;

namespace ChartDispId {
constexpr automation::DispId HasTitle = 0x36;
constexpr automation::DispId ChartTitle = 0x51;
constexpr automation::DispId Application = 0x94;
constexpr automation::DispId ChartType = 0x578;
} // namespace ChartDispId

namespace ChartTitleDispId {
constexpr automation::DispId Text = 0x8A;
} // namespace ChartTitleDispId

namespace ApplicationDispId {
constexpr automation::DispId Quit = 0x12E;
constexpr automation::DispId Update = 0x2A8;
constexpr automation::DispId DataSheet = 0x44D;
} // namespace ApplicationDispId

namespace DataSheetDispId {
constexpr automation::DispId Cells = 0xEE;
} // namespace DataSheetDispId

namespace RangeDispId {
constexpr automation::DispId Delete = 0x75;
constexpr automation::DispId Paste = 0xD3;
} // namespace RangeDispId

// {000208FB-0000-0000-C000-000000000046}: the embedded chart.
class Chart : public virtual automation::IDispatchInvoke {};
// {000208EC-0000-0000-C000-000000000046}: the chart program behind a chart.
class Application : public virtual automation::IDispatchInvoke {};
// {00024726-0000-0000-C000-000000000046}: the chart's data table.
class DataSheet : public virtual automation::IDispatchInvoke {};
// Cells of the data table.
class Range : public virtual automation::IDispatchInvoke {};

using ChartRef = std::shared_ptr<Chart>;

} // namespace Graph
