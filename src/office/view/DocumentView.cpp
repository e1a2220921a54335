/*
 * Builds one presentation's display from parts shared by its pages: a watcher on the session, a
 * store of slide pictures and a thumbnail cache, which the three views and the commands refer to.
 * The views sit in a stack with a closed-presentation note, and followServer picks the page
 * whenever the watcher reports a view change or a close. All change signals of the watcher are
 * forwarded as changed.
 */
#include "office/view/DocumentView.h"

#include "office/view/DocumentCommands.h"
#include "office/view/MessagePage.h"
#include "office/view/NormalView.h"
#include "office/view/SessionWatcher.h"
#include "office/view/SlidePicture.h"
#include "office/view/SlideShowView.h"
#include "office/view/SlideSorterView.h"
#include "office/view/ThumbnailCache.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace office::view {
namespace {

// The width thumbnails are drawn at; the slide list shows them a little smaller.
constexpr int kThumbnailWidth = 200;

} // namespace

// Members initialise in declaration order, so the watcher, pictures and cache exist before the
// views built from them.
DocumentView::DocumentView(std::shared_ptr<server::PresentationSession> session, QWidget* parent)
    : QWidget(parent), watcher_(std::make_unique<SessionWatcher>(std::move(session))),
      pictures_(std::make_unique<SlidePictures>()),
      thumbnails_(std::make_unique<ThumbnailCache>(*watcher_, *pictures_, kThumbnailWidth)),
      pages_(new QStackedWidget(this)), closedPage_(new MessagePage(pages_)),
      normal_(new NormalView(*watcher_, *pictures_, *thumbnails_, pages_)),
      sorter_(new SlideSorterView(*watcher_, *thumbnails_, pages_)),
      show_(new SlideShowView(*watcher_, *pictures_, pages_)) {
    closedPage_->setMessage(tr("The presentation has been closed"), QString());
    for (QWidget* page : {static_cast<QWidget*>(closedPage_), static_cast<QWidget*>(normal_),
                          static_cast<QWidget*>(sorter_), static_cast<QWidget*>(show_)})
        pages_->addWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    commands_ = new DocumentCommands(*this, *watcher_);

    // These four carry no arguments and share one signature, so one loop connects them;
    // shapesChanged carries a slide id and is connected on its own.
    for (const auto signal : {&SessionWatcher::viewChanged, &SessionWatcher::selectionChanged,
                              &SessionWatcher::slidesChanged, &SessionWatcher::closed})
        connect(watcher_.get(), signal, this, &DocumentView::changed);
    connect(watcher_.get(), &SessionWatcher::shapesChanged, this, &DocumentView::changed);
    connect(watcher_.get(), &SessionWatcher::viewChanged, this, &DocumentView::followServer);
    connect(watcher_.get(), &SessionWatcher::closed, this, &DocumentView::followServer);
    followServer();
}

// The pages go before the watcher, the pictures and the cache they refer to.
DocumentView::~DocumentView() {
    // The QWidget destructor, which would delete the child pages, runs only after the unique_ptr
    // members are gone, so the pages are deleted here first.
    delete pages_;
}

server::PresentationSession& DocumentView::session() const {
    return watcher_->session();
}

QWidget* DocumentView::currentPage() const {
    return pages_->currentWidget();
}

void DocumentView::followServer() {
    const server::PresentationSession& session = watcher_->session();
    QWidget* page = closedPage_;
    // A running slide show wins; otherwise an open presentation with a window shows the sorter or
    // the normal view by its view type; anything else, even an open one without windows, shows the
    // closed note.
    if (session.isOpen() && session.slideShowRunning())
        page = show_;
    else if (session.isOpen() && session.windowCount() > 0)
        page = session.viewType() == PowerPoint::ppViewSlideSorter ? static_cast<QWidget*>(sorter_)
                                                                   : normal_;
    // Returning when the page is unchanged keeps focus where the user left it.
    if (pages_->currentWidget() == page)
        return;
    pages_->setCurrentWidget(page);
    page->setFocus();
}

void closeShownPresentation(server::Application& application,
                            const PowerPoint::PresentationRef& presentation) noexcept {
    // Every std::exception is swallowed, which lets destructors call this under noexcept.
    try {
        application.closePresentation(presentation);
    } catch (const std::exception&) {
        // It is closed already or no longer the server's: nothing is left to let go.
    }
}

} // namespace office::view
