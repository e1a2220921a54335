// The session's document: opening and closing, saving, and the edits that go through it so
// that identities stay true and the observer hears of every change.

#include "office/server/PresentationSession.h"

#include "automation/WideStrings.h"
#include "office/presentation/OleObjects.h"
#include "office/presentation/ShapeFormat.h"
#include "office/server/ServerErrors.h"

#include <string_view>

namespace office::server {

namespace {

// Moves a view off a slide that goes; true when it showed that slide.
bool moveOff(std::uint32_t& shownSlideId, std::uint32_t goneSlideId, std::uint32_t successor) {
    // Only a view on the deleted slide moves; any other view keeps its slide and reports false, so
    // deleteSlide announces View only when something actually moved.
    if (shownSlideId != goneSlideId)
        return false;
    // The successor can be 0 when no slide is left, which leaves the view on no slide.
    shownSlideId = successor;
    return true;
}

} // namespace

bool hasTextFrame(const Shape& shape) {
    // Only the element's qualified tag name decides. The shape's text is not consulted, so an
    // empty p:sp still counts as having a frame.
    return std::string_view(shape.element().name()) == "p:sp";
}

PresentationSession::PresentationSession(std::unique_ptr<PresentationDocument> document,
                                         std::u16string name, OpenMode mode)
    : document_(std::move(document)), name_(std::move(name)) {
    // Either branch calls notify(Change::View) before setObserver can have run, so this first
    // announcement reaches no observer. A slide-show session opens with no document window, and
    // startSlideShow accepts an empty presentation by showing slide id 0.
    if (mode == OpenMode::SlideShow)
        startSlideShow(0);
    else
        openWindow();
}

PresentationSession::~PresentationSession() = default;

void PresentationSession::notify(Change what, std::uint32_t slideId) {
    // Every edit, through the object model or a view, ends in one of these announcements, so
    // this is the one place that knows the presentation now differs from its file.
    const bool edit = what == Change::Slides || what == Change::Shapes;
    // Only Slides and Shapes count as edits. View, Selection, Closed and Saved pass through
    // without touching editCount_ or saved_.
    if (edit)
        ++editCount_;
    // This is true only for the first edit since opening or the last save. For example, with
    // saved_ true a Shapes edit sets saved_ false and the observer hears Shapes and then Saved; a
    // second Shapes edit is heard only as Shapes.
    const bool firstChange = saved_ && edit;
    if (firstChange)
        saved_ = false;
    if (observer_)
        observer_(what, slideId);
    if (firstChange && observer_)
        observer_(Change::Saved, 0);
}

void PresentationSession::markSaved() {
    // The flag is set before notifying, so an observer that reads saved() during its Saved call
    // already sees true.
    saved_ = true;
    notify(Change::Saved);
}

PresentationDocument& PresentationSession::document() const {
    // A null document_ is the closed state; every member that goes through document() raises from
    // then on.
    if (!document_)
        throw SessionError("The presentation has been closed");
    return *document_;
}

void PresentationSession::close() {
    // A second close returns here and does not announce Closed again.
    if (!document_)
        return;
    // Identities are marked before the map lets go of them, because automation objects may still
    // hold shared references and must see them as deleted.
    for (auto& [element, identity] : identities_)
        identity->deleted = true;
    identities_.clear();
    window_.reset();
    show_.reset();
    // No View announcement is made for the window and show dropped here; the single Closed
    // announcement covers them, sent once isOpen() is already false.
    document_.reset();
    notify(Change::Closed);
}

std::filesystem::path PresentationSession::file() const {
    return document().path();
}

void PresentationSession::save() {
    // The path is read through document(), so a closed presentation raises that error before the
    // never-saved check.
    const std::filesystem::path target = file();
    if (target.empty())
        throw SessionError("The presentation \"" + automation::toAnsi(name_) +
                           "\" has never been saved; save it under a file name first");
    // If save throws, markSaved is skipped and saved() keeps its old value.
    document().save(target);
    markSaved();
}

void PresentationSession::saveAs(const std::filesystem::path& file) {
    if (file.empty() || !file.has_filename())
        throw SessionError("A file name is needed to save the presentation");
    // A relative name resolves against the current directory at the moment of saving.
    const std::filesystem::path target = std::filesystem::absolute(file);
    document().save(target);
    // name_ changes only after the save has returned, so a failed save keeps the old name; file()
    // reads the path from the document, not from here.
    name_ = target.filename().u16string();
    markSaved();
}

Slide PresentationSession::slide(std::uint32_t slideId) const {
    // The lookup is by id, not by position, so the answer stays right after slides before it are
    // added or deleted.
    if (std::optional<Slide> found = document().findSlideById(slideId))
        return *found;
    throw SessionError("The slide no longer exists");
}

ShapeIdentityRef PresentationSession::identityOf(const Slide& slide, const Shape& shape) {
    // The map is keyed by the address of the element's internal node. operator[] inserts an empty
    // reference on first sight, which is filled below, so every later call for the same element
    // returns the same shared identity. The slide id is recorded only when the identity is
    // created.
    ShapeIdentityRef& identity = identities_[shape.element().internal_object()];
    if (!identity)
        identity = std::make_shared<ShapeIdentity>(ShapeIdentity{.slideId = slide.id(),
                                                                 .element = shape.element(),
                                                                 .deleted = false,
                                                                 .embeddedObject = nullptr});
    return identity;
}

Shape PresentationSession::shape(const ShapeIdentity& identity) const {
    // After close, every identity reports its shape as gone, whatever slide it was on.
    if (!document_)
        throw SessionError("The shape no longer exists");
    // The message names the cause: if the recorded slide still exists the shape was deleted on its
    // own, otherwise the slide took it.
    if (identity.deleted)
        throw SessionError(document_->findSlideById(identity.slideId)
                               ? "The shape no longer exists"
                               : "The slide no longer exists");
    // A Shape is rebuilt on each call from the stored element and the slide's current part.
    return Shape(identity.element, &slide(identity.slideId).part());
}

Slide PresentationSession::addSlide(std::size_t position, int layoutCode) {
    const Slide added = document().addSlide(position, layoutCode);
    notify(Change::Slides);
    // A window that showed no slide, as in an empty presentation, moves onto the new slide and
    // announces View. A window already on a slide stays put, and a running show is not moved.
    if (window_ && window_->slideId == 0) {
        window_->slideId = added.id();
        notify(Change::View);
    }
    return added;
}

ShapeIdentityRef PresentationSession::addPicture(std::uint32_t slideId,
                                                 const std::filesystem::path& file,
                                                 const PointRect& box) {
    // slide() raises for a stale id before anything is added.
    Slide target = slide(slideId);
    const Shape added = target.addPicture(file, box);
    notify(Change::Shapes, slideId);
    // Registering the new element here means later lookups of this shape get this same identity.
    return identityOf(target, added);
}

void PresentationSession::setBackgroundPicture(std::uint32_t slideId,
                                               const std::filesystem::path& file) {
    Slide target = slide(slideId);
    // The check comes before any change, so a slide that follows its master is left untouched.
    if (target.followsMasterBackground())
        throw SessionError("The slide " + target.name() +
                           " follows the master's background: set FollowMasterBackground to "
                           "msoFalse before giving it a fill of its own");
    target.setBackgroundPicture(file);
    // Background changes are announced as Shapes, so they count as edits and can flip saved() to
    // false.
    notify(Change::Shapes, slideId);
}

void PresentationSession::setFollowsMasterBackground(std::uint32_t slideId, bool follows) {
    slide(slideId).setFollowsMasterBackground(follows);
    // The announcement is unconditional, so setting the current value again still counts as an
    // edit.
    notify(Change::Shapes, slideId);
}

ShapeIdentityRef PresentationSession::addOleObject(std::uint32_t slideId,
                                                   const OleObjectRegistry& registry,
                                                   const std::string& className,
                                                   const PointRect& box) {
    Slide target = slide(slideId);
    const Shape added = target.addOleObject(registry, className, box);
    notify(Change::Shapes, slideId);
    return identityOf(target, added);
}

void PresentationSession::applyFormat(const ShapeIdentity& target, const ShapeFormat& format) {
    // shape(target) raises for a deleted or stale identity before anything is applied; the
    // announcement uses the slide id the identity recorded.
    format.applyTo(shape(target), document().package());
    notify(Change::Shapes, target.slideId);
}

void PresentationSession::deleteShape(const ShapeIdentityRef& identity) {
    // The shape is resolved first, which raises for a stale identity, and only then removed.
    // Erasing the map entry by the element's address frees that key for a new element that may
    // reuse the address.
    const Shape doomed = shape(*identity);
    slide(identity->slideId).deleteShape(doomed);
    identity->deleted = true;
    identities_.erase(doomed.element().internal_object());
    // This announces Selection, and only when the shape was selected, before the Shapes
    // announcement below.
    dropFromSelection(*identity);
    notify(Change::Shapes, identity->slideId);
}

void PresentationSession::deleteSlide(std::uint32_t slideId) {
    const Slide doomed = slide(slideId);
    // The successor must be found while the doomed slide is still in the document and its index
    // holds.
    const std::uint32_t successor = successorOf(doomed);
    document().deleteSlide(doomed);
    forgetShapesOf(slideId);
    // Every view leaves the slide before anyone is told, so that no observer asks for it.
    const bool showMoved = show_ && moveOff(show_->slideId, slideId, successor);
    const bool windowMoved = window_ && moveOff(window_->slideId, slideId, successor);
    // This is computed before the selection is cleared. For example, a window on the deleted slide
    // with shapes selected gives windowMoved and selectionDropped both true, and the observer
    // hears Slides, View and then Selection.
    const bool selectionDropped =
        windowMoved && window_->selectionType != PowerPoint::ppSelectionNone;
    if (windowMoved) {
        window_->selectionType = PowerPoint::ppSelectionNone;
        // The selection is cleared directly rather than through setSelection, so there is no extra
        // announcement before Slides.
        window_->selection.clear();
    }
    notify(Change::Slides);
    if (showMoved || windowMoved)
        notify(Change::View);
    if (selectionDropped)
        notify(Change::Selection);
}

void PresentationSession::forgetShapesOf(std::uint32_t slideId) {
    // Every entry is visited; each match is marked deleted before removal so that holders of the
    // shared reference see it.
    std::erase_if(identities_, [slideId](const auto& entry) {
        ShapeIdentity& identity = *entry.second;
        if (identity.slideId != slideId)
            return false;
        identity.deleted = true;
        return true;
    });
}

std::uint32_t PresentationSession::successorOf(const Slide& slide) const {
    // Counts are taken before the deletion. With 3 slides, deleting index 1 gives the id at 2 and
    // deleting index 2 gives the id at 1; with a single slide, index 0 gives 0.
    const std::size_t position = slide.index();
    const std::size_t count = document().slideCount();
    if (position + 1 < count)
        return slideIdAt(position + 1);
    return position > 0 ? slideIdAt(position - 1) : 0;
}

} // namespace office::server
