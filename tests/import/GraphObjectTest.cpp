// The chart object against a recording fake of Graph: what it calls when attached, pasting,
// clearing, reading and writing the title, and when it goes.

#include "fakes/FakeGraph.h"
#include "import/w_GraphObject.h"

#include <gtest/gtest.h>

using Calls = std::vector<std::string>;

// Checks TGraph2003 through a fake chart that records each call in a CallLog, labelled with the
// number given to makeFakeChart. Attaching caches the chart's application and datasheet. PasteData
// uses the cached datasheet and then updates, while ClearData fetches both again from the chart.
// Destroying the object tells the application of the last attached chart to quit. With no chart
// attached, every operation throws before anything is called.
TEST(GraphObject, AttachingTakesTheChartsApplicationAndDatasheet) {
    fakes::CallLog log;
    {
        TGraph2003 graph;
        graph.AttachChart(fakes::makeFakeChart(log, 1));
        EXPECT_EQ(log.calls(), (Calls{"Chart[1].Application", "Application[1].DataSheet"}));
        log.clear();
        graph.PasteData();
        EXPECT_EQ(log.calls(), (Calls{"DataSheet[1].Cells", "Cells[1].Paste(missing)",
                                      "Application[1].Update"}));
        log.clear();
        graph.ClearData();
        EXPECT_EQ(log.calls(), (Calls{"Chart[1].Application", "Application[1].DataSheet",
                                      "DataSheet[1].Cells", "Cells[1].Delete(missing)"}));
        log.clear();
    }
    EXPECT_EQ(log.calls(), (Calls{"Application[1].Quit"}));
}

TEST(GraphObject, OnlyTheChartAttachedLastIsToldToQuit) {
    fakes::CallLog log;
    {
        TGraph2003 graph;
        graph.AttachChart(fakes::makeFakeChart(log, 1));
        // Attaching a second chart replaces the first, whose application is never told to quit.
        graph.AttachChart(fakes::makeFakeChart(log, 2));
        log.clear();
    }
    EXPECT_EQ(log.calls(), (Calls{"Application[2].Quit"}));
}

TEST(GraphObject, WithoutAChartItCallsNothingAndRefusesToWork) {
    fakes::CallLog log;
    {
        TGraph2003 graph;
        EXPECT_THROW(graph.PasteData(), std::runtime_error);
        EXPECT_THROW(graph.ClearData(), std::runtime_error);
        EXPECT_THROW(graph.GetChartTitle(), std::runtime_error);
        EXPECT_THROW(graph.SetChartTitle(u"x"), std::runtime_error);
    }
    EXPECT_TRUE(log.calls().empty());
}

TEST(GraphObject, TheTitleIsReadOnlyWhenShownAndAlwaysShownWhenWritten) {
    fakes::CallLog log;
    auto state = std::make_shared<fakes::FakeChartState>();
    TGraph2003 graph;
    graph.AttachChart(fakes::makeFakeChart(log, 1, state));
    log.clear();
    // With no title shown, the text reads as empty and the title object is never fetched.
    EXPECT_EQ(graph.GetChartTitle(), u"");
    EXPECT_EQ(log.calls(), (Calls{"Chart[1].HasTitle"})) << "no title object asked for";

    log.clear();
    // Writing turns the title on before setting its text, even when the text is empty.
    graph.SetChartTitle(u"");
    EXPECT_EQ(log.calls(), (Calls{"Chart[1].HasTitle = -1", "Chart[1].ChartTitle",
                                  "ChartTitle[1].Text = \"\""}));
    EXPECT_TRUE(state->hasTitle);

    graph.SetChartTitle(u"Sales");
    log.clear();
    EXPECT_EQ(graph.GetChartTitle(), u"Sales");
    EXPECT_EQ(log.calls(),
              (Calls{"Chart[1].HasTitle", "Chart[1].ChartTitle", "ChartTitle[1].Text"}));
}

TEST(GraphObject, FailuresOfTheChartProgramPassUnchanged) {
    fakes::CallLog log;
    TGraph2003 graph;
    graph.AttachChart(fakes::makeFakeChart(log, 1));
    log.failOn("Cells[1].Paste", "Graph is busy");
    try {
        graph.PasteData();
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Graph is busy");
    }
    // The exception leaves PasteData before its update, so Update is never reached.
    EXPECT_EQ(log.count("Application[1].Update"), 0);
}
