#include "office/view/ShapeHitTest.h"

#include "office/presentation/XmlUtil.h"

#include <QRectF>
#include <QTransform>

#include <string_view>

namespace office::view {
namespace {

using office::xml::localName;

// The shape's p:cNvPr: the first child of its non-visual properties (p:nvSpPr, p:nvPicPr ...).
pugi::xml_node commonProperties(pugi::xml_node shape) {
    for (pugi::xml_node child = shape.first_child(); child; child = child.next_sibling()) {
        if (localName(child).starts_with("nv")) {
            for (pugi::xml_node item = child.first_child(); item; item = item.next_sibling()) {
                if (localName(item) == "cNvPr")
                    return item;
            }
        }
    }
    return {};
}

double rotationDegrees(const Shape& shape) {
    return transformElementOf(shape.element()).attribute("rot").as_double() / 60000.0;
}

QRectF boundsOf(const Shape& shape) {
    const PointRect bounds = shape.bounds();
    return {bounds.left, bounds.top, bounds.width, bounds.height};
}

// Turns points about the centre of `bounds` by the shape's rotation.
QTransform rotationOf(const Shape& shape, const QRectF& bounds) {
    const QPointF centre = bounds.center();
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(rotationDegrees(shape));
    turn.translate(-centre.x(), -centre.y());
    return turn;
}

bool holds(const Shape& shape, QPointF point, double tolerance) {
    const QRectF bounds = boundsOf(shape);
    const QPointF unturned = rotationOf(shape, bounds).inverted().map(point);
    return bounds.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(unturned);
}

} // namespace

QPolygonF shapeOutline(const Shape& shape) {
    const QRectF bounds = boundsOf(shape);
    return rotationOf(shape, bounds).map(QPolygonF(bounds));
}

bool isHidden(const Shape& shape) {
    return commonProperties(shape.element()).attribute("hidden").as_bool();
}

std::optional<Shape> shapeAt(const std::vector<Shape>& shapes, QPointF point, double tolerance) {
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        if (!isHidden(*shape) && holds(*shape, point, tolerance))
            return *shape;
    }
    return std::nullopt;
}

} // namespace office::view
