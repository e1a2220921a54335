#pragma once

// A presentation as the server shows it: its slide show while one runs, otherwise its document
// window in the normal or the slide sorter view. The view follows the server and turns what the
// user does into calls on it; the commands for views, zoom and the slide show come with it.

#include "office/server/Application.h"
#include "office/server/PresentationSession.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace office::view {

class DocumentCommands;
class MessagePage;
class NormalView;
class SessionWatcher;
class SlidePictures;
class SlideShowView;
class SlideSorterView;
class ThumbnailCache;

class DocumentView : public QWidget {
    Q_OBJECT
public:
    explicit DocumentView(std::shared_ptr<server::PresentationSession> session,
                          QWidget* parent = nullptr);
    ~DocumentView() override;

    server::PresentationSession& session() const;
    SessionWatcher& watcher() const { return *watcher_; }
    DocumentCommands& commands() const { return *commands_; }

    NormalView& normalView() const { return *normal_; }
    SlideSorterView& slideSorterView() const { return *sorter_; }
    SlideShowView& slideShowView() const { return *show_; }
    // The page shown now: one of the three views, or a note once the presentation is closed.
    QWidget* currentPage() const;

signals:
    // The server's state changed what this view shows (any change of view, selection, slides or
    // shapes).
    void changed();

private:
    void followServer();

    std::unique_ptr<SessionWatcher> watcher_;
    std::unique_ptr<SlidePictures> pictures_;
    std::unique_ptr<ThumbnailCache> thumbnails_;
    QStackedWidget* pages_;
    MessagePage* closedPage_;
    NormalView* normal_;
    SlideSorterView* sorter_;
    SlideShowView* show_;
    DocumentCommands* commands_;
};

// Closes a presentation that a view showed, for whoever lets it go; one already closed stays as
// it is.
void closeShownPresentation(server::Application& application,
                            const PowerPoint::PresentationRef& presentation) noexcept;

} // namespace office::view
