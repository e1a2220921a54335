#include "office/view/ShapeHitTest.h"

#include "office/view/render/Placement.h"

#include <QRectF>
#include <QTransform>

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

bool holds(const Shape& shape, QPointF point, double tolerance) {
    const std::optional<OwnFrame> frame = frameOf(shape);
    if (!frame)
        return false;
    const QPointF own = frame->toSlide.inverted().map(point);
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
