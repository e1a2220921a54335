/*
 * Helpers that turn an evaluated outline into plain point lists that tests can compare.
 * sampledPoints walks each path's commands in order, tracking the pen and the subpath start so
 * quadratic, cubic and arc segments can be sampled by repeated interpolation. endPoints keeps only
 * where each command leaves the pen. bounds folds any point list into an axis-aligned box, and
 * allFinite checks every coordinate an outline carries, including its text rectangle and
 * connection sites. The functions share no state: each call builds its result only from its
 * arguments.
 */
#pragma once

// Looking at outlines in tests: the points a painter would pass through, and their bounds.

#include "office/geometry/Outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace geometrytest {

using office::geometry::ArcTo;
using office::geometry::Close;
using office::geometry::CubicTo;
using office::geometry::LineTo;
using office::geometry::MoveTo;
using office::geometry::Outline;
using office::geometry::OutlinePath;
using office::geometry::Point;
using office::geometry::QuadTo;
using office::geometry::Rect;

inline Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// De Casteljau's construction: three lerps along the control polygon, two along their results, and
// one more for the point. The result is p0 at t=0 and c.to at t=1, up to rounding.
inline Point onCubic(Point p0, const CubicTo& c, double t) {
    const Point a = lerp(p0, c.control1, t), b = lerp(c.control1, c.control2, t),
                d = lerp(c.control2, c.to, t);
    return lerp(lerp(a, b, t), lerp(b, d, t), t);
}

// Every command's end point, plus points inside each curve, in drawing order.
inline std::vector<Point> sampledPoints(const OutlinePath& path, int samplesPerCurve = 8) {
    std::vector<Point> points;
    // current is where the next curve starts. start is the last MoveTo's point, which the final
    // branch returns the pen to.
    Point current, start;
    // Samples t = 1/n, 2/n, ..., 1 and skips t=0, because the previous command already pushed the
    // curve's start. With the default n=8, each cubic adds eight points, the last being its end.
    // With n of zero or less, the loop adds nothing but the pen still moves.
    auto sampleCubic = [&](const CubicTo& cubic) {
        for (int i = 1; i <= samplesPerCurve; ++i)
            points.push_back(onCubic(current, cubic, double(i) / samplesPerCurve));
        current = cubic.to;
    };
    for (const auto& command : path.commands) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, MoveTo>) {
                    current = start = c.to;
                    points.push_back(c.to);
                } else if constexpr (std::is_same_v<T, LineTo>) {
                    current = c.to;
                    points.push_back(c.to);
                } else if constexpr (std::is_same_v<T, QuadTo>) {
                    for (int i = 1; i <= samplesPerCurve; ++i) {
                        const double t = double(i) / samplesPerCurve;
                        points.push_back(
                            lerp(lerp(current, c.control, t), lerp(c.control, c.to, t), t));
                    }
                    current = c.to;
                } else if constexpr (std::is_same_v<T, CubicTo>) {
                    sampleCubic(c);
                } else if constexpr (std::is_same_v<T, ArcTo>) {
                    // An arc is sampled only through its cubic approximations, chained so that
                    // each starts where the previous ended. Its centre, radii and angles play no
                    // part here.
                    for (const CubicTo& cubic : c.curves)
                        sampleCubic(cubic);
                } else {
                    // The remaining commands, such as Close, add no point. They only return the
                    // pen to the subpath start, so a following curve samples from there.
                    current = start;
                }
            },
            command);
    }
    return points;
}

// Samples are concatenated in path order at the default eight per curve. The pen restarts for each
// path, since each call to the other overload begins with fresh state.
inline std::vector<Point> sampledPoints(const Outline& outline) {
    std::vector<Point> points;
    for (const OutlinePath& path : outline.paths) {
        const std::vector<Point> more = sampledPoints(path);
        points.insert(points.end(), more.begin(), more.end());
    }
    return points;
}

inline Rect bounds(const std::vector<Point>& points) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The box starts inverted and infinite, so the first point sets all four edges. For points
    // (1,5) and (3,2) the result is left 1, top 2, right 3, bottom 5. An empty list leaves left
    // and top at +inf and right and bottom at -inf.
    Rect r{inf, inf, -inf, -inf};
    for (const Point& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// The point each command ends at (a Close ends where its subpath began).
inline std::vector<Point> endPoints(const OutlinePath& path) {
    std::vector<Point> points;
    // Curves contribute only their destination, and a Close contributes its subpath's start. A
    // closed rectangle therefore yields five points, the last equal to the first.
    Point start;
    for (const auto& command : path.commands) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, Close>) {
                    points.push_back(start);
                } else {
                    if constexpr (std::is_same_v<T, MoveTo>)
                        start = c.to;
                    points.push_back(c.to);
                }
            },
            command);
    }
    return points;
}

inline bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// ok is combined with && throughout, so one NaN or infinity anywhere makes the result false and no
// later check can set it back.
inline bool allFinite(const Outline& outline) {
    const Rect& t = outline.textRect;
    bool ok = std::isfinite(t.left) && std::isfinite(t.top) && std::isfinite(t.right) &&
              std::isfinite(t.bottom);
    for (const auto& site : outline.connectionSites)
        ok = ok && finite(site.position) && std::isfinite(site.angle);
    for (const OutlinePath& path : outline.paths) {
        for (const auto& command : path.commands) {
            std::visit(
                [&](const auto& c) {
                    using T = std::decay_t<decltype(c)>;
                    if constexpr (std::is_same_v<T, QuadTo>) {
                        ok = ok && finite(c.control) && finite(c.to);
                    } else if constexpr (std::is_same_v<T, CubicTo>) {
                        ok = ok && finite(c.control1) && finite(c.control2) && finite(c.to);
                    } else if constexpr (std::is_same_v<T, ArcTo>) {
                        ok = ok && finite(c.center) && finite(c.to) && std::isfinite(c.radiusX) &&
                             std::isfinite(c.radiusY) && std::isfinite(c.startAngle) &&
                             std::isfinite(c.sweepAngle);
                        for (const CubicTo& cubic : c.curves)
                            ok = ok && finite(cubic.control1) && finite(cubic.control2) &&
                                 finite(cubic.to);
                    } else if constexpr (!std::is_same_v<T, Close>) {
                        // MoveTo, LineTo and any other command with a to point are checked by that
                        // point alone. Close carries no coordinates.
                        ok = ok && finite(c.to);
                    }
                },
                command);
        }
    }
    return ok;
}

} // namespace geometrytest
