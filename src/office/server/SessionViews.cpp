// The session's document window with its view and selection, and its slide show.

#include "office/server/PresentationSession.h"

#include "office/server/ServerErrors.h"

#include <algorithm>
#include <utility>

namespace office::server {

using namespace PowerPoint;

const PresentationSession::Window& PresentationSession::window() const {
    // document() is called only for its check, so after close the closed error takes precedence
    // over a missing window.
    document();
    if (!window_)
        throw SessionError("The presentation has no document window");
    return *window_;
}

PresentationSession::Window& PresentationSession::window() {
    // The non-const overload reuses the const checks; casting away const is sound because the
    // result refers to the non-const window_.
    return const_cast<Window&>(std::as_const(*this).window());
}

const PresentationSession::Show& PresentationSession::show() const {
    // As with window(), a closed presentation raises before a missing show is reported.
    document();
    if (!show_)
        throw SessionError("No slide show is running");
    return *show_;
}

PresentationSession::Show& PresentationSession::show() {
    return const_cast<Show&>(std::as_const(*this).show());
}

std::uint32_t PresentationSession::slideIdAt(std::size_t position) const {
    PresentationDocument& doc = document();
    // Positions are 0-based but the message counts from 1: position 3 of 3 slides reads "There is
    // no slide 4: the presentation has 3 slides".
    if (position >= doc.slideCount())
        throw SessionError("There is no slide " + std::to_string(position + 1) +
                           ": the presentation has " + std::to_string(doc.slideCount()) +
                           " slides");
    return doc.slide(position).id();
}

std::uint32_t PresentationSession::firstSlideId() const {
    // An empty presentation gives 0, the id the views use for no slide.
    return document().slideCount() == 0 ? 0 : slideIdAt(0);
}

void PresentationSession::openWindow() {
    if (!window_)
        openWindowOn(firstSlideId());
}

void PresentationSession::openWindowOn(std::uint32_t slideId) {
    // Every opening starts afresh, in the normal view with an empty selection; the generation bump
    // lets objects made for an earlier window tell that it is gone.
    window_ = Window{.viewType = ppViewNormal,
                     .slideId = slideId,
                     .selectionType = ppSelectionNone,
                     .selection = {}};
    ++windowGeneration_;
    notify(Change::View);
}

PpViewType PresentationSession::viewType() const {
    return window().viewType;
}

void PresentationSession::setViewType(PpViewType viewType) {
    // The value is checked before window(), so an unavailable type raises even when there is no
    // window.
    if (viewType != ppViewNormal && viewType != ppViewSlideSorter)
        throw SessionError("The view type " + std::to_string(viewType) +
                           " is not available; the views are normal (9) and slide sorter (7)");
    Window& shown = window();
    // Asking for the current view again changes nothing and keeps the selection.
    if (shown.viewType == viewType)
        return;
    shown.viewType = viewType;
    // View is announced first; clearSelection then announces Selection only if something was
    // selected.
    notify(Change::View);
    clearSelection();
}

std::optional<Slide> PresentationSession::windowSlide() const {
    const Window& shown = window();
    // In the slide sorter view this reports none even though slideId still names a slide.
    if (shown.viewType != ppViewNormal || shown.slideId == 0)
        return std::nullopt;
    return slide(shown.slideId);
}

void PresentationSession::goToSlide(std::size_t position) {
    Window& shown = window();
    // slideIdAt raises for a position out of range before anything changes. Going to the slide
    // already shown still announces View and clears the selection.
    shown.slideId = slideIdAt(position);
    notify(Change::View);
    clearSelection();
}

PpSelectionType PresentationSession::selectionType() const {
    // This reads window_ directly instead of through window(), so it answers ppSelectionNone
    // without a window or after close rather than raising.
    return window_ ? window_->selectionType : ppSelectionNone;
}

const std::vector<ShapeIdentityRef>& PresentationSession::selectedShapes() const {
    // The function-local static provides a reference that outlives the call when there is no
    // window.
    static const std::vector<ShapeIdentityRef> none;
    return window_ ? window_->selection : none;
}

void PresentationSession::requireOnShownSlide(const ShapeIdentity& identity) const {
    // shape() runs first, so a deleted shape reports that error rather than a problem with the
    // view.
    const Shape target = shape(identity);
    if (window().viewType != ppViewNormal)
        throw SessionError("Shapes can be selected only in the normal view");
    if (identity.slideId != window().slideId)
        throw SessionError("The shape \"" + target.name() +
                           "\" is not on the slide the window shows; go to its slide first");
}

void PresentationSession::setSelection(PpSelectionType type, std::vector<ShapeIdentityRef> shapes) {
    Window& shown = window();
    // The same type with the same identities in the same order changes nothing and announces
    // nothing.
    if (shown.selectionType == type && shown.selection == shapes)
        return;
    shown.selectionType = type;
    shown.selection = std::move(shapes);
    notify(Change::Selection);
}

void PresentationSession::selectShape(const ShapeIdentityRef& identity, bool replace) {
    requireOnShownSlide(*identity);
    std::vector<ShapeIdentityRef> shapes;
    // The old selection is kept only if it is a shape selection; a text or slides selection is
    // replaced.
    if (!replace && selectionType() == ppSelectionShapes)
        shapes = window().selection;
    // A shape already selected is not added twice and keeps its place in the order.
    if (std::find(shapes.begin(), shapes.end(), identity) == shapes.end())
        shapes.push_back(identity);
    setSelection(ppSelectionShapes, std::move(shapes));
}

void PresentationSession::selectText(const ShapeIdentityRef& identity) {
    requireOnShownSlide(*identity);
    const Shape target = shape(*identity);
    if (!hasTextFrame(target))
        throw SessionError("The shape \"" + target.name() + "\" does not have a text frame");
    setSelection(ppSelectionText, {identity});
}

void PresentationSession::selectSlides() {
    // Only the window's slide id decides, so in the slide sorter view a presentation with slides
    // still passes.
    if (window().slideId == 0)
        throw SessionError("The presentation has no slides to select");
    setSelection(ppSelectionSlides, {});
}

void PresentationSession::clearSelection() {
    setSelection(ppSelectionNone, {});
}

void PresentationSession::dropFromSelection(const ShapeIdentity& identity) {
    if (!window_)
        return;
    std::vector<ShapeIdentityRef> shapes = window_->selection;
    // Items are matched by address, because the caller holds only the identity itself.
    std::erase_if(shapes,
                  [&identity](const ShapeIdentityRef& item) { return item.get() == &identity; });
    // If nothing was removed, there is no change and no announcement.
    if (shapes.size() == window_->selection.size())
        return;
    // When the last shape goes, the selection falls to none; otherwise the type is kept.
    setSelection(shapes.empty() ? ppSelectionNone : window_->selectionType, std::move(shapes));
}

void PresentationSession::startSlideShow(std::size_t position) {
    // Any running show is replaced. With no slides the show starts on 0 and the position goes
    // unchecked.
    const std::uint32_t slideId = document().slideCount() == 0 ? 0 : slideIdAt(position);
    show_ = Show{slideId};
    ++showGeneration_;
    notify(Change::View);
}

std::optional<Slide> PresentationSession::slideShowSlide() const {
    const std::uint32_t slideId = show().slideId;
    if (slideId == 0)
        return std::nullopt;
    return slide(slideId);
}

void PresentationSession::slideShowGoTo(std::size_t position) {
    Show& running = show();
    running.slideId = slideIdAt(position);
    notify(Change::View);
}

void PresentationSession::endSlideShow() {
    // The last shown slide is read before the show is dropped.
    const std::uint32_t lastShown = show().slideId;
    show_.reset();
    // With a window, only View is announced. Without one, a window opens on the last shown slide,
    // or on the first slide when the show showed none, and openWindowOn announces View.
    if (window_)
        notify(Change::View);
    else
        openWindowOn(lastShown != 0 ? lastShown : firstSlideId());
}

} // namespace office::server
