#pragma once

// DrawingML's arcTo made explicit. Its angles are visual: stAng is the direction from the
// ellipse's centre to the current point, so on an ellipse that is not a circle the point's
// eccentric angle differs and is derived here.

#include "office/geometry/Outline.h"

namespace office::geometry {

// The eccentric angle (60000ths of a degree) of the point of an ellipse with the given radii
// that lies in direction `angle` from its centre; it turns with `angle`, whole turns included,
// and equals it on the axes.
double eccentricAngle(double angle, double radiusX, double radiusY);

// The arc that "arcTo wR hR stAng swAng" draws from `from`. The radii and angles are in the
// path's own coordinates, which `scaleX` and `scaleY` map to the shape's, as `from` already is.
// Negative radii count as their size; a sweep beyond a full turn keeps one turn and the rest.
ArcTo ellipseArc(Point from, double wR, double hR, double stAng, double swAng, double scaleX,
                 double scaleY);

} // namespace office::geometry
