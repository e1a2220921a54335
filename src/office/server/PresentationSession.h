#pragma once

// One presentation open on the server: its document, the document window that shows it with
// the window's view and selection, and its slide show. The automation objects and the host's
// views both work on it; every change of what they show is announced to one observer.
//
// Shapes are known by a ShapeIdentity that the session hands out once per shape element and
// marks as deleted when the shape goes, so an object that outlives its shape fails clearly
// instead of reaching freed memory. Slides are known by their slide id.

#include "automation/Dispatch.h"
#include "office/presentation/PresentationDocument.h"
#include "powerpoint/PowerPoint2003.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace office {
class OleObjectRegistry;
class ShapeFormat;
} // namespace office

namespace office::server {

// What changed in a session.
enum class Change {
    View,      // a document window opened, changed its view or the slide it shows; a slide
               // show started, went to another slide or ended
    Selection, // the selection of the document window
    Slides,    // slides were added or deleted
    Shapes,    // shapes of one slide were added, deleted or reformatted
    Closed,    // the presentation was closed
    Saved,     // the presentation was saved, or changed for the first time since it was opened
               // or last saved
};

// Told what changed; `slideId` names the slide for Change::Shapes and is 0 otherwise.
using ChangeObserver = std::function<void(Change what, std::uint32_t slideId)>;

// How a presentation opens: for editing, in a document window with the normal view, or as the
// browser-hosted document does, straight into a slide show with no document window.
enum class OpenMode { Editing, SlideShow };

struct ShapeIdentity {
    std::uint32_t slideId = 0;
    pugi::xml_node element;
    bool deleted = false;
    // What OLEFormat.Object hands out for this shape, made on first request.
    automation::DispatchRef embeddedObject;
};

using ShapeIdentityRef = std::shared_ptr<ShapeIdentity>;

// True for the shapes that have a text frame, as the office suite sees them: every p:sp, with
// text or without; pictures, frames, groups and connectors have none.
bool hasTextFrame(const Shape& shape);

class PresentationSession {
public:
    PresentationSession(std::unique_ptr<PresentationDocument> document, std::u16string name,
                        OpenMode mode);
    ~PresentationSession();
    PresentationSession(const PresentationSession&) = delete;
    PresentationSession& operator=(const PresentationSession&) = delete;

    void setObserver(ChangeObserver observer) { observer_ = std::move(observer); }

    // --- The document ---------------------------------------------------------------------

    bool isOpen() const { return document_ != nullptr; }
    // Raises "The presentation has been closed" after close().
    PresentationDocument& document() const;
    // Drops the document and every window and show; objects that refer to it fail from now on.
    void close();

    // The file name without its folder ("Deck.pptx"), or "PresentationN" for a new one.
    const std::u16string& name() const { return name_; }
    // The file it was opened from or last saved to; empty for a new presentation never saved.
    std::filesystem::path file() const;
    // False from the first change of slides or shapes until the presentation is saved.
    bool saved() const { return saved_; }
    // Changes with every edit of slides or shapes, so that a list of shapes read before can tell
    // it may be stale.
    std::uint64_t editCount() const { return editCount_; }
    // Writes the presentation to its own file; raises for one that has none yet.
    void save();
    // Writes the presentation to `file` and works on that file from then on. On failure the
    // presentation stays with its old file and name, and the old content of `file` stays.
    void saveAs(const std::filesystem::path& file);

    // --- Slides and shapes ----------------------------------------------------------------

    // The slide with that id; raises "The slide no longer exists" when there is none.
    Slide slide(std::uint32_t slideId) const;
    // The identity of a shape of `slide`, the same object for the same element.
    ShapeIdentityRef identityOf(const Slide& slide, const Shape& shape);
    // The shape an identity stands for; raises "The shape no longer exists" once it was deleted,
    // "The slide no longer exists" once its slide was.
    Shape shape(const ShapeIdentity& identity) const;

    // Inserts a slide at a 0-based position (slideCount() appends) on a layout code.
    Slide addSlide(std::size_t position, int layoutCode);
    ShapeIdentityRef addPicture(std::uint32_t slideId, const std::filesystem::path& file,
                                const PointRect& box);
    // The slide's own background becomes the picture file; the slide must not follow its
    // master's background.
    void setBackgroundPicture(std::uint32_t slideId, const std::filesystem::path& file);
    void setFollowsMasterBackground(std::uint32_t slideId, bool follows);
    ShapeIdentityRef addOleObject(std::uint32_t slideId, const OleObjectRegistry& registry,
                                  const std::string& className, const PointRect& box);
    void applyFormat(const ShapeIdentity& target, const ShapeFormat& format);
    // Announces a change that the server of an embedded object made to its shape on the slide.
    void embeddedObjectChanged(std::uint32_t slideId) { notify(Change::Shapes, slideId); }
    // Deletes the shape and takes it out of the selection.
    void deleteShape(const ShapeIdentityRef& identity);
    // Deletes the slide with its shapes. The window and a running show that showed it move on to
    // the next slide, to the previous one when it was the last, to none when no slide is left; a
    // window that moves loses its selection.
    void deleteSlide(std::uint32_t slideId);

    // --- The document window --------------------------------------------------------------

    // The number of document windows: 0 or 1.
    int windowCount() const { return window_ ? 1 : 0; }
    // Changes each time a document window opens, so that objects of a window closed meanwhile
    // can tell.
    std::uint64_t windowGeneration() const { return windowGeneration_; }
    // Opens the document window, in the normal view on the first slide, unless one is open.
    void openWindow();
    PowerPoint::PpViewType viewType() const;
    // Switches the window to the normal (9) or the slide sorter (7) view.
    void setViewType(PowerPoint::PpViewType viewType);
    // The slide the window shows: none in the slide sorter view, which shows no single slide.
    std::optional<Slide> windowSlide() const;
    // Shows the slide at a 0-based position in the window and clears the selection.
    void goToSlide(std::size_t position);

    PowerPoint::PpSelectionType selectionType() const;
    // The shapes selected, in the order they were selected.
    const std::vector<ShapeIdentityRef>& selectedShapes() const;
    // Selects a shape of the slide shown in the normal view: alone when `replace`, else in
    // addition to the shapes selected.
    void selectShape(const ShapeIdentityRef& identity, bool replace);
    // Puts the text cursor into a shape of the slide shown (selection type text).
    void selectText(const ShapeIdentityRef& identity);
    // Selects the slide shown as a slide (selection type slides).
    void selectSlides();
    void clearSelection();

    // --- The slide show -------------------------------------------------------------------

    bool slideShowRunning() const { return show_.has_value(); }
    // Changes each time a slide show starts.
    std::uint64_t slideShowGeneration() const { return showGeneration_; }
    // Starts a slide show on the slide at a 0-based position, ending one that runs.
    void startSlideShow(std::size_t position);
    // The slide the show shows; none when the presentation has no slides.
    std::optional<Slide> slideShowSlide() const;
    void slideShowGoTo(std::size_t position);
    // Ends the show. Without a document window one opens on the slide the show showed last.
    void endSlideShow();

private:
    struct Window {
        PowerPoint::PpViewType viewType = PowerPoint::ppViewNormal;
        // 0 when the presentation has no slides.
        std::uint32_t slideId = 0;
        PowerPoint::PpSelectionType selectionType = PowerPoint::ppSelectionNone;
        std::vector<ShapeIdentityRef> selection;
    };
    struct Show {
        std::uint32_t slideId = 0;
    };

    // Tells the observer, and marks the presentation changed when slides or shapes changed.
    void notify(Change what, std::uint32_t slideId = 0);
    void markSaved();
    Window& window();
    const Window& window() const;
    Show& show();
    const Show& show() const;
    std::uint32_t slideIdAt(std::size_t position) const;
    std::uint32_t firstSlideId() const;
    // The shape of `identity` on the slide the normal view shows; raises otherwise.
    void requireOnShownSlide(const ShapeIdentity& identity) const;
    void setSelection(PowerPoint::PpSelectionType type, std::vector<ShapeIdentityRef> shapes);
    void dropFromSelection(const ShapeIdentity& identity);
    // Marks the identities of a slide's shapes deleted and forgets them: their elements go with
    // the slide, and new elements may take their addresses.
    void forgetShapesOf(std::uint32_t slideId);
    // The slide a view moves to when `slide` goes; 0 when it is the only one.
    std::uint32_t successorOf(const Slide& slide) const;
    void openWindowOn(std::uint32_t slideId);

    std::unique_ptr<PresentationDocument> document_;
    std::u16string name_;
    std::unordered_map<const void*, ShapeIdentityRef> identities_;
    std::optional<Window> window_;
    std::optional<Show> show_;
    std::uint64_t windowGeneration_ = 0;
    std::uint64_t showGeneration_ = 0;
    bool saved_ = true;
    std::uint64_t editCount_ = 0;
    ChangeObserver observer_;
};

} // namespace office::server
