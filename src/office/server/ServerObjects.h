#pragma once

// The automation objects of the presentation server, made on demand. Each is thin: it holds the
// application, the session and the identity of what it stands for, and looks that up anew on
// every call, so it fails clearly once the thing is gone.

#include "office/server/Application.h"
#include "office/server/PresentationSession.h"
#include "powerpoint/PowerPoint2003.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace office::server {

struct ServerContext {
    std::shared_ptr<Application> application;
    std::shared_ptr<PresentationSession> session;
};

// What every automation object of a presentation holds.
class ServerObject {
public:
    explicit ServerObject(ServerContext context) : context_(std::move(context)) {}

protected:
    PresentationSession& session() const { return *context_.session; }
    Application& application() const { return *context_.application; }

    ServerContext context_;
};

// Implemented by the server's presentation objects, so that the application can find the
// session behind one.
class SessionHolder {
public:
    virtual ~SessionHolder() = default;
    virtual const ServerContext& context() const = 0;
};

PowerPoint::PresentationRef makePresentation(const ServerContext& context);
PowerPoint::DocumentWindowRef makeDocumentWindow(const ServerContext& context);
PowerPoint::DocumentWindowsRef makeDocumentWindows(const ServerContext& context);
PowerPoint::SlidesRef makeSlides(const ServerContext& context);
PowerPoint::SlideRef makeSlide(const ServerContext& context, std::uint32_t slideId);
PowerPoint::ShapeRef makeShape(const ServerContext& context, ShapeIdentityRef identity);

} // namespace office::server
