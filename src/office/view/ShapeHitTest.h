#pragma once

// Where the shapes of a slide stand for pointing at them: the outline a selection is drawn
// around and the shape a click lands on.

#include "office/presentation/Shape.h"

#include <QPointF>
#include <QPolygonF>

#include <optional>
#include <vector>

namespace office::view {

// The outline of a shape on its slide, in points, where the slide draws it: its box turned and
// mirrored with the shape and with every group that holds it. Empty for a shape without a place.
QPolygonF shapeOutline(const Shape& shape);

// The topmost of `shapes` (given in z-order, bottom first) whose outline, widened by
// `tolerance` points on every side so that lines and small shapes can be hit, holds `point`;
// a shape that fills nothing (a line, a connector) is hit only that near its strokes. Hidden
// shapes are passed over.
std::optional<Shape> shapeAt(const std::vector<Shape>& shapes, QPointF point, double tolerance);

} // namespace office::view
