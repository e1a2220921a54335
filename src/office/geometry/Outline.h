#pragma once

// What a geometry evaluates to for one shape box: absolute paths in the shape's own coordinates
// (origin at the box's top-left corner, y down, the units of the box), ready for a painter.

#include <cstdint>
#include <variant>
#include <vector>

namespace office::geometry {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct MoveTo {
    Point to;
};

struct LineTo {
    Point to;
};

struct QuadTo {
    Point control;
    Point to;
};

struct CubicTo {
    Point control1;
    Point control2;
    Point to;
};

// An elliptical arc from the current point to `to`. Angles are eccentric (parametric) angles in
// degrees, measured from the +x axis towards +y, that is clockwise on the y-down page: the arc
// runs through center + (radiusX cos a, radiusY sin a) for a from startAngle to startAngle +
// sweepAngle. `curves` is the same arc as cubic Béziers (at most a quarter turn each), to be
// drawn one after the other from the current point; a zero sweep has none.
struct ArcTo {
    Point center;
    double radiusX = 0;
    double radiusY = 0;
    double startAngle = 0;
    double sweepAngle = 0;
    Point to;
    std::vector<CubicTo> curves;
};

// Ends the subpath with a line back to its start, which becomes the current point.
struct Close {};

using PathCommand = std::variant<MoveTo, LineTo, ArcTo, QuadTo, CubicTo, Close>;

// How a path is filled: with the shape's fill, not at all, or with the fill lightened or
// darkened (the shading of 3-D looking presets such as can and cube).
enum class FillMode : std::uint8_t { Norm, None, Lighten, LightenLess, Darken, DarkenLess };

// One path of the outline. Every subpath begins with a MoveTo, also one that continues after a
// Close or that the geometry began without a moveTo (then at the current point).
struct OutlinePath {
    FillMode fill = FillMode::Norm;
    bool stroke = true;
    bool extrusionOk = true;
    std::vector<PathCommand> commands;
};

struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Where connectors attach, and the direction (degrees, clockwise from +x) they leave in.
struct ConnectionSite {
    Point position;
    double angle = 0;
};

struct Outline {
    std::vector<OutlinePath> paths;
    Rect textRect; // the whole box when the geometry names none
    std::vector<ConnectionSite> connectionSites;
};

} // namespace office::geometry
