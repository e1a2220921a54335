#pragma once

// The tool's chart object: attached to one Graph chart at a time, it fills the chart's datasheet
// from the clipboard, clears it and reads and writes its title. Only the chart attached last has
// its chart program told to quit, when the object goes.

#include "import/Graph2003.h"
#include "model/w_Classes.h"

#include <memory>
#include <string>

class TGraph : public TComponent {
public:
    using TComponent::TComponent;

    virtual void ClearData() = 0;
    virtual void PasteData() = 0;

protected:
    virtual void Disconnect() = 0;
};

class TGraph2003 : public TGraph {
public:
    TGraph2003() = default;
    // Disconnects.
    ~TGraph2003() override;
    TGraph2003(const TGraph2003&) = delete;
    TGraph2003& operator=(const TGraph2003&) = delete;

    // Lets go of the chart before and takes `Chart`, its application and its datasheet.
    void AttachChart(const Graph::ChartRef& Chart);
    // Pastes the clipboard's table into the datasheet's cells and has the chart redrawn.
    void PasteData() override;
    void ClearData() override;
    // Empty for a chart without a title, whose title object is then not asked for.
    std::u16string GetChartTitle();
    // Switches the title on, even for an empty text.
    void SetChartTitle(const std::u16string& Title);

protected:
    // Tells the application of the chart attached last to quit; nothing when none was attached.
    void Disconnect() override;

private:
    // Raises, calling nothing, while no chart is attached.
    void CheckAttached(const char* Operation) const;

    std::shared_ptr<Graph::Application> GraphApp;
    Graph::ChartRef GraphChart;
    std::shared_ptr<Graph::DataSheet> GraphData;
};
