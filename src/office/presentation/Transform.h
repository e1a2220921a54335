#pragma once

// Positions and sizes of shapes: as written (EMU, in the coordinate space of the enclosing group)
// and as the object model reports them (points on the slide).

#include <pugixml.hpp>

#include <cstdint>
#include <optional>

namespace office {

inline constexpr double kEmuPerPoint = 12700.0;

struct EmuRect {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    bool operator==(const EmuRect&) const = default;
};

struct PointRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const PointRect&) const = default;
};

// Where a shape stands in the coordinate space of its parent (the group that holds it, or the
// slide): its box, turned clockwise about the box's centre and mirrored.
struct ShapePlacement {
    EmuRect box;
    double rotation = 0; // degrees
    bool flipH = false;
    bool flipV = false;
};

// The transform element of a shape (a:xfrm of its spPr or grpSpPr, p:xfrm of a graphic frame).
pugi::xml_node transformElementOf(pugi::xml_node shape);

// The shape's own offset and extent; nothing unless both a:off and a:ext are written.
std::optional<EmuRect> ownTransform(pugi::xml_node shape);

// Rotation and flips of a transform element, around `box`.
ShapePlacement placementOf(pugi::xml_node transform, const EmuRect& box);

// The child offset and extent (a:chOff, a:chExt) of a group's transform element; zero where not
// written.
EmuRect childSpaceOf(pugi::xml_node groupTransform);

// The group element that holds `shape` (through markup alternatives); null at the top of a tree.
pugi::xml_node enclosingGroupOf(pugi::xml_node shape);

// `rect`, given in the coordinate space in which `shape` is written, on the slide in points:
// mapped through the child offset and extent of every group that encloses the shape.
PointRect toSlidePoints(pugi::xml_node shape, const EmuRect& rect);

// A rectangle in points as EMU; refuses sizes that are not finite, negative or beyond what a
// presentation can hold with a PresentationError.
EmuRect toEmu(const PointRect& rect);

// Writes offset and extent into the shape's transform element, creating it where needed.
void setTransform(pugi::xml_node transform, const EmuRect& rect);

} // namespace office
