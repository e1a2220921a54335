#pragma once

// A recording fake of Graph charts. Every call is logged as the object, its number and the
// member: "Chart[1].Application", "Application[1].DataSheet", "Cells[1].Paste(missing)",
// "Chart[2].HasTitle = -1", "ChartTitle[1].Text = \"Sales\"". The objects of one chart share
// its number.

#include "CallLog.h"
#include "import/Graph2003.h"

#include <memory>
#include <string>

namespace fakes {

struct FakeChartState {
    bool hasTitle = false;
    std::u16string title;
};

std::shared_ptr<Graph::Chart> makeFakeChart(CallLog& log, int number,
                                            std::shared_ptr<FakeChartState> state = nullptr);

} // namespace fakes
