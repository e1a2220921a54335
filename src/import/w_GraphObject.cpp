/*
 * Drives a Graph chart embedded in a slide through late-bound dispatch calls. AttachChart caches
 * the chart, its application and its datasheet, and PasteData, ClearData and the title accessors
 * work on those cached objects. Each of them starts with CheckAttached, which tests only
 * GraphChart, so they raise before any call while no chart is attached. The destructor asks the
 * cached application to quit and swallows any failure.
 */
#include "import/w_GraphObject.h"

#include <stdexcept>

namespace {

using automation::OleVariant;

// The three call helpers differ only in the dispatch flags they pass to Invoke.
OleVariant GetProperty(automation::IDispatchInvoke& Object, automation::DispId Member) {
    return Object.Invoke(Member, automation::DISPATCH_PROPERTYGET, {});
}

void PutProperty(automation::IDispatchInvoke& Object, automation::DispId Member,
                 const OleVariant& Value) {
    Object.Invoke(Member, automation::DISPATCH_PROPERTYPUT, {Value});
}

void CallMethod(automation::IDispatchInvoke& Object, automation::DispId Member,
                const std::vector<OleVariant>& Args = {}) {
    Object.Invoke(Member, automation::DISPATCH_METHOD, Args);
}

// Reads an object-valued property and casts its dispatch pointer to the requested interface.
template <class Interface>
std::shared_ptr<Interface> GetObject(automation::IDispatchInvoke& Object,
                                     automation::DispId Member) {
    return automation::QueryInterface<Interface>(GetProperty(Object, Member).toDispatch());
}

std::shared_ptr<Graph::Range> CellsOf(Graph::DataSheet& Data) {
    return GetObject<Graph::Range>(Data, Graph::DataSheetDispId::Cells);
}

std::shared_ptr<automation::IDispatchInvoke> TitleOf(Graph::Chart& Chart) {
    return GetObject<automation::IDispatchInvoke>(Chart, Graph::ChartDispId::ChartTitle);
}

} // namespace

TGraph2003::~TGraph2003() {
    // A chart program that cannot be told to quit is left as it is: nothing is there to report
    // the failure to while the object goes.
    try {
        Disconnect();
    } catch (const std::exception&) {
    }
}

void TGraph2003::AttachChart(const Graph::ChartRef& Chart) {
    // Both lookups run before any member is assigned, so if either one throws, the object keeps
    // its earlier chart, application and datasheet.
    auto Application = GetObject<Graph::Application>(*Chart, Graph::ChartDispId::Application);
    auto Data = GetObject<Graph::DataSheet>(*Application, Graph::ApplicationDispId::DataSheet);
    GraphChart = Chart;
    GraphApp = std::move(Application);
    GraphData = std::move(Data);
}

void TGraph2003::PasteData() {
    CheckAttached("PasteData");
    // Pastes into the datasheet's Cells range with the optional argument missing; Update
    // afterwards has the application refresh the chart from the pasted data.
    CallMethod(*CellsOf(*GraphData), Graph::RangeDispId::Paste, {OleVariant::missing()});
    CallMethod(*GraphApp, Graph::ApplicationDispId::Update);
}

void TGraph2003::ClearData() {
    CheckAttached("ClearData");
    // Fetches the application and datasheet again from the chart, instead of using the cached
    // GraphApp and GraphData.
    const auto Application =
        GetObject<Graph::Application>(*GraphChart, Graph::ChartDispId::Application);
    const auto Data =
        GetObject<Graph::DataSheet>(*Application, Graph::ApplicationDispId::DataSheet);
    CallMethod(*CellsOf(*Data), Graph::RangeDispId::Delete, {OleVariant::missing()});
}

std::u16string TGraph2003::GetChartTitle() {
    CheckAttached("ChartTitle");
    // HasTitle is checked first, so for a chart without a title the title object is never asked
    // for.
    if (!GetProperty(*GraphChart, Graph::ChartDispId::HasTitle).toBool())
        return {};
    return GetProperty(*TitleOf(*GraphChart), Graph::ChartTitleDispId::Text).toWideString();
}

void TGraph2003::SetChartTitle(const std::u16string& Title) {
    CheckAttached("ChartTitle");
    // -1 is the automation value for true. The title is switched on before its text is written
    // through the ChartTitle object.
    PutProperty(*GraphChart, Graph::ChartDispId::HasTitle, int32_t(-1));
    PutProperty(*TitleOf(*GraphChart), Graph::ChartTitleDispId::Text, Title);
}

void TGraph2003::Disconnect() {
    // GraphApp is not cleared here, so a second call asks the same application to quit again.
    if (GraphApp)
        CallMethod(*GraphApp, Graph::ApplicationDispId::Quit);
}

void TGraph2003::CheckAttached(const char* Operation) const {
    if (!GraphChart)
        throw std::runtime_error(std::string("The chart object cannot ") + Operation +
                                 ": no chart is attached to it");
}
