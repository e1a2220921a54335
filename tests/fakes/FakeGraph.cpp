/*
 * Fakes a Graph chart as a tree of one class. makeFakeChart returns a "Chart" object, and asking
 * any object for Application, DataSheet, Cells or ChartTitle yields a new object of that kind with
 * the same number and the same FakeChartState. Names and ids pass through kMembers in both
 * directions: GetIDOfName turns a name into an id, and Invoke turns the id back into the name it
 * logs and answers on. Only HasTitle and Text keep state. Every other known member is logged and
 * returns an empty variant.
 */
#include "FakeGraph.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

#include <map>

namespace fakes {
namespace {

using automation::DispId;
using automation::OleVariant;

// Ids from several interfaces share one map, so they must differ. With a repeated key, the
// initializer list keeps only the first entry.
const std::map<DispId, const char*> kMembers = {
    {Graph::ChartDispId::HasTitle, "HasTitle"},
    {Graph::ChartDispId::ChartTitle, "ChartTitle"},
    {Graph::ChartDispId::Application, "Application"},
    {Graph::ChartDispId::ChartType, "ChartType"},
    {Graph::ChartTitleDispId::Text, "Text"},
    {Graph::ApplicationDispId::Quit, "Quit"},
    {Graph::ApplicationDispId::Update, "Update"},
    {Graph::ApplicationDispId::DataSheet, "DataSheet"},
    {Graph::DataSheetDispId::Cells, "Cells"},
    {Graph::RangeDispId::Delete, "Delete"},
    {Graph::RangeDispId::Paste, "Paste"},
};

// Strings are quoted and bools print as true or false. Any other non-missing value is printed
// through toInt.
std::string valueText(const OleVariant& value) {
    if (value.isMissing())
        return "missing";
    if (value.isString())
        return "\"" + automation::toAnsi(value.toWideString()) + "\"";
    if (value.type() == OleVariant::Type::Bool)
        return value.toBool() ? "true" : "false";
    return std::to_string(value.toInt());
}

// One object of a chart, answering every Graph interface; what it is shows in its name.
class FakeGraphObject final : public Graph::Chart,
                              public Graph::Application,
                              public Graph::DataSheet,
                              public Graph::Range {
public:
    FakeGraphObject(CallLog& log, std::string kind, int number,
                    std::shared_ptr<FakeChartState> state)
        : log_(log), kind_(std::move(kind)), number_(number), state_(std::move(state)) {}

    // Matching is exact and case-sensitive. Every object answers every name in the table, so even
    // a Chart resolves Paste.
    DispId GetIDOfName(const std::u16string& name) override {
        for (const auto& [id, member] : kMembers)
            if (automation::toWide(member) == name)
                return id;
        throw automation::EOleException("Unknown name.", automation::DISP_E_UNKNOWNNAME);
    }

    OleVariant Invoke(DispId member, int32_t flags, const std::vector<OleVariant>& args) override {
        const auto found = kMembers.find(member);
        if (found == kMembers.end())
            throw automation::EOleException("Member not found.", automation::DISP_E_MEMBERNOTFOUND);
        const std::string name = found->second;
        std::string call = kind_ + "[" + std::to_string(number_) + "]." + name;
        // A put logs "name = value" from the first argument, and args.at throws std::out_of_range
        // if there is none. A call without arguments logs the bare name.
        if (flags & automation::DISPATCH_PROPERTYPUT) {
            call += " = " + valueText(args.at(0));
        } else if (!args.empty()) {
            call += "(";
            for (std::size_t i = 0; i < args.size(); ++i)
                call += (i ? ", " : "") + valueText(args[i]);
            call += ")";
        }
        log_.record(call);
        return answer(name, flags, args);
    }

private:
    OleVariant answer(const std::string& member, int32_t flags,
                      const std::vector<OleVariant>& args) {
        const bool put = flags & automation::DISPATCH_PROPERTYPUT;
        if (member == "HasTitle") {
            if (put)
                state_->hasTitle = args.at(0).toBool();
            return state_->hasTitle;
        }
        if (member == "Text") {
            if (put)
                state_->title = args.at(0).toWideString();
            return state_->title;
        }
        // The member name becomes the child's kind, so after Chart.Application the next call logs
        // as "Application[number]...".
        for (const char* child : {"Application", "DataSheet", "Cells", "ChartTitle"})
            if (member == child)
                return automation::DispatchRef(
                    std::make_shared<FakeGraphObject>(log_, member, number_, state_));
        return {};
    }

    CallLog& log_;
    std::string kind_;
    int number_;
    std::shared_ptr<FakeChartState> state_;
};

} // namespace

std::shared_ptr<Graph::Chart> makeFakeChart(CallLog& log, int number,
                                            std::shared_ptr<FakeChartState> state) {
    // A null state is replaced by a fresh one, so the objects of one chart still share a single
    // state.
    if (!state)
        state = std::make_shared<FakeChartState>();
    return std::make_shared<FakeGraphObject>(log, "Chart", number, std::move(state));
}

} // namespace fakes
