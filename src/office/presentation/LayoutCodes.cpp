/*
 * Maps the suite's numeric slide layout codes to layout type names through a fixed table. It then
 * finds a layout of that type on a master by scanning the master's layouts in list order. Only the
 * text layout code has fallbacks; any other code needs an exact type match or fails with a
 * PresentationError that names the master.
 */
#include "office/presentation/LayoutCodes.h"

#include "office/opc/Package.h"
#include "office/presentation/PresentationError.h"

#include <optional>
#include <string>

namespace office {
namespace {

struct LayoutCode {
    int code;
    std::string_view type;
};

// There is no entry for 32, so that code fails in layoutTypeForCode like any code outside the
// table.
constexpr LayoutCode kLayoutCodes[] = {
    {1, "title"},           {2, "tx"},
    {3, "twoColTx"},        {4, "tbl"},
    {5, "txAndChart"},      {6, "chartAndTx"},
    {7, "orgChart"},        {8, "chart"},
    {9, "txAndClipArt"},    {10, "clipArtAndTx"},
    {11, "titleOnly"},      {12, "blank"},
    {13, "txAndObj"},       {14, "objAndTx"},
    {15, "objOnly"},        {16, "obj"},
    {17, "txAndMedia"},     {18, "mediaAndTx"},
    {19, "objOverTx"},      {20, "txOverObj"},
    {21, "txAndTwoObj"},    {22, "twoObjAndTx"},
    {23, "twoObjOverTx"},   {24, "fourObj"},
    {25, "vertTx"},         {26, "clipArtAndVertTx"},
    {27, "vertTitleAndTx"}, {28, "vertTitleAndTxOverChart"},
    {29, "twoObj"},         {30, "objAndTwoObj"},
    {31, "twoObjAndObj"},   {33, "secHead"},
    {34, "twoTxTwoObj"},    {35, "objTx"},
    {36, "picTx"},
};

constexpr int kTextLayoutCode = 2;

// Returns the first layout, in p:sldLayoutIdLst order, that `accepts` approves. `type` is passed
// through, and predicates that do not need it ignore it.
std::optional<SlideLayout> firstLayout(const SlideMaster& master,
                                       bool (*accepts)(const SlideLayout&, std::string_view),
                                       std::string_view type) {
    for (const SlideLayout& layout : master.layouts()) {
        if (accepts(layout, type))
            return layout;
    }
    return std::nullopt;
}

bool hasType(const SlideLayout& layout, std::string_view type) {
    return layout.type() == type;
}

// Accepts any layout, whatever its declared type, that has a title placeholder and either a body
// or an obj placeholder.
bool hasTitleAndBody(const SlideLayout& layout, std::string_view) {
    return layout.hasPlaceholder("title") &&
           (layout.hasPlaceholder("body") || layout.hasPlaceholder("obj"));
}

} // namespace

std::string_view layoutTypeForCode(int layoutCode) {
    for (const LayoutCode& entry : kLayoutCodes) {
        if (entry.code == layoutCode)
            return entry.type;
    }
    throw PresentationError("Slide layout " + std::to_string(layoutCode) + " is not supported");
}

SlideLayout layoutForCode(const SlideMaster& master, int layoutCode) {
    const std::string_view type = layoutTypeForCode(layoutCode);
    std::optional<SlideLayout> layout = firstLayout(master, hasType, type);
    // For code 2 the search tries an exact "tx" layout, then the first "obj" layout, then any
    // layout with a title and a body. For example, a master whose only layouts are "title" and a
    // custom one with title and body placeholders gives the custom one.
    if (!layout && layoutCode == kTextLayoutCode) {
        layout = firstLayout(master, hasType, "obj");
        if (!layout)
            layout = firstLayout(master, hasTitleAndBody, {});
    }
    if (!layout)
        throw PresentationError("The slide master " + master.part().name() +
                                " has no layout of type \"" + std::string(type) +
                                "\" for slide layout " + std::to_string(layoutCode));
    return *layout;
}

} // namespace office
