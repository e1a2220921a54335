/*
 * Builds the in-memory documents of the fake server and hands out automation objects over them.
 * FakePowerPoint keeps one FakeServer behind a shared_ptr and passes that pointer to every
 * automation object it makes, so those objects and the test read and edit the same data.
 * Presentations, slides and shapes each sit behind their own shared_ptr, so a reference returned
 * here stays valid as more are added. The selection helpers look shapes up by name and store the
 * shape pointers the slide already holds, not copies.
 */
#include "FakePowerPoint.h"

#include "FakeObjects.h"

#include "automation/WideStrings.h"

#include <algorithm>
#include <stdexcept>

namespace fakes {

using namespace PowerPoint;

// An explicit textFrame value wins over everything else. Otherwise any given text, even an empty
// string, means a frame, and failing both the shape type decides.
bool FakeShape::hasTextFrame() const {
    if (textFrame)
        return *textFrame;
    if (text)
        return true;
    return type == msoAutoShape || type == msoCallout || type == msoFreeform ||
           type == msoPlaceholder || type == msoTextBox;
}

// A non-empty progId is enough on its own, so a test can give a shape of any type an OLE format.
bool FakeShape::hasOleFormat() const {
    return !progId.empty() || type == msoEmbeddedOLEObject || type == msoLinkedOLEObject;
}

// The shape is moved into its own heap object, so the returned reference survives later push_backs
// that reallocate the vector of pointers.
FakeShape& FakeSlide::addShape(FakeShape shape) {
    shapes.push_back(std::make_shared<FakeShape>(std::move(shape)));
    return *shapes.back();
}

// The raw pointer borrows from a shared_ptr; it stays valid only while some shared_ptr still owns
// the shape.
FakeShape* FakeSlide::findShape(std::u16string_view shapeName) const {
    auto found = std::find_if(shapes.begin(), shapes.end(),
                              [shapeName](const auto& shape) { return shape->name == shapeName; });
    return found == shapes.end() ? nullptr : found->get();
}

// Appending is insertSlide at the end, so it follows the same rule that the first slide added
// becomes the shown one.
FakeSlide& FakePresentation::addSlide(int32_t slideId, std::u16string slideName) {
    return insertSlide(slides.size(), slideId, std::move(slideName));
}

FakeSlide& FakePresentation::insertSlide(std::size_t position, int32_t slideId,
                                         std::u16string slideName) {
    auto slide = std::make_shared<FakeSlide>(FakeSlide{slideId, std::move(slideName), {}});
    // position must be at most slides.size(); the value is not checked here.
    slides.insert(slides.begin() + static_cast<std::ptrdiff_t>(position), slide);
    // This runs only when no slide is shown yet, so later inserts, even at position 0, leave the
    // shown slide alone.
    if (shownSlideId == 0)
        shownSlideId = slideId;
    return *slide;
}

// If two slides share an id, the first one in slide order is found.
FakeSlide* FakePresentation::findSlide(int32_t slideId) const {
    auto found = std::find_if(slides.begin(), slides.end(),
                              [slideId](const auto& slide) { return slide->id == slideId; });
    return found == slides.end() ? nullptr : found->get();
}

// Slides are matched by address, not by id, so a copy of a slide is not found. Example: the third
// slide sits at offset 2 and is reported as 3.
int32_t FakePresentation::positionOf(const FakeSlide& slide) const {
    auto found = std::find_if(slides.begin(), slides.end(),
                              [&slide](const auto& item) { return item.get() == &slide; });
    return found == slides.end() ? 0 : static_cast<int32_t>(found - slides.begin()) + 1;
}

namespace {

// Returns the slide's own shared_ptr so the selection shares the shape with the slide. A missing
// slide and a missing shape both end in the same logic_error, which names the shape and the slide
// id.
std::shared_ptr<FakeShape> shapeForSelection(const FakePresentation& presentation, int32_t slideId,
                                             std::u16string_view shapeName) {
    const FakeSlide* slide = presentation.findSlide(slideId);
    if (slide)
        for (const auto& shape : slide->shapes)
            if (shape->name == shapeName)
                return shape;
    throw std::logic_error("the fake has no shape " + automation::toAnsi(shapeName) + " on slide " +
                           std::to_string(slideId));
}

} // namespace

// Every name is resolved before anything is assigned, so one unknown name throws and leaves the
// old selection and its type untouched.
void FakePresentation::selectShapes(int32_t slideId,
                                    std::initializer_list<std::u16string_view> shapeNames) {
    std::vector<std::shared_ptr<FakeShape>> chosen;
    for (std::u16string_view shapeName : shapeNames)
        chosen.push_back(shapeForSelection(*this, slideId, shapeName));
    selectedShapes = std::move(chosen);
    selectionType = ppSelectionShapes;
}

// Replaces any earlier selection with this one shape, using the same lookup and the same error.
void FakePresentation::selectText(int32_t slideId, std::u16string_view shapeName) {
    selectedShapes = {shapeForSelection(*this, slideId, shapeName)};
    selectionType = ppSelectionText;
}

FakePowerPoint::FakePowerPoint() : server_(std::make_shared<FakeServer>()) {}

FakePresentation& FakePowerPoint::addPresentation(std::u16string presentationName) {
    auto presentation = std::make_shared<FakePresentation>();
    presentation->name = std::move(presentationName);
    server_->presentations.push_back(presentation);
    return *presentation;
}

ApplicationRef FakePowerPoint::application() const {
    return detail::makeApplication(server_);
}

// Matches by address, so the argument must be a reference returned by addPresentation of this same
// instance. A copy, or a presentation from another fake, throws logic_error.
PresentationRef FakePowerPoint::automationObject(const FakePresentation& presentation) const {
    for (const auto& item : server_->presentations)
        if (item.get() == &presentation)
            return detail::makePresentation(server_, item);
    throw std::logic_error("the presentation does not belong to this fake server");
}

// The pointer points into the commandBars vector and stays valid only until that vector changes.
const FakeCommandBar* FakePowerPoint::findCommandBar(std::u16string_view barName) const {
    for (const FakeCommandBar& bar : server_->commandBars)
        if (bar.name == barName)
            return &bar;
    return nullptr;
}

} // namespace fakes
