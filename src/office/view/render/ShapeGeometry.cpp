/*
 * Turns the geometry among a shape's properties into Qt paths in points. evaluateGeometry
 * evaluates a custom or preset geometry in EMU, and fromOutline converts each command and the text
 * rectangle. outlineOf falls back to a plain rectangle when there is no geometry or evaluation
 * fails.
 */
#include "office/view/render/ShapeGeometry.h"

#include "office/geometry/GeometryXml.h"
#include "office/geometry/Presets.h"
#include "office/presentation/Transform.h"
#include "office/view/render/Xml.h"

#include <type_traits>

namespace office::render {
namespace {

using namespace office::geometry;

QPointF toPoints(const Point& p) {
    return QPointF(p.x / kEmuPerPoint, p.y / kEmuPerPoint);
}

void append(QPainterPath& path, const PathCommand& command) {
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, MoveTo>) {
                path.moveTo(toPoints(c.to));
            } else if constexpr (std::is_same_v<T, LineTo>) {
                path.lineTo(toPoints(c.to));
            } else if constexpr (std::is_same_v<T, QuadTo>) {
                path.quadTo(toPoints(c.control), toPoints(c.to));
            } else if constexpr (std::is_same_v<T, CubicTo>) {
                path.cubicTo(toPoints(c.control1), toPoints(c.control2), toPoints(c.to));
            } else if constexpr (std::is_same_v<T, ArcTo>) {
                // An arc arrives as ready-made cubic curves, appended one after another.
                for (const CubicTo& curve : c.curves)
                    path.cubicTo(toPoints(curve.control1), toPoints(curve.control2),
                                 toPoints(curve.to));
            } else {
                // Every command type not matched above closes the current subpath.
                path.closeSubpath();
            }
        },
        command);
}

ShapeOutline fromOutline(const Outline& outline) {
    ShapeOutline result;
    for (const OutlinePath& source : outline.paths) {
        ShapePath shapePath;
        shapePath.fill = source.fill;
        shapePath.stroke = source.stroke;
        for (const PathCommand& command : source.commands)
            append(shapePath.path, command);
        result.paths.push_back(std::move(shapePath));
    }
    const Rect& t = outline.textRect;
    // Normalized so that a text rectangle written with right before left, or bottom above top,
    // still has a positive size.
    result.textRect =
        QRectF(QPointF(t.left, t.top) / kEmuPerPoint, QPointF(t.right, t.bottom) / kEmuPerPoint)
            .normalized();
    return result;
}

Result<Outline> evaluateGeometry(pugi::xml_node spPr, double width, double height) {
    // A custom geometry is chosen over a preset one when both are present; read errors come back
    // as GeometryError.
    if (const pugi::xml_node custom = child(spPr, "custGeom")) {
        const Result<Geometry> compiled = readCustomGeometry(custom);
        if (!compiled)
            return GeometryError{compiled.error()};
        return evaluate(compiled.value(), width, height);
    }
    const Result<PresetShape> preset = readPresetGeometry(child(spPr, "prstGeom"));
    if (!preset)
        return GeometryError{preset.error()};
    return evaluatePreset(preset->name, width, height, preset->adjusts);
}

} // namespace

ShapeOutline rectangleOutline(const QSizeF& size) {
    ShapeOutline outline;
    ShapePath rect;
    rect.path.addRect(QRectF(QPointF(0, 0), size));
    outline.paths.push_back(std::move(rect));
    // The text takes the whole box, and the single path keeps ShapePath's defaults: normal fill,
    // stroked.
    outline.textRect = QRectF(QPointF(0, 0), size);
    return outline;
}

ShapeOutline outlineOf(pugi::xml_node spPr, const QSizeF& size) {
    if (!child(spPr, "custGeom") && !child(spPr, "prstGeom"))
        return rectangleOutline(size);
    const Result<Outline> outline =
        evaluateGeometry(spPr, size.width() * kEmuPerPoint, size.height() * kEmuPerPoint);
    if (!outline)
        return rectangleOutline(size);
    return fromOutline(outline.value());
}

} // namespace office::render
