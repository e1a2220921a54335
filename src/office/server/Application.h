#pragma once

// The presentation server's application: the presentations it has open, the active one whose
// document window is the ActiveWindow, its command bars, the format picked up last, and the
// providers of embedded objects. Besides the automation object model it offers the engine's
// own API to open, create and close presentations, which the host and the command line use.
//
//     auto application = office::server::Application::create();
//     PowerPoint::PresentationRef deck = application->openPresentation("Deck.pptx");
//     TPptApp link;
//     link.ConnectPresentation(deck);

#include "base/ProgIdMap.h"
#include "office/presentation/OleObjects.h"
#include "office/presentation/ShapeFormat.h"
#include "office/server/PresentationSession.h"
#include "powerpoint/PowerPoint2003.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::server {

// What a provider of embedded objects is asked for: the object behind an OLE shape.
struct EmbeddedObjectRequest {
    std::shared_ptr<PresentationSession> session;
    // The shape's identity, for objects that change the shape later; the identity holds the
    // object, so the object holds it weakly.
    std::weak_ptr<ShapeIdentity> identity;
    const Slide& slide;
    const Shape& shape;
};

using EmbeddedObjectFactory = std::function<automation::DispatchRef(const EmbeddedObjectRequest&)>;

class Application final : public PowerPoint::Application,
                          public std::enable_shared_from_this<Application> {
public:
    static std::shared_ptr<Application> create();
    // The application that CreateOleObject("PowerPoint.Application") hands out: one shared by
    // every caller for as long as someone holds it, as the office suite runs one instance.
    static std::shared_ptr<Application> shared();
    // Registers "PowerPoint.Application" with the automation runtime.
    static void registerClass();

    // --- The engine's own API -------------------------------------------------------------

    // Opens a presentation file and makes it the active presentation. Errors of the document
    // layer (missing, unreadable, corrupt or encrypted files) raise an automation error with
    // their text.
    PowerPoint::PresentationRef openPresentation(const std::filesystem::path& file,
                                                 OpenMode mode = OpenMode::Editing);
    // A new presentation with no slides, named "Presentation1", "Presentation2", ...
    PowerPoint::PresentationRef newPresentation();
    // Closes a presentation of this application; its objects fail from then on.
    void closePresentation(const PowerPoint::PresentationRef& presentation);
    // Makes a presentation the active one.
    void activate(const PowerPoint::PresentationRef& presentation);

    // The session behind a presentation object of this application; raises for a foreign one.
    std::shared_ptr<PresentationSession> sessionOf(const PowerPoint::PresentationRef& presentation);
    // The automation object of an open session.
    PowerPoint::PresentationRef presentationOf(std::shared_ptr<PresentationSession> session);
    // The open presentations, in the order they were opened.
    const std::vector<std::shared_ptr<PresentationSession>>& sessions() const { return sessions_; }

    struct CommandBarState {
        std::u16string name;
        bool visible = false;
    };
    // The command bars ("Menu Bar", "Standard", "Formatting") and whether each is shown.
    const std::vector<CommandBarState>& commandBars() const { return commandBars_; }
    void setCommandBarVisible(std::size_t index, bool visible);
    // Fires when a command bar is shown or hidden, so the document's host can follow.
    std::function<void()> onCommandBarsChanged;

    // The providers AddOLEObject creates objects with (the chart server adds "MSGraph.Chart").
    OleObjectRegistry& oleObjects() { return oleObjects_; }
    // Makes OLEFormat.Object of shapes of that ProgID (a version suffix such as ".8" in the
    // shape's ProgID is ignored when no factory is registered for the full name). Without a
    // factory the object supports no interface of its own.
    void registerEmbeddedObject(std::string_view progId, EmbeddedObjectFactory factory);
    // The object OLEFormat.Object hands out for an OLE shape, made once per shape.
    automation::DispatchRef embeddedObject(const std::shared_ptr<PresentationSession>& session,
                                           const ShapeIdentityRef& identity);

    // The format Shape.PickUp remembers and Shape.Apply gives, one per application.
    void pickUp(const Shape& source) { pickedUp_ = ShapeFormat::pickUp(source); }
    // Raises when nothing has been picked up yet.
    const ShapeFormat& pickedUpFormat() const;

    // --- Automation -----------------------------------------------------------------------

    PowerPoint::PresentationsRef Presentations() override;
    PowerPoint::DocumentWindowRef ActiveWindow() override;
    std::shared_ptr<PowerPoint::CommandBars> CommandBars() override;

private:
    Application() = default;

    std::shared_ptr<PresentationSession> adopt(std::unique_ptr<PresentationDocument> document,
                                               std::u16string name, OpenMode mode);
    std::shared_ptr<PresentationSession> activeSession() const;

    std::vector<std::shared_ptr<PresentationSession>> sessions_;
    std::weak_ptr<PresentationSession> active_;
    int untitledCount_ = 0;
    std::vector<CommandBarState> commandBars_{
        {u"Menu Bar", false}, {u"Standard", true}, {u"Formatting", true}};
    std::optional<ShapeFormat> pickedUp_;
    OleObjectRegistry oleObjects_;
    base::ProgIdMap<EmbeddedObjectFactory> embeddedObjects_;
};

} // namespace office::server
