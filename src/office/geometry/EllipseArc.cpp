#include "office/geometry/EllipseArc.h"

#include "office/geometry/Angles.h"

#include <algorithm>
#include <cmath>

namespace office::geometry {

namespace {

// More than one turn retraces the ellipse: one turn plus the remainder draws the same and ends
// at the same point, and keeps the number of curves bounded.
double boundedSweep(double sweep) {
    if (std::fabs(sweep) <= kFullTurn)
        return sweep;
    return std::copysign(kFullTurn + std::fmod(std::fabs(sweep) - kFullTurn, kFullTurn), sweep);
}

Point onEllipse(Point center, double radiusX, double radiusY, double angle) {
    return {center.x + radiusX * cosOfAngle(angle), center.y + radiusY * sinOfAngle(angle)};
}

// Cubic Béziers through the arc, each spanning at most a quarter turn; the control points lie
// on the tangents at a distance of 4/3 tan(span/4) radii, the usual circle approximation, here
// stretched to the ellipse.
std::vector<CubicTo> arcCurves(Point center, double radiusX, double radiusY, double start,
                               double sweep) {
    std::vector<CubicTo> curves;
    if (sweep == 0)
        return curves;
    // The tolerance keeps an exact quarter turn that rounding pushed a hair over to one curve.
    const int count =
        std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kQuarterTurn - 1e-9)));
    curves.reserve(static_cast<std::size_t>(count));
    const double span = sweep / count;
    const double handle = 4.0 / 3.0 * std::tan(angleToRadians(span) / 4);
    for (int i = 0; i < count; ++i) {
        const double a = start + span * i;
        const double b = i + 1 == count ? start + sweep : a + span;
        const Point to = onEllipse(center, radiusX, radiusY, b);
        const Point from = onEllipse(center, radiusX, radiusY, a);
        curves.push_back(
            {{from.x - handle * radiusX * sinOfAngle(a), from.y + handle * radiusY * cosOfAngle(a)},
             {to.x + handle * radiusX * sinOfAngle(b), to.y - handle * radiusY * cosOfAngle(b)},
             to});
    }
    return curves;
}

} // namespace

double eccentricAngle(double angle, double radiusX, double radiusY) {
    if (isQuarterTurn(angle))
        return angle;
    const double direction =
        radiansToAngle(std::atan2(radiusX * sinOfAngle(angle), radiusY * cosOfAngle(angle)));
    // Point and direction share a quadrant, so the nearest equivalent angle is the right one.
    return angle + std::remainder(direction - angle, kFullTurn);
}

ArcTo ellipseArc(Point from, double wR, double hR, double stAng, double swAng, double scaleX,
                 double scaleY) {
    const double radiusX = std::fabs(wR);
    const double radiusY = std::fabs(hR);
    // Whole turns of the start direction change nothing; dropping them keeps start and end
    // angles small enough that their difference is exact.
    const double direction = std::fmod(stAng, kFullTurn);
    const double start = eccentricAngle(direction, radiusX, radiusY);
    const double end = eccentricAngle(direction + boundedSweep(swAng), radiusX, radiusY);
    ArcTo arc;
    arc.radiusX = radiusX * scaleX;
    arc.radiusY = radiusY * scaleY;
    arc.center = {from.x - arc.radiusX * cosOfAngle(start),
                  from.y - arc.radiusY * sinOfAngle(start)};
    arc.startAngle = start / kDegree;
    arc.sweepAngle = (end - start) / kDegree;
    arc.curves = arcCurves(arc.center, arc.radiusX, arc.radiusY, start, end - start);
    arc.to = arc.curves.empty() ? from : arc.curves.back().to;
    return arc;
}

} // namespace office::geometry
