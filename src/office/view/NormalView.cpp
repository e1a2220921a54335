/*
 * Lays out a fixed-width slide list beside a scrollable slide canvas and keeps both in step with
 * the server's window. Picking a row, or PageUp and PageDown in either widget, asks the session to
 * go to that slide. View changes and model resets move the current row back to the slide shown,
 * and goToRow ignores the row already shown, so the two directions do not loop.
 */
#include "office/view/NormalView.h"

#include "office/view/ReportingErrors.h"
#include "office/view/SlideCanvas.h"
#include "office/view/SlideListModel.h"
#include "office/view/SlidePicture.h"
#include "office/view/ThumbnailDelegate.h"
#include "office/view/ViewStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>

namespace office::view {
namespace {

// The thumbnails of the slide list, in pixels.
constexpr int kListThumbnailWidth = 168;

// Both roles are set because the list paints its Base colour and the scroll area its Window
// colour.
void paintBackground(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

NormalView::NormalView(SessionWatcher& watcher, SlidePictures& pictures, ThumbnailCache& thumbnails,
                       QWidget* parent)
    : QWidget(parent), watcher_(watcher), model_(new SlideListModel(watcher, thumbnails, this)),
      list_(new QListView(this)), scroller_(new QScrollArea(this)),
      canvas_(new SlideCanvas(watcher, pictures, this)) {
    const QSize thumbnail = pixelSizeForWidth(thumbnails.thumbnailSize(), kListThumbnailWidth);
    auto* delegate = new ThumbnailDelegate(thumbnail, ThumbnailDelegate::Numbering::Beside, list_);
    list_->setModel(model_);
    list_->setItemDelegate(delegate);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFrameShape(QFrame::NoFrame);
    // The width fits one thumbnail plus a vertical scroll bar, so the list never scrolls sideways
    // and keeps its width when the bar appears.
    list_->setFixedWidth(delegate->sizeHint({}, {}).width() +
                         list_->verticalScrollBar()->sizeHint().width());
    paintBackground(*list_, style::kPanel);

    scroller_->setWidget(canvas_);
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setAlignment(Qt::AlignCenter);
    paintBackground(*scroller_, style::kWorkArea);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list_);
    layout->addWidget(scroller_, 1);

    // Filtered on both widgets so PageUp and PageDown step slides whether the list or the canvas
    // has focus.
    list_->installEventFilter(this);
    canvas_->installEventFilter(this);
    // Focus given to the view, as DocumentView gives it when switching pages, lands on the canvas.
    setFocusProxy(canvas_);

    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { goToRow(current.row()); });
    connect(&watcher_, &SessionWatcher::viewChanged, this, &NormalView::followServer);
    // A reset clears the list's current row, so it is set again from the server.
    connect(model_, &QAbstractItemModel::modelReset, this, &NormalView::followServer);
    followServer();
}

void NormalView::setZoom(std::optional<double> factor) {
    canvas_->setZoom(factor);
}

std::optional<double> NormalView::zoom() const {
    return canvas_->zoom();
}

std::optional<std::size_t> NormalView::shownPosition() const {
    const server::PresentationSession& session = watcher_.session();
    // Null when the presentation is closed, has no window, or its window shows no slide.
    if (!session.isOpen() || session.windowCount() == 0)
        return std::nullopt;
    const std::optional<Slide> slide = session.windowSlide();
    return slide ? std::optional(slide->index()) : std::nullopt;
}

void NormalView::goToRow(int row) {
    const std::optional<std::size_t> shown = shownPosition();
    // Row -1 comes when the current index is cleared; skipping the row already shown stops the
    // echo of followServer's own setCurrentIndex.
    if (row < 0 || !shown || *shown == static_cast<std::size_t>(row))
        return;
    reportingErrors(this, [&] { watcher_.session().goToSlide(static_cast<std::size_t>(row)); });
}

void NormalView::stepBy(int slides) {
    const std::optional<std::size_t> shown = shownPosition();
    if (!shown)
        return;
    // Out-of-range targets are ignored: PageUp on slide 0 gives -1, PageDown on the last of 5
    // gives 5, and neither moves.
    const int target = static_cast<int>(*shown) + slides;
    if (target >= 0 && target < model_->rowCount())
        goToRow(target);
}

void NormalView::followServer() {
    const std::optional<std::size_t> shown = shownPosition();
    if (!shown)
        return;
    const QModelIndex row = model_->index(static_cast<int>(*shown));
    if (list_->currentIndex() != row)
        list_->setCurrentIndex(row);
    // Scrolled even when the row was already current, so the shown slide comes into sight.
    list_->scrollTo(row);
}

bool NormalView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            stepBy(key == Qt::Key_PageDown ? 1 : -1);
            // The key is consumed so neither widget also scrolls by a page.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace office::view
