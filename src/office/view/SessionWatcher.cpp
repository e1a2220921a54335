/*
 * Turns the session's observer callback into Qt signals, one per kind of change; only shape
 * changes pass on the slide id. The destructor removes the observer, since the callback captures
 * this watcher.
 */
#include "office/view/SessionWatcher.h"

namespace office::view {

using server::Change;

SessionWatcher::SessionWatcher(std::shared_ptr<server::PresentationSession> session,
                               QObject* parent)
    : QObject(parent), session_(std::move(session)) {
    session_->setObserver([this](Change what, std::uint32_t slideId) {
        switch (what) {
        case Change::View:
            emit viewChanged();
            break;
        case Change::Selection:
            emit selectionChanged();
            break;
        case Change::Slides:
            emit slidesChanged();
            break;
        case Change::Shapes:
            emit shapesChanged(slideId);
            break;
        case Change::Closed:
            emit closed();
            break;
        case Change::Saved:
            emit savedChanged();
            break;
        }
    });
}

SessionWatcher::~SessionWatcher() {
    session_->setObserver({});
}

} // namespace office::view
