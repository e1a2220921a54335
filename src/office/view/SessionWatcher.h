#pragma once

// Turns the changes a presentation session announces into Qt signals, so that every view of one
// session can follow it: the session itself tells a single observer.

#include "office/server/PresentationSession.h"

#include <QObject>

#include <memory>

namespace office::view {

class SessionWatcher : public QObject {
    Q_OBJECT
public:
    explicit SessionWatcher(std::shared_ptr<server::PresentationSession> session,
                            QObject* parent = nullptr);
    ~SessionWatcher() override;

    server::PresentationSession& session() const { return *session_; }

signals:
    // A document window opened or changed its view or slide; a slide show started, moved or
    // ended.
    void viewChanged();
    void selectionChanged();
    // Slides were added.
    void slidesChanged();
    // Shapes of the slide with this id were added, deleted or reformatted.
    void shapesChanged(quint32 slideId);
    // The presentation was saved, or changed for the first time since it was opened or saved.
    void savedChanged();
    void closed();

private:
    std::shared_ptr<server::PresentationSession> session_;
};

} // namespace office::view
