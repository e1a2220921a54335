#pragma once

// An in-memory presentation server that implements every interface of the presentation object
// model and records each call in a CallLog. Tests build the documents as plain data, hand the
// automation objects to the code under test, then look at the calls and at the data:
//
//     fakes::FakePowerPoint ppt;
//     auto& deck = ppt.addPresentation(u"Deck.pptx");
//     auto& slide = deck.addSlide(256, u"Slide1");
//     slide.addShape({.name = u"Title 1", .type = PowerPoint::msoPlaceholder, .id = 2,
//                     .top = 20, .text = u"Hello"});
//     ppt.failOn("Shape[Title 1].Top", "The shape is gone");
//     app.ConnectPresentation(ppt.automationObject(deck));
//
// Lookups that find nothing raise automation::EOleException naming what was looked up.

#include "CallLog.h"

#include "powerpoint/PowerPoint2003.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fakes {

struct FakeShape {
    std::u16string name{};
    PowerPoint::MsoShapeType type = PowerPoint::msoAutoShape;
    int32_t id = 0;
    float left = 0;
    float top = 0;
    float width = 100;
    float height = 50;
    // The text of its text frame; without a value the shape's kind decides whether it has an
    // (empty) text frame: AutoShapes, callouts, freeforms, placeholders and text boxes do.
    std::optional<std::u16string> text{};
    // Overrides whether the shape has a text frame (a picture placeholder has none).
    std::optional<bool> textFrame{};
    // What OLEFormat.ProgID reports; OLE objects (types 7 and 10) and shapes given one have an
    // OLE format.
    std::u16string progId{};
    // Stands for the shape's formatting: PickUp remembers it, Apply copies it onto the target.
    std::u16string format{};
    // What OLEFormat.Object returns.
    automation::DispatchRef oleObject{};

    bool hasTextFrame() const;
    bool hasOleFormat() const;
};

struct FakeSlide {
    int32_t id = 0;
    std::u16string name;
    std::vector<std::shared_ptr<FakeShape>> shapes;
    bool followMasterBackground = true;
    // The picture file its background was filled with; empty while it has none.
    std::u16string backgroundPicture{};

    FakeShape& addShape(FakeShape shape);
    // The first shape of that name, or null.
    FakeShape* findShape(std::u16string_view shapeName) const;
};

struct FakePresentation {
    std::u16string name;
    // The folder of its file; empty while it was never saved.
    std::u16string folder{};
    // What Presentation.Saved reports; the fake's edits leave it alone, so a test that stands
    // for a change sets it false. Save and SaveAs set it true.
    bool saved = true;
    std::vector<std::shared_ptr<FakeSlide>> slides;
    // Every document window shows the same slide in the same view with the same selection.
    int32_t windowCount = 1;
    PowerPoint::PpViewType viewType = PowerPoint::ppViewNormal;
    // The slide the document windows show; 0 when they show none. The first slide added is
    // shown.
    int32_t shownSlideId = 0;
    bool slideShowRunning = false;
    int32_t slideShowSlideId = 0;
    PowerPoint::PpSelectionType selectionType = PowerPoint::ppSelectionNone;
    std::vector<std::shared_ptr<FakeShape>> selectedShapes;

    FakeSlide& addSlide(int32_t slideId, std::u16string slideName);
    // Puts a new slide at the 0-based `position`.
    FakeSlide& insertSlide(std::size_t position, int32_t slideId, std::u16string slideName);
    // The slide with that id, or null.
    FakeSlide* findSlide(int32_t slideId) const;
    // The slide's 1-based position, or 0 when the presentation does not hold it.
    int32_t positionOf(const FakeSlide& slide) const;

    // Selects shapes of a slide by name, in that order (selection type shapes), or puts the
    // text cursor into one shape (selection type text). Unknown names are a mistake in the test
    // and raise std::logic_error.
    void selectShapes(int32_t slideId, std::initializer_list<std::u16string_view> shapeNames);
    void selectText(int32_t slideId, std::u16string_view shapeName);
};

struct FakeCommandBar {
    std::u16string name;
    bool visible = false;
};

// Everything the fake server holds; shared by the automation objects it hands out.
struct FakeServer {
    CallLog log;
    std::vector<std::shared_ptr<FakePresentation>> presentations;
    std::vector<FakeCommandBar> commandBars{
        {u"Menu Bar", false}, {u"Standard", true}, {u"Formatting", true}};
    // The formatting picked up last, until the next pick-up.
    std::optional<std::u16string> pickedUpFormat;
    // Makes the object behind a new OLE shape from its class name; without it the object is a
    // plain automation object.
    std::function<automation::DispatchRef(const std::u16string& className)> makeOleObject;
};

class FakePowerPoint {
public:
    FakePowerPoint();

    FakePresentation& addPresentation(std::u16string presentationName);

    PowerPoint::ApplicationRef application() const;
    // The automation object of one of this server's presentations.
    PowerPoint::PresentationRef automationObject(const FakePresentation& presentation) const;

    FakeServer& server() { return *server_; }
    CallLog& log() { return server_->log; }
    void failOn(std::string member, std::string message, int occurrence = 0) {
        server_->log.failOn(std::move(member), std::move(message), occurrence);
    }
    const FakeCommandBar* findCommandBar(std::u16string_view barName) const;

private:
    std::shared_ptr<FakeServer> server_;
};

} // namespace fakes
