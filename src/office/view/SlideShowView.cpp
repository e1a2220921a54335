/*
 * Shows the running slide show's slide on black and steps through the session on keys and clicks.
 * Each step searches for the next slide that is not hidden and asks the session to go there; the
 * repaint comes when the session announces viewChanged. After the last slide shown, showingEnd_
 * puts up the end screen locally, without telling the session: one more advance ends the show, and
 * a step back reveals the slide the show still stands on.
 */
#include "office/view/SlideShowView.h"

#include "office/view/ReportingErrors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace office::view {

SlideShowView::SlideShowView(SessionWatcher& watcher, SlidePictures& pictures, QWidget* parent)
    : QWidget(parent), watcher_(watcher), image_(pictures) {
    setFocusPolicy(Qt::StrongFocus);
    // Whoever moves the show, the black end screen gives way to the slide it moved to.
    connect(&watcher_, &SessionWatcher::viewChanged, this, [this] {
        showingEnd_ = false;
        update();
    });
    // Only a picture of the changed slide is dropped.
    connect(&watcher_, &SessionWatcher::shapesChanged, this, [this](quint32 slideId) {
        image_.forget(slideId);
        update();
    });
    connect(&watcher_, &SessionWatcher::closed, this, [this] {
        image_.forgetAll();
        update();
    });
}

bool SlideShowView::running() const {
    const server::PresentationSession& session = watcher_.session();
    return session.isOpen() && session.slideShowRunning();
}

std::optional<Slide> SlideShowView::shownSlide() const {
    // No slide unless the session is open and its show is running.
    return running() ? watcher_.session().slideShowSlide() : std::nullopt;
}

void SlideShowView::advance() {
    if (!running())
        return;
    const std::optional<Slide> slide = shownSlide();
    // From the end screen, or with no slide, stepping on ends the show.
    if (showingEnd_ || !slide)
        return exitShow();
    // With slides 0 to 3, slide 3 hidden and the show on 2, shownFrom(3, 1) finds nothing, so the
    // end screen comes up.
    if (const std::optional<std::size_t> next = shownFrom(slide->index() + 1, 1))
        return reportingErrors(this, [&] { watcher_.session().slideShowGoTo(*next); });
    showingEnd_ = true;
    update();
}

void SlideShowView::goBack() {
    // Leaving the end screen needs no server call: the show never left its last slide.
    if (showingEnd_) {
        showingEnd_ = false;
        update();
        return;
    }
    const std::optional<Slide> slide = shownSlide();
    // At index 0 there is nothing before it, and index() - 1 would wrap around the unsigned size.
    if (!slide || slide->index() == 0)
        return;
    if (const std::optional<std::size_t> previous = shownFrom(slide->index() - 1, -1))
        reportingErrors(this, [&] { watcher_.session().slideShowGoTo(*previous); });
}

std::optional<std::size_t> SlideShowView::shownFrom(std::size_t from, int step) const {
    PresentationDocument& document = watcher_.session().document();
    // Signed positions let a backward search step below 0 and stop there.
    const auto count = static_cast<std::ptrdiff_t>(document.slideCount());
    for (auto position = static_cast<std::ptrdiff_t>(from); position >= 0 && position < count;
         position += step) {
        if (!document.slide(static_cast<std::size_t>(position)).hidden())
            return static_cast<std::size_t>(position);
    }
    return std::nullopt;
}

void SlideShowView::exitShow() {
    // Ending is asked of the session only while its show runs.
    if (running())
        reportingErrors(this, [this] { watcher_.session().endSlideShow(); });
}

void SlideShowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const std::optional<Slide> slide = shownSlide();
    if (showingEnd_ || !slide) {
        // The end text appears only while the show runs; otherwise the window is plain black.
        if (running()) {
            painter.setPen(QColor(0xd0, 0xd0, 0xd0));
            painter.drawText(rect().adjusted(0, 24, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                             tr("End of slide show, click to exit."));
        }
        return;
    }
    // The slide is fitted and centred: a 4:3 slide in a 1920 by 1200 window is 1600 by 1200 at x
    // 160, with black bars beside it.
    const QSize size = fittedSize(slideSizeInPoints(slide->document()), this->size());
    const QRect area(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(area.topLeft(), image_.image(*slide, size, devicePixelRatioF()));
}

void SlideShowView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_N:
        return advance();
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
    case Qt::Key_P:
        return goBack();
    case Qt::Key_Escape:
        return exitShow();
    default:
        // Keys not listed go to QWidget.
        QWidget::keyPressEvent(event);
    }
}

void SlideShowView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        advance();
    else
        QWidget::mousePressEvent(event);
}

} // namespace office::view
