/*
 * Converts shape geometry between the EMU values written in a:xfrm and the slide-level points the
 * object model reports. Reading goes through transformElementOf, then ownTransform or placementOf
 * for the shape's own values, then toSlidePoints, which maps through each enclosing group's child
 * space from the innermost group outward. Writing goes the other way: toEmu checks and converts
 * points, and setTransform stores the resulting EMU values.
 */
#include "office/presentation/Transform.h"

#include "office/presentation/AlternateContent.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/PresentationError.h"
#include "office/presentation/XmlUtil.h"

#include <cmath>
#include <string>
#include <string_view>
#include <tuple>

namespace office {
namespace {

// The largest coordinate the drawing schema allows (ST_Coordinate), in EMU.
constexpr double kMaxCoordinate = 27273042316900.0;

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// Missing attributes read as 0, so an a:off without y places the shape at y = 0.
Point pointOf(pugi::xml_node node, const char* xName, const char* yName) {
    return {xml::integerAttribute(node, xName).value_or(0),
            xml::integerAttribute(node, yName).value_or(0)};
}

// A zero child extent, such as an unwritten a:chExt, gives a scale of 1 instead of dividing by
// zero.
double scale(std::int64_t extent, std::int64_t childExtent) {
    return childExtent == 0 ? 1.0 : static_cast<double>(extent) / static_cast<double>(childExtent);
}

std::int64_t toCoordinate(double points, bool isExtent) {
    const double emu = std::round(points * kEmuPerPoint);
    // For example, 72 points become 914400 EMU. NaN, infinities, magnitudes beyond the schema
    // limit and, for extents only, negative values are refused before the cast.
    if (!std::isfinite(emu) || std::fabs(emu) > kMaxCoordinate || (isExtent && emu < 0))
        throw PresentationError("Invalid shape position or size: " + std::to_string(points) +
                                " points");
    return static_cast<std::int64_t>(emu);
}

} // namespace

pugi::xml_node transformElementOf(pugi::xml_node shape) {
    // spPr is tried before grpSpPr. When either exists its a:xfrm is returned even if null; only
    // shapes with neither fall through to a direct xfrm such as a graphic frame's p:xfrm.
    for (const char* properties : {"spPr", "grpSpPr"}) {
        if (const pugi::xml_node owner = xml::shapeChild(shape, properties))
            return xml::drawingChild(owner, "xfrm");
    }
    return xml::shapeChild(shape, "xfrm");
}

std::optional<EmuRect> ownTransform(pugi::xml_node shape) {
    const pugi::xml_node xfrm = transformElementOf(shape);
    const pugi::xml_node off = xml::drawingChild(xfrm, "off");
    const pugi::xml_node ext = xml::drawingChild(xfrm, "ext");
    if (!off || !ext)
        return std::nullopt;
    const Point offset = pointOf(off, "x", "y");
    const Point extent = pointOf(ext, "cx", "cy");
    return EmuRect{offset.x, offset.y, extent.x, extent.y};
}

ShapePlacement placementOf(pugi::xml_node transform, const EmuRect& box) {
    // rot is in 60000ths of a degree, so 5400000 gives 90. A missing rot reads as 0 and a missing
    // flip as false.
    return {box, transform.attribute("rot").as_double() / 60000.0,
            xml::flag(transform, "flipH").value_or(false),
            xml::flag(transform, "flipV").value_or(false)};
}

EmuRect childSpaceOf(pugi::xml_node groupTransform) {
    const Point offset = pointOf(xml::drawingChild(groupTransform, "chOff"), "x", "y");
    const Point extent = pointOf(xml::drawingChild(groupTransform, "chExt"), "cx", "cy");
    return {offset.x, offset.y, extent.x, extent.y};
}

pugi::xml_node enclosingGroupOf(pugi::xml_node shape) {
    for (pugi::xml_node ancestor = shape.parent(); ancestor; ancestor = ancestor.parent()) {
        // Markup alternatives are passed through. The first ancestor that is neither a group nor
        // an alternative, such as p:spTree, ends the search with null.
        if (xml::isNamed(ancestor, "grpSp") && ns::isShapeTreeML(xml::namespaceOf(ancestor)))
            return ancestor;
        if (!isMarkupAlternative(ancestor))
            return {};
    }
    return {};
}

PointRect toSlidePoints(pugi::xml_node shape, const EmuRect& rect) {
    double x = static_cast<double>(rect.x);
    double y = static_cast<double>(rect.y);
    double cx = static_cast<double>(rect.cx);
    double cy = static_cast<double>(rect.cy);
    // Example: a group with off x 1000, ext cx 2000, chOff x 0 and chExt cx 1000 scales by 2, so a
    // child at x 100 lands at 1000 + 100 × 2 = 1200 EMU. Nested groups are applied in turn,
    // innermost first.
    for (pugi::xml_node group = enclosingGroupOf(shape); group; group = enclosingGroupOf(group)) {
        const pugi::xml_node xfrm = transformElementOf(group);
        const Point off = pointOf(xml::drawingChild(xfrm, "off"), "x", "y");
        const Point ext = pointOf(xml::drawingChild(xfrm, "ext"), "cx", "cy");
        const EmuRect child = childSpaceOf(xfrm);
        const double sx = scale(ext.x, child.cx);
        const double sy = scale(ext.y, child.cy);
        x = static_cast<double>(off.x) + (x - static_cast<double>(child.x)) * sx;
        y = static_cast<double>(off.y) + (y - static_cast<double>(child.y)) * sy;
        cx *= sx;
        cy *= sy;
    }
    return {x / kEmuPerPoint, y / kEmuPerPoint, cx / kEmuPerPoint, cy / kEmuPerPoint};
}

EmuRect toEmu(const PointRect& rect) {
    // Offsets may be negative but extents may not; the first invalid value throws.
    return {toCoordinate(rect.left, false), toCoordinate(rect.top, false),
            toCoordinate(rect.width, true), toCoordinate(rect.height, true)};
}

void setTransform(pugi::xml_node transform, const EmuRect& rect) {
    pugi::xml_node off = transform.child("a:off");
    // a:off is created first and a:ext directly after it, keeping the order the schema requires.
    // Rotation, flips and child offsets already on the element are left unchanged.
    if (!off)
        off = transform.prepend_child("a:off");
    pugi::xml_node ext = transform.child("a:ext");
    if (!ext)
        ext = transform.insert_child_after("a:ext", off);
    for (auto [node, name, value] :
         {std::tuple{off, "x", rect.x}, std::tuple{off, "y", rect.y},
          std::tuple{ext, "cx", rect.cx}, std::tuple{ext, "cy", rect.cy}}) {
        // Existing attributes are overwritten in place and missing ones are appended.
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            attribute = node.append_attribute(name);
        attribute.set_value(static_cast<long long>(value));
    }
}

} // namespace office
