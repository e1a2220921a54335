/*
 * Fills the widget with a QListView in icon mode, showing SlideListModel through
 * ThumbnailDelegate; both are parented to the grid and go with it. A double click or Enter opens
 * the slide: the session's window switches to the normal view and goes to that slide. Selecting in
 * the grid alone tells the session nothing.
 */
#include "office/view/SlideSorterView.h"

#include "office/view/ReportingErrors.h"
#include "office/view/SlideListModel.h"
#include "office/view/ThumbnailDelegate.h"
#include "office/view/ViewStyle.h"

#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>

namespace office::view {

SlideSorterView::SlideSorterView(SessionWatcher& watcher, ThumbnailCache& thumbnails,
                                 QWidget* parent)
    : QWidget(parent), watcher_(watcher), grid_(new QListView(this)) {
    // The delegate's item size is the cache's thumbnail size, so every cell matches the pictures
    // drawn.
    auto* delegate = new ThumbnailDelegate(thumbnails.thumbnailSize(),
                                           ThumbnailDelegate::Numbering::Below, grid_);
    grid_->setModel(new SlideListModel(watcher, thumbnails, grid_));
    grid_->setItemDelegate(delegate);
    grid_->setViewMode(QListView::IconMode);
    // Static movement stops dragging items; Adjust lays the grid out again on resize so columns
    // follow the width.
    grid_->setMovement(QListView::Static);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setUniformItemSizes(true);
    grid_->setSpacing(12);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFrameShape(QFrame::NoFrame);
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Base, style::kWorkArea);
    grid_->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    // Focus given to the view goes to the grid, where the event filter sees its keys.
    setFocusProxy(grid_);

    connect(grid_, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { openSlide(index.row()); });
    // Return and Enter go to the grid, so they are caught on it; the filter consumes only those
    // two keys.
    grid_->installEventFilter(this);
}

bool SlideSorterView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no current item the row is -1, which openSlide ignores.
            openSlide(grid_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SlideSorterView::openSlide(int position) {
    if (position < 0)
        return;
    server::PresentationSession& session = watcher_.session();
    reportingErrors(this, [&] {
        // The window switches to the normal view first, then moves to the slide.
        session.setViewType(PowerPoint::ppViewNormal);
        session.goToSlide(static_cast<std::size_t>(position));
    });
}

} // namespace office::view
