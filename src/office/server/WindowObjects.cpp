// The document window objects: Windows, DocumentWindow, its View, its Selection and the
// selection's ShapeRange. A window object stands for the window that was open when it was made
// and fails once that window is gone.

#include "office/server/ItemLookup.h"
#include "office/server/ServerErrors.h"
#include "office/server/ServerObjects.h"

#include "automation/WideStrings.h"

namespace office::server {
namespace {

using automation::OleVariant;
using namespace PowerPoint;

// What every object of one document window shares.
class WindowPart : protected ServerObject {
public:
    // Keeps the window generation current when the object was made; every later call compares it
    // with the session's.
    WindowPart(ServerContext context, std::uint64_t generation)
        : ServerObject(std::move(context)), generation_(generation) {}

protected:
    // The session, when the window this object belongs to is still open.
    PresentationSession& openWindow() const {
        // The document is asked for first, so a failure of that lookup comes ahead of the window
        // check.
        session().document();
        // Fails when no window is open or when the window generation has changed since this object
        // was made; e.g. an object made at generation 3 fails once the session reports 4, even if
        // a window is open again.
        if (session().windowCount() == 0 || session().windowGeneration() != generation_)
            throw SessionError("The document window has been closed");
        return session();
    }

    std::uint64_t generation_;
};

// The shapes that were selected when Selection.ShapeRange was called, held as identities; later
// changes to the selection don't reach it.
class ShapeRangeObject final : public PowerPoint::ShapeRange, WindowPart {
public:
    ShapeRangeObject(ServerContext context, std::uint64_t generation,
                     std::vector<ShapeIdentityRef> shapes)
        : WindowPart(std::move(context), generation), shapes_(std::move(shapes)) {}

    // Counts the identities held, without checking the window or whether the shapes still exist.
    int32_t Count() override { return static_cast<int32_t>(shapes_.size()); }
    ShapeRef Item(const OleVariant& index) override {
        return guarded("ShapeRange.Item", [&] {
            const std::size_t position = pickItem(
                index, shapes_.size(), {"ShapeRange.Item", "shape", "shapes", " in the selection"},
                [this](std::u16string_view name) { return findByName(name); });
            return makeShape(context_, shapes_[position]);
        });
    }
    // Always refuses, since fills are offered only on a slide's background.
    std::shared_ptr<PowerPoint::FillFormat> Fill() override {
        return guarded("ShapeRange.Fill", []() -> std::shared_ptr<PowerPoint::FillFormat> {
            throw SessionError("Filling the selected shapes is not supported; the fill of a "
                               "slide's background is");
        });
    }

private:
    // Checks that the window is still open, then compares the name exactly, case included, with
    // each shape not marked deleted, in selection order; the first match wins.
    std::optional<std::size_t> findByName(std::u16string_view name) const {
        PresentationSession& shown = openWindow();
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            if (!shapes_[i]->deleted && automation::toWide(shown.shape(*shapes_[i]).name()) == name)
                return i;
        }
        return std::nullopt;
    }

    std::vector<ShapeIdentityRef> shapes_;
};

class SelectionObject final : public PowerPoint::Selection, WindowPart {
public:
    using WindowPart::WindowPart;

    PpSelectionType Type() override {
        return guarded("Selection.Type", [this] { return openWindow().selectionType(); });
    }
    std::shared_ptr<PowerPoint::ShapeRange> ShapeRange() override {
        return guarded("Selection.ShapeRange", [this] {
            // The list is copied into the ShapeRange, because its constructor takes the vector by
            // value.
            const std::vector<ShapeIdentityRef>& shapes = openWindow().selectedShapes();
            if (shapes.empty())
                throw SessionError("No shapes are selected");
            return std::make_shared<ShapeRangeObject>(context_, generation_, shapes);
        });
    }
};

class ViewObject final : public PowerPoint::View, WindowPart {
public:
    using WindowPart::WindowPart;

    automation::DispatchRef Slide() override {
        return guarded("View.Slide", [this]() -> automation::DispatchRef {
            PresentationSession& shown = openWindow();
            const std::optional<office::Slide> slide = shown.windowSlide();
            // With no slide to show, the message depends on the view: in normal view it means the
            // presentation has no slides, in other views that no single slide is shown.
            if (!slide)
                throw SessionError(shown.viewType() == ppViewNormal
                                       ? "The presentation has no slides"
                                       : "This view shows no single slide");
            return makeSlide(context_, slide->id());
        });
    }
    void GotoSlide(int32_t index) override {
        guarded("View.GotoSlide", [&] {
            PresentationSession& shown = openWindow();
            // The position is picked against the slide count at the time of the call.
            shown.goToSlide(pickPosition(index, shown.document().slideCount(),
                                         {"View.GotoSlide", "slide", "slides", ""}));
        });
    }
};

class DocumentWindowObject final : public PowerPoint::DocumentWindow, WindowPart {
public:
    using WindowPart::WindowPart;

    PpViewType ViewType() override {
        return guarded("DocumentWindow.ViewType", [this] { return openWindow().viewType(); });
    }
    std::shared_ptr<PowerPoint::View> View() override {
        // The window is checked now, and the View is made for the same generation, so it fails
        // once this window is gone.
        guarded("DocumentWindow.View", [this] { openWindow(); });
        return std::make_shared<ViewObject>(context_, generation_);
    }
    std::shared_ptr<PowerPoint::Selection> Selection() override {
        guarded("DocumentWindow.Selection", [this] { openWindow(); });
        return std::make_shared<SelectionObject>(context_, generation_);
    }
};

class DocumentWindowsObject final : public PowerPoint::DocumentWindows, ServerObject {
public:
    using ServerObject::ServerObject;

    int32_t Count() override {
        return guarded("Windows.Count", [this] {
            session().document();
            return session().windowCount();
        });
    }
    DocumentWindowRef Item(int32_t index) override {
        return guarded("Windows.Item", [&] {
            session().document();
            // The index is only checked and its position discarded; every valid index yields a new
            // DocumentWindow for the current window generation.
            pickPosition(index, static_cast<std::size_t>(session().windowCount()),
                         {"Windows.Item", "window", "windows", ""});
            return makeDocumentWindow(context_);
        });
    }
};

} // namespace

// Reads the generation at creation, so the window object is tied to whichever window is open at
// that moment.
DocumentWindowRef makeDocumentWindow(const ServerContext& context) {
    return std::make_shared<DocumentWindowObject>(context, context.session->windowGeneration());
}

DocumentWindowsRef makeDocumentWindows(const ServerContext& context) {
    return std::make_shared<DocumentWindowsObject>(context);
}

} // namespace office::server
