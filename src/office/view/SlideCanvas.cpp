/*
 * Draws the slide a document window shows, with the server's selection over it, and turns left
 * clicks into selection changes. Every placement goes through pixelsPerPoint, which is the zoom
 * times 96/72 or else the largest scale that fits the slide inside the margins, and through
 * slideRect, which centres the slide at that scale, so painting and hit testing use one mapping.
 * The picture is kept by ShownSlideImage: shapesChanged and closed make it forget the picture,
 * while view and selection changes only repaint.
 */
#include "office/view/SlideCanvas.h"

#include "office/view/ReportingErrors.h"
#include "office/view/ShapeHitTest.h"
#include "office/view/ViewStyle.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace office::view {
namespace {

// Points are 1/72 inch, and zoom 1 shows the slide at 96 pixels per inch, so one point is 4/3
// pixels.
constexpr double kPixelsPerPointAt100 = 96.0 / 72.0;
// How far beside a thin shape a click still hits it, in pixels.
constexpr double kHitTolerance = 4.0;

// The corners and the middles of the edges of a shape's outline, where handles go.
std::array<QPointF, 8> handlePositions(const QPolygonF& outline) {
    // Reads the first four outline points as corners in order and puts an edge middle after each;
    // a box with corners (0,0), (10,0), (10,4), (0,4) gives (0,0), (5,0), (10,0), (10,2), (10,4),
    // (5,4), (0,4), (0,2).
    std::array<QPointF, 8> points;
    for (int corner = 0; corner < 4; ++corner) {
        const QPointF from = outline.at(corner);
        const QPointF to = outline.at((corner + 1) % 4);
        points[2 * corner] = from;
        points[2 * corner + 1] = (from + to) / 2;
    }
    return points;
}

// The handles take the pen the caller has already set; only the fill is set to white here.
void paintHandles(QPainter& painter, const QPolygonF& outline) {
    painter.setBrush(Qt::white);
    const double half = style::kHandleSize / 2.0;
    for (const QPointF& centre : handlePositions(outline))
        painter.drawRect(
            QRectF(centre.x() - half, centre.y() - half, style::kHandleSize, style::kHandleSize));
}

// Each band is one more pixel lower and half a pixel wider on each side. The slide image drawn
// afterwards covers the bands, so what stays visible is a 4-pixel fringe below and beside the
// slide, darkest where all four bands overlap next to its edge.
void paintShadow(QPainter& painter, const QRectF& slide) {
    for (int step = 1; step <= 4; ++step) {
        painter.fillRect(slide.translated(0, step).adjusted(-step / 2.0, 0, step / 2.0, 0),
                         QColor(0, 0, 0, 14));
    }
}

} // namespace

// View and selection changes leave the cached picture valid and only repaint; a shape change drops
// it only if it shows that slide, and closing drops it whatever it showed.
SlideCanvas::SlideCanvas(SessionWatcher& watcher, SlidePictures& pictures, QWidget* parent)
    : QWidget(parent), watcher_(watcher), image_(pictures) {
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(false);
    connect(&watcher_, &SessionWatcher::viewChanged, this, qOverload<>(&QWidget::update));
    connect(&watcher_, &SessionWatcher::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(&watcher_, &SessionWatcher::shapesChanged, this, [this](quint32 slideId) {
        image_.forget(slideId);
        update();
    });
    connect(&watcher_, &SessionWatcher::closed, this, [this] {
        image_.forgetAll();
        update();
    });
}

// A zoomed slide may be larger than the view: the scroll area around the canvas then scrolls.
void SlideCanvas::setZoom(std::optional<double> factor) {
    // Stored first because pixelsPerPoint, called next, reads it.
    zoom_ = factor;
    if (zoom_) {
        const QSizeF slide = slidePoints() * pixelsPerPoint();
        // A 720 by 540 point slide at zoom 1 needs 960 by 720 pixels plus a margin on each side; a
        // smaller widget then scrolls.
        setMinimumSize(slide.toSize() + QSize(2 * style::kSlideMargin, 2 * style::kSlideMargin));
    } else {
        setMinimumSize(0, 0);
    }
    // Lets the layout see the new minimum size.
    updateGeometry();
    update();
}

QSize SlideCanvas::sizeHint() const {
    // A slide 720 pixels wide, as tall as its proportions make it, plus the margins.
    return pixelSizeForWidth(slidePoints(), 720) +
           QSize(2 * style::kSlideMargin, 2 * style::kSlideMargin);
}

std::optional<Slide> SlideCanvas::shownSlide() const {
    const server::PresentationSession& session = watcher_.session();
    // A session that is closed, or open without any document window, shows no slide.
    if (!session.isOpen() || session.windowCount() == 0)
        return std::nullopt;
    return session.windowSlide();
}

QSizeF SlideCanvas::slidePoints() const {
    const server::PresentationSession& session = watcher_.session();
    // A closed session still gets a 720 by 540 point slide, so sizes and scales stay defined.
    return session.isOpen() ? slideSizeInPoints(session.document()) : QSizeF(720, 540);
}

double SlideCanvas::pixelsPerPoint() const {
    if (zoom_)
        return *zoom_ * kPixelsPerPointAt100;
    const QSizeF slide = slidePoints();
    // Each side is at least 1 so that a widget smaller than its margins still gives a positive
    // scale.
    const double width = std::max(1, this->width() - 2 * style::kSlideMargin);
    const double height = std::max(1, this->height() - 2 * style::kSlideMargin);
    // The smaller ratio makes the slide fit both ways: inside 960 by 600 pixels, a 720 by 540
    // point slide gives 1.333 and 1.111, so 1.111 is used and the slide is 800 by 600 pixels.
    return std::min(width / slide.width(), height / slide.height());
}

QRectF SlideCanvas::slideRect() const {
    if (!shownSlide())
        return {};
    const QSizeF size = slidePoints() * pixelsPerPoint();
    // The slide is centred but never nearer the edge than the margin; a zoomed slide wider than
    // the widget starts at the margin and the scroll area shows the rest.
    const double left = std::max<double>(style::kSlideMargin, (width() - size.width()) / 2);
    const double top = std::max<double>(style::kSlideMargin, (height() - size.height()) / 2);
    return QRectF(QPointF(std::round(left), std::round(top)), size);
}

QPointF SlideCanvas::toWidget(QPointF slidePoint) const {
    return slideRect().topLeft() + slidePoint * pixelsPerPoint();
}

QPointF SlideCanvas::toSlide(QPointF widgetPoint) const {
    // The inverse of toWidget; with no slide shown the origin is (0,0).
    return (widgetPoint - slideRect().topLeft()) / pixelsPerPoint();
}

void SlideCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style::kWorkArea);
    const std::optional<Slide> slide = shownSlide();
    // An open session with no slide to show gets a message, and a closed one leaves the work area
    // empty.
    if (!slide) {
        painter.setPen(style::kQuietText);
        painter.drawText(rect(), Qt::AlignCenter,
                         watcher_.session().isOpen() ? tr("This presentation has no slides")
                                                     : QString());
        return;
    }
    paintSlide(painter, *slide);
    paintSelection(painter);
}

void SlideCanvas::paintSlide(QPainter& painter, const Slide& slide) {
    const QRectF area = slideRect();
    paintShadow(painter, area);
    // The picture is asked for at the device pixel ratio, so it stays sharp on high-density
    // screens.
    painter.drawImage(area.topLeft(), image_.image(slide, area.size(), devicePixelRatioF()));
}

void SlideCanvas::paintSelection(QPainter& painter) const {
    server::PresentationSession& session = watcher_.session();
    const PowerPoint::PpSelectionType type = session.selectionType();
    // Selections of any other type draw nothing.
    if (type != PowerPoint::ppSelectionShapes && type != PowerPoint::ppSelectionText)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = pixelsPerPoint();
    const QPointF origin = slideRect().topLeft();
    for (const server::ShapeIdentityRef& identity : session.selectedShapes()) {
        // A selected identity can stand for a shape that has since been deleted; it is skipped.
        if (identity->deleted)
            continue;
        QPolygonF outline = shapeOutline(session.shape(*identity));
        // The outline is in slide points; this maps it as toWidget does, with scale and origin
        // computed once.
        for (QPointF& point : outline)
            point = origin + point * scale;
        // A text selection gets only a dashed outline; a shape selection gets a solid one and
        // handles.
        if (type == PowerPoint::ppSelectionText) {
            painter.setPen(QPen(style::kAccent, 1.5, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(outline);
            continue;
        }
        painter.setPen(QPen(style::kAccent, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(outline);
        paintHandles(painter, outline);
    }
}

void SlideCanvas::mousePressEvent(QMouseEvent* event) {
    // Only the left button selects; other buttons go to QWidget.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    selectAt(event->position(), event->modifiers().testFlag(Qt::ShiftModifier));
}

void SlideCanvas::selectAt(QPointF widgetPoint, bool adding) {
    const std::optional<Slide> slide = shownSlide();
    if (!slide)
        return;
    server::PresentationSession& session = watcher_.session();
    reportingErrors(this, [&] {
        const std::optional<Shape> hit =
            shapeAt(slide->shapes(), toSlide(widgetPoint), kHitTolerance / pixelsPerPoint());
        if (hit)
            session.selectShape(session.identityOf(*slide, *hit), !adding);
        else if (!adding)
            session.clearSelection();
    });
}

} // namespace office::view
