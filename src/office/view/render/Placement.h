#pragma once

// Where a shape stands, in points: its box, rotation and flips in its parent's coordinates, and
// the transforms that take its own coordinates (origin at the box's top-left corner) there and
// on to the slide. Drawing and pointing at shapes both go through here, so they cannot disagree.

#include "office/presentation/Shape.h"

#include <QRectF>
#include <QTransform>

#include <optional>
#include <span>

namespace office::render {

struct Placement {
    QRectF box;
    double rotation = 0; // degrees clockwise
    bool flipH = false;
    bool flipV = false;
};

// Where `shape` stands in its parent's own coordinates: its own transform or, for a placeholder
// without one, the box it inherits through `chain`, mapped from the space its group's members
// are written in by `memberMapping` (see below). Nothing when neither gives a position.
std::optional<Placement> placementOf(const Shape& shape, std::span<const InheritanceLevel> chain,
                                     const QTransform& memberMapping = {});

// Maps the space a group's members are written in (chOff, chExt) to the group's own
// coordinates, for the group placed at `placement`. Only boxes go through it: line widths and
// text sizes are not scaled with a group.
QTransform memberMapping(const Shape& group, const Placement& placement);

// Maps the shape's own coordinates to its parent's: flipped and turned about the box's centre.
QTransform shapeTransform(const Placement& placement);

// The same for its text, which turns with the shape but is never mirrored: a vertical flip
// turns it upside down, a horizontal one leaves it alone.
QTransform textTransform(const Placement& placement);

// A shape on its slide: where it stands in its group and how the group's own coordinates map
// onto the slide through the rotations and flips of every enclosing group.
struct SlidePlacement {
    Placement placement;
    QTransform parentToSlide;

    // Maps the shape's own coordinates to the slide's.
    QTransform toSlide() const { return shapeTransform(placement) * parentToSlide; }
};

// Where `shape` and every group that holds it stand, composed as the slide is drawn; the
// placeholders inherit through the layout and master of the shape's part. Nothing when the
// shape or one of its groups has no position.
std::optional<SlidePlacement> slidePlacementOf(const Shape& shape);

} // namespace office::render
