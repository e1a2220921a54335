#pragma once

// Filling a path blurred, for the soft shadows of shapes and pictures.

#include <QColor>

class QPainter;
class QPainterPath;

namespace office::render {

// Fills `path` (in the painter's coordinates) with `color`, blurred by `radius` points: three
// box blurs in a row come close to the Gaussian blur the office suites draw, at device pixels.
void fillBlurred(QPainter& painter, const QPainterPath& path, const QColor& color, double radius);

} // namespace office::render
