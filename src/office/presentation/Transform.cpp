#include "office/presentation/Transform.h"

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

Point pointOf(pugi::xml_node node, const char* xName, const char* yName) {
    return {xml::integerAttribute(node, xName).value_or(0),
            xml::integerAttribute(node, yName).value_or(0)};
}

double scale(std::int64_t extent, std::int64_t childExtent) {
    return childExtent == 0 ? 1.0 : static_cast<double>(extent) / static_cast<double>(childExtent);
}

std::int64_t toCoordinate(double points, bool isExtent) {
    const double emu = std::round(points * kEmuPerPoint);
    if (!std::isfinite(emu) || std::fabs(emu) > kMaxCoordinate || (isExtent && emu < 0))
        throw PresentationError("Invalid shape position or size: " + std::to_string(points) +
                                " points");
    return static_cast<std::int64_t>(emu);
}

} // namespace

pugi::xml_node transformElementOf(pugi::xml_node shape) {
    if (const pugi::xml_node spPr = shape.child("p:spPr"))
        return spPr.child("a:xfrm");
    if (const pugi::xml_node grpSpPr = shape.child("p:grpSpPr"))
        return grpSpPr.child("a:xfrm");
    for (pugi::xml_node child = shape.first_child(); child; child = child.next_sibling()) {
        if (xml::localName(child) == "xfrm")
            return child;
    }
    return {};
}

std::optional<EmuRect> ownTransform(pugi::xml_node shape) {
    const pugi::xml_node xfrm = transformElementOf(shape);
    const pugi::xml_node off = xfrm.child("a:off");
    const pugi::xml_node ext = xfrm.child("a:ext");
    if (!off || !ext)
        return std::nullopt;
    const Point offset = pointOf(off, "x", "y");
    const Point extent = pointOf(ext, "cx", "cy");
    return EmuRect{offset.x, offset.y, extent.x, extent.y};
}

PointRect toSlidePoints(pugi::xml_node shape, const EmuRect& rect) {
    double x = static_cast<double>(rect.x);
    double y = static_cast<double>(rect.y);
    double cx = static_cast<double>(rect.cx);
    double cy = static_cast<double>(rect.cy);
    for (pugi::xml_node ancestor = shape.parent(); ancestor; ancestor = ancestor.parent()) {
        if (std::string_view(ancestor.name()) != "p:grpSp")
            continue;
        const pugi::xml_node xfrm = ancestor.child("p:grpSpPr").child("a:xfrm");
        const Point off = pointOf(xfrm.child("a:off"), "x", "y");
        const Point ext = pointOf(xfrm.child("a:ext"), "cx", "cy");
        const Point chOff = pointOf(xfrm.child("a:chOff"), "x", "y");
        const Point chExt = pointOf(xfrm.child("a:chExt"), "cx", "cy");
        const double sx = scale(ext.x, chExt.x);
        const double sy = scale(ext.y, chExt.y);
        x = static_cast<double>(off.x) + (x - static_cast<double>(chOff.x)) * sx;
        y = static_cast<double>(off.y) + (y - static_cast<double>(chOff.y)) * sy;
        cx *= sx;
        cy *= sy;
    }
    return {x / kEmuPerPoint, y / kEmuPerPoint, cx / kEmuPerPoint, cy / kEmuPerPoint};
}

EmuRect toEmu(const PointRect& rect) {
    return {toCoordinate(rect.left, false), toCoordinate(rect.top, false),
            toCoordinate(rect.width, true), toCoordinate(rect.height, true)};
}

void setTransform(pugi::xml_node transform, const EmuRect& rect) {
    pugi::xml_node off = transform.child("a:off");
    if (!off)
        off = transform.prepend_child("a:off");
    pugi::xml_node ext = transform.child("a:ext");
    if (!ext)
        ext = transform.insert_child_after("a:ext", off);
    for (auto [node, name, value] :
         {std::tuple{off, "x", rect.x}, std::tuple{off, "y", rect.y},
          std::tuple{ext, "cx", rect.cx}, std::tuple{ext, "cy", rect.cy}}) {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            attribute = node.append_attribute(name);
        attribute.set_value(static_cast<long long>(value));
    }
}

} // namespace office
