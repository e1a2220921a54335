#include "office/view/render/Placement.h"

#include "office/presentation/Transform.h"
#include "office/view/render/Xml.h"

namespace office::render {
namespace {

QTransform aboutCenter(const QRectF& box, double rotation, double scaleX, double scaleY) {
    const QPointF center = box.center();
    return QTransform::fromTranslate(-box.width() / 2, -box.height() / 2) *
           QTransform::fromScale(scaleX, scaleY) * QTransform().rotate(rotation) *
           QTransform::fromTranslate(center.x(), center.y());
}

} // namespace

pugi::xml_node transformOf(pugi::xml_node element) {
    for (const char* properties : {"spPr", "grpSpPr"}) {
        if (const pugi::xml_node xfrm = child(element, properties, "xfrm"))
            return xfrm;
    }
    return child(element, "xfrm");
}

std::optional<Placement> placementOf(pugi::xml_node element,
                                     std::span<const InheritanceLevel> chain) {
    Placement placement;
    const pugi::xml_node xfrm = transformOf(element);
    const pugi::xml_node off = child(xfrm, "off");
    const pugi::xml_node ext = child(xfrm, "ext");
    if (off && ext) {
        placement.box = QRectF(points(off, "x").value_or(0), points(off, "y").value_or(0),
                               points(ext, "cx").value_or(0), points(ext, "cy").value_or(0));
    } else if (const std::optional<EmuRect> inherited = effectiveTransform(element, chain)) {
        placement.box = QRectF(double(inherited->x), double(inherited->y), double(inherited->cx),
                               double(inherited->cy));
        placement.box =
            QRectF(placement.box.topLeft() / kEmuPerPoint, placement.box.size() / kEmuPerPoint);
    } else {
        return std::nullopt;
    }
    placement.rotation = degrees(xfrm, "rot").value_or(0);
    placement.flipH = flag(xfrm, "flipH").value_or(false);
    placement.flipV = flag(xfrm, "flipV").value_or(false);
    return placement;
}

QTransform shapeTransform(const Placement& p) {
    return aboutCenter(p.box, p.rotation, p.flipH ? -1 : 1, p.flipV ? -1 : 1);
}

QTransform textTransform(const Placement& p) {
    return aboutCenter(p.box, p.rotation + (p.flipV ? 180 : 0), 1, 1);
}

QTransform childTransform(pugi::xml_node groupTransform, const QSizeF& size) {
    const pugi::xml_node chOff = child(groupTransform, "chOff");
    const pugi::xml_node chExt = child(groupTransform, "chExt");
    const double cx = points(chExt, "cx").value_or(0), cy = points(chExt, "cy").value_or(0);
    const double sx = cx > 0 ? size.width() / cx : 1;
    const double sy = cy > 0 ? size.height() / cy : 1;
    return QTransform::fromTranslate(-points(chOff, "x").value_or(0),
                                     -points(chOff, "y").value_or(0)) *
           QTransform::fromScale(sx, sy);
}

} // namespace office::render
