#pragma once

// Where a shape stands in its parent's coordinates (points): its box, rotation and flips, and
// the transforms that take its own coordinates (origin at the box's top-left corner) there.

#include "office/presentation/Placeholder.h"

#include <QRectF>
#include <QTransform>

#include <pugixml.hpp>

#include <optional>
#include <span>

namespace office::render {

struct Placement {
    QRectF box;
    double rotation = 0; // degrees clockwise
    bool flipH = false;
    bool flipV = false;
};

// The shape's transform (a:xfrm of its spPr or grpSpPr, p:xfrm of a graphic frame); null when
// it has none.
pugi::xml_node transformOf(pugi::xml_node element);

// From its own transform or, for a placeholder without one, the one it inherits through
// `chain`. Nothing when neither gives a position.
std::optional<Placement> placementOf(pugi::xml_node element,
                                     std::span<const InheritanceLevel> chain);

// Maps the shape's own coordinates to its parent's: flipped and turned about the box's centre.
QTransform shapeTransform(const Placement& placement);

// The same for its text, which turns with the shape but is never mirrored: a vertical flip
// turns it upside down, a horizontal one leaves it alone.
QTransform textTransform(const Placement& placement);

// Maps a group's child coordinates (chOff, chExt) to the group's own coordinates, for a group
// box of `size` points.
QTransform childTransform(pugi::xml_node groupTransform, const QSizeF& size);

} // namespace office::render
