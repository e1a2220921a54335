/*
 * Turns a shape's written EMU box, rotation and flips into points and Qt transforms. placementOf
 * maps a box out of its group's member space. memberMapping gives that space for a group.
 * slidePlacementOf walks from the outermost group inward, chaining each group's shapeTransform
 * into parentToSlide and handing the next level that group's memberMapping.
 */
#include "office/view/render/Placement.h"

#include <vector>

namespace office::render {
namespace {

// Moves the box's centre to the origin, scales (a factor of -1 flips), rotates, then moves the
// centre back to where it stands; e.g. an unturned box (10, 20, 100, 50) takes its own (0, 0) to
// (-50, -25), then to (10, 20).
QTransform aboutCenter(const QRectF& box, double rotation, double scaleX, double scaleY) {
    const QPointF center = box.center();
    return QTransform::fromTranslate(-box.width() / 2, -box.height() / 2) *
           QTransform::fromScale(scaleX, scaleY) * QTransform().rotate(rotation) *
           QTransform::fromTranslate(center.x(), center.y());
}

QRectF inPoints(const EmuRect& rect) {
    return QRectF(double(rect.x) / kEmuPerPoint, double(rect.y) / kEmuPerPoint,
                  double(rect.cx) / kEmuPerPoint, double(rect.cy) / kEmuPerPoint);
}

} // namespace

std::optional<Placement> placementOf(const Shape& shape, std::span<const InheritanceLevel> chain,
                                     const QTransform& memberMapping) {
    const std::optional<ShapePlacement> written = shape.placement(chain);
    if (!written)
        return std::nullopt;
    return Placement{memberMapping.mapRect(inPoints(written->box)), written->rotation,
                     written->flipH, written->flipV};
}

QTransform memberMapping(const Shape& group, const Placement& placement) {
    // An axis of zero extent keeps scale 1. E.g. a member space of 200 by 100 points in a 100 by
    // 50 box gives 0.5 each way, so a member at (20, 10) lands at (10, 5) in the group's own
    // coordinates.
    const QRectF space = inPoints(group.childSpace().value_or(EmuRect{}));
    const double sx = space.width() > 0 ? placement.box.width() / space.width() : 1;
    const double sy = space.height() > 0 ? placement.box.height() / space.height() : 1;
    return QTransform::fromTranslate(-space.left(), -space.top()) * QTransform::fromScale(sx, sy);
}

QTransform shapeTransform(const Placement& p) {
    return aboutCenter(p.box, p.rotation, p.flipH ? -1 : 1, p.flipV ? -1 : 1);
}

QTransform textTransform(const Placement& p) {
    return aboutCenter(p.box, p.rotation + (p.flipV ? 180 : 0), 1, 1);
}

std::optional<SlidePlacement> slidePlacementOf(const Shape& shape) {
    std::vector<Shape> path{shape};
    for (Shape group = shape.group(); group; group = group.group())
        path.push_back(group);
    // A shape without a part gets an empty chain, so its placeholders inherit no box.
    const std::vector<InheritanceLevel> chain =
        shape.part() ? inheritanceChainOf(*shape.part()) : std::vector<InheritanceLevel>{};
    SlidePlacement result;
    QTransform mapping;
    for (auto level = path.rbegin(); level != path.rend(); ++level) {
        const std::optional<Placement> placement = placementOf(*level, chain, mapping);
        if (!placement)
            return std::nullopt;
        result.placement = *placement;
        if (std::next(level) != path.rend()) {
            result.parentToSlide = shapeTransform(*placement) * result.parentToSlide;
            mapping = memberMapping(*level, *placement);
        }
    }
    return result;
}

} // namespace office::render
