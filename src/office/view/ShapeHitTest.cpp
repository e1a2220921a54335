#include "office/view/ShapeHitTest.h"

#include "office/view/render/Placement.h"
#include "office/view/render/ShapeGeometry.h"
#include "office/xml/Names.h"

#include <QPainterPathStroker>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace office::view {
namespace {

// The shape's box in its own coordinates and where those lie on the slide, as the slide is
// drawn. Only rotations and flips lie between the two (a group's scale is applied to the box),
// so distances in the shape's coordinates are distances on the slide.
struct OwnFrame {
    QRectF box;
    QTransform toSlide;
};

std::optional<OwnFrame> frameOf(const Shape& shape) {
    const std::optional<render::SlidePlacement> placed = render::slidePlacementOf(shape);
    if (!placed)
        return std::nullopt;
    return OwnFrame{QRectF(QPointF(0, 0), placed->placement.box.size()), placed->toSlide()};
}

// Whether a path would fill any area: an open line, however long, fills none.
bool fillsArea(const render::ShapePath& path) {
    if (path.fill == geometry::FillMode::None)
        return false;
    for (const QPolygonF& polygon : path.path.toFillPolygons()) {
        double twiceArea = 0;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF& a = polygon[i];
            const QPointF& b = polygon[(i + 1) % polygon.size()];
            twiceArea += a.x() * b.y() - b.x() * a.y();
        }
        if (std::abs(twiceArea) > 1e-6)
            return true;
    }
    return false;
}

// The strokes of a shape whose outline fills no area (a line, a connector, an arc); empty for
// any other shape. Such a shape is hit on its strokes only: its box may cover whole shapes below
// it, which a click in the box must still reach.
QPainterPath strokesOnly(const Shape& shape, const QSizeF& size) {
    const render::ShapeOutline outline =
        render::outlineOf(xml::child(shape.element(), "spPr"), size);
    const bool fillsNothing = std::none_of(outline.paths.begin(), outline.paths.end(), fillsArea);
    QPainterPath strokes;
    if (!fillsNothing)
        return strokes;
    for (const render::ShapePath& path : outline.paths) {
        if (path.stroke)
            strokes.addPath(path.path);
    }
    return strokes;
}

bool holds(const Shape& shape, QPointF point, double tolerance) {
    const std::optional<OwnFrame> frame = frameOf(shape);
    if (!frame)
        return false;
    const QPointF own = frame->toSlide.inverted().map(point);
    const QPainterPath strokes = strokesOnly(shape, frame->box.size());
    if (!strokes.isEmpty()) {
        QPainterPathStroker near;
        near.setWidth(2 * tolerance);
        near.setCapStyle(Qt::RoundCap);
        return near.createStroke(strokes).contains(own);
    }
    return frame->box.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(own);
}

} // namespace

QPolygonF shapeOutline(const Shape& shape) {
    const std::optional<OwnFrame> frame = frameOf(shape);
    return frame ? frame->toSlide.map(QPolygonF(frame->box)) : QPolygonF();
}

std::optional<Shape> shapeAt(const std::vector<Shape>& shapes, QPointF point, double tolerance) {
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        if (!shape->hidden() && holds(*shape, point, tolerance))
            return *shape;
    }
    return std::nullopt;
}

} // namespace office::view
