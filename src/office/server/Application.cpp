/*
 * Implements the server's Application object and the Presentations and CommandBars collections it
 * hands out. Opening or creating a document runs through guarded, then adopt wraps it in a session
 * that is appended to the list and made active. Presentation objects carry a context of
 * application and session, which sessionOf reads back. The active session is held weakly and
 * checked for openness on each use. Collection objects are made anew per call, read live state and
 * resolve Item through pickItem; embedded objects are cached on each shape's identity.
 */
#include "office/server/Application.h"

#include "automation/ComObj.h"
#include "automation/WideStrings.h"
#include "office/server/ItemLookup.h"
#include "office/server/ServerErrors.h"
#include "office/server/ServerObjects.h"
#include "office/server/chart/ChartServer.h"

namespace office::server {
namespace {

using automation::OleVariant;

constexpr const char* kProgId = "PowerPoint.Application";

// The embedded object of a class without a provider: it supports no interface of its own.
class PlainEmbeddedObject final : public automation::Dispatch {};

class PresentationsObject final : public PowerPoint::Presentations {
public:
    explicit PresentationsObject(std::shared_ptr<Application> application)
        : application_(std::move(application)) {}

    int32_t Count() override { return static_cast<int32_t>(application_->sessions().size()); }
    PowerPoint::PresentationRef Item(const OleVariant& index) override {
        const auto& sessions = application_->sessions();
        // Names compare without regard to case, and when two sessions share a name the first one
        // in opening order wins.
        const auto byName = [&sessions](std::u16string_view name) -> std::optional<std::size_t> {
            for (std::size_t i = 0; i < sessions.size(); ++i) {
                if (equalIgnoringCase(sessions[i]->name(), name))
                    return i;
            }
            return std::nullopt;
        };
        const std::size_t position =
            pickItem(index, sessions.size(),
                     {"Presentations.Item", "presentation", "presentations", " open"}, byName);
        // Each lookup makes a fresh presentation object over the same session.
        return application_->presentationOf(sessions[position]);
    }

private:
    std::shared_ptr<Application> application_;
};

// Holds only the bar's index and reads or writes its state through the application, so every
// object for one bar sees the same visibility.
class CommandBarObject final : public PowerPoint::CommandBar {
public:
    CommandBarObject(std::shared_ptr<Application> application, std::size_t index)
        : application_(std::move(application)), index_(index) {}

    bool Visible() override { return application_->commandBars()[index_].visible; }
    void SetVisible(bool visible) override { application_->setCommandBarVisible(index_, visible); }

private:
    std::shared_ptr<Application> application_;
    std::size_t index_;
};

class CommandBarsObject final : public PowerPoint::CommandBars {
public:
    explicit CommandBarsObject(std::shared_ptr<Application> application)
        : application_(std::move(application)) {}

    int32_t Count() override { return static_cast<int32_t>(application_->commandBars().size()); }
    std::shared_ptr<PowerPoint::CommandBar> Item(const OleVariant& index) override {
        const auto& bars = application_->commandBars();
        const auto byName = [&bars](std::u16string_view name) -> std::optional<std::size_t> {
            for (std::size_t i = 0; i < bars.size(); ++i) {
                if (equalIgnoringCase(bars[i].name, name))
                    return i;
            }
            return std::nullopt;
        };
        const std::size_t position = pickItem(
            index, bars.size(), {"CommandBars.Item", "command bar", "command bars", ""}, byName);
        return std::make_shared<CommandBarObject>(application_, position);
    }

private:
    std::shared_ptr<Application> application_;
};

} // namespace

std::shared_ptr<Application> Application::create() {
    // The constructor is private, so make_shared cannot reach it; the chart server is registered
    // before any caller sees the application.
    std::shared_ptr<Application> application(new Application());
    registerChartServer(*application);
    return application;
}

std::shared_ptr<Application> Application::shared() {
    // Held weakly, so the shared instance dies with its last holder and the next call builds a
    // fresh one with no presentations open.
    static std::weak_ptr<Application> instance;
    std::shared_ptr<Application> application = instance.lock();
    if (!application) {
        application = create();
        instance = application;
    }
    return application;
}

void Application::registerClass() {
    // Every creation request through the runtime gets the instance shared() currently keeps alive.
    automation::RegisterClassFactory(kProgId, [] { return shared(); });
}

std::shared_ptr<PresentationSession>
Application::adopt(std::unique_ptr<PresentationDocument> document, std::u16string name,
                   OpenMode mode) {
    auto session =
        std::make_shared<PresentationSession>(std::move(document), std::move(name), mode);
    // The newest session goes last and becomes active, which closePresentation relies on when it
    // falls back to the last one.
    sessions_.push_back(session);
    active_ = session;
    return session;
}

PowerPoint::PresentationRef Application::openPresentation(const std::filesystem::path& file,
                                                          OpenMode mode) {
    auto document = guarded("Presentations.Open", [&] { return PresentationDocument::open(file); });
    // The session is named after the file name alone: "C:/decks/Deck.pptx" gives "Deck.pptx".
    return presentationOf(adopt(std::move(document), file.filename().u16string(), mode));
}

PowerPoint::PresentationRef Application::newPresentation() {
    auto document = guarded("Presentations.Add", [] { return PresentationDocument::createNew(); });
    // The counter rises only after createNew has succeeded and never falls, so closing
    // Presentation1 and adding again gives Presentation2.
    const std::u16string name =
        u"Presentation" + automation::toWide(std::to_string(++untitledCount_));
    return presentationOf(adopt(std::move(document), name, OpenMode::Editing));
}

std::shared_ptr<PresentationSession>
Application::sessionOf(const PowerPoint::PresentationRef& presentation) {
    // Only objects that implement SessionHolder and whose context names this application are
    // accepted; anything else raises.
    const auto holder = std::dynamic_pointer_cast<SessionHolder>(presentation);
    if (!holder || holder->context().application.get() != this)
        throw automation::EOleException("The presentation does not belong to this application");
    return holder->context().session;
}

PowerPoint::PresentationRef
Application::presentationOf(std::shared_ptr<PresentationSession> session) {
    return makePresentation({shared_from_this(), std::move(session)});
}

void Application::closePresentation(const PowerPoint::PresentationRef& presentation) {
    const std::shared_ptr<PresentationSession> session = sessionOf(presentation);
    // The local copy keeps the session alive while it leaves the list and is closed.
    std::erase(sessions_, session);
    session->close();
    // If the active session no longer counts as open, the last remaining session in opening order
    // takes over, or none when the list is empty.
    if (!activeSession())
        active_ = sessions_.empty() ? std::weak_ptr<PresentationSession>() : sessions_.back();
}

void Application::activate(const PowerPoint::PresentationRef& presentation) {
    const std::shared_ptr<PresentationSession> session = sessionOf(presentation);
    // sessionOf still finds a closed session through its object, so a closed one is rejected here.
    if (!session->isOpen())
        throw automation::EOleException("The presentation has been closed");
    active_ = session;
}

std::shared_ptr<PresentationSession> Application::activeSession() const {
    std::shared_ptr<PresentationSession> session = active_.lock();
    // A session that has expired or is no longer open yields null, so callers need not check both.
    return session && session->isOpen() ? session : nullptr;
}

void Application::setCommandBarVisible(std::size_t index, bool visible) {
    CommandBarState& bar = commandBars_.at(index);
    // An unchanged state returns early, so onCommandBarsChanged fires only on real changes; at()
    // raises std::out_of_range for a bad index.
    if (bar.visible == visible)
        return;
    bar.visible = visible;
    if (onCommandBarsChanged)
        onCommandBarsChanged();
}

void Application::registerEmbeddedObject(std::string_view progId, EmbeddedObjectFactory factory) {
    embeddedObjects_.add(progId, std::move(factory));
}

automation::DispatchRef
Application::embeddedObject(const std::shared_ptr<PresentationSession>& session,
                            const ShapeIdentityRef& identity) {
    // Once made, the object is cached on the identity, so later calls return the same one.
    if (identity->embeddedObject)
        return identity->embeddedObject;
    const Slide slide = session->slide(identity->slideId);
    const Shape shape = session->shape(*identity);
    const EmbeddedObjectFactory* factory = embeddedObjects_.find(shape.progId());
    // The request refers to the local slide and shape, so a factory may use them only during the
    // call; without a factory a PlainEmbeddedObject is made and cached the same way.
    identity->embeddedObject =
        factory ? (*factory)(EmbeddedObjectRequest{session, identity, slide, shape})
                : std::make_shared<PlainEmbeddedObject>();
    return identity->embeddedObject;
}

const ShapeFormat& Application::pickedUpFormat() const {
    if (!pickedUp_)
        throw SessionError("No format has been picked up; pick up the format of a shape first");
    return *pickedUp_;
}

PowerPoint::PresentationsRef Application::Presentations() {
    return std::make_shared<PresentationsObject>(shared_from_this());
}

PowerPoint::DocumentWindowRef Application::ActiveWindow() {
    const std::shared_ptr<PresentationSession> session = activeSession();
    if (!session)
        throw automation::EOleException("Application.ActiveWindow: no presentation is open");
    if (session->windowCount() == 0)
        throw automation::EOleException("Application.ActiveWindow: the presentation \"" +
                                        automation::toAnsi(session->name()) +
                                        "\" has no document window (it is shown as a slide show)");
    return makeDocumentWindow({shared_from_this(), session});
}

std::shared_ptr<PowerPoint::CommandBars> Application::CommandBars() {
    return std::make_shared<CommandBarsObject>(shared_from_this());
}

} // namespace office::server
