#include "office/view/render/ShapePainter.h"

#include "office/view/render/Blur.h"
#include "office/view/render/PainterState.h"
#include "office/view/render/Pictures.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/ShapeGeometry.h"
#include "office/view/render/ShapeLook.h"
#include "office/view/render/TextLayout.h"
#include "office/view/render/Xml.h"

#include <QPainterPathStroker>
#include <QScopedValueRollback>

#include <cmath>
#include <exception>

namespace office::render {
namespace {

// Only a run or field with non-empty text counts. A body of empty paragraphs or line breaks draws
// no text, so it is never grown to fit.
bool hasVisibleText(pugi::xml_node txBody) {
    for (pugi::xml_node p : txBody.children()) {
        for (pugi::xml_node run : p.children()) {
            const std::string_view name = localName(run);
            if ((name == "r" || name == "fld") && *child(run, "t").text().get())
                return true;
        }
    }
    return false;
}

bool hasGeometry(pugi::xml_node spPr) {
    return child(spPr, "prstGeom") || child(spPr, "custGeom");
}

// Returns the nearest spPr holding a preset or custom geometry, checking the shape's own first;
// otherwise the own spPr, which outlineOf turns into a rectangle.
pugi::xml_node geometrySource(pugi::xml_node element, std::span<const pugi::xml_node> ancestors) {
    const pugi::xml_node own = child(element, "spPr");
    if (hasGeometry(own))
        return own;
    for (pugi::xml_node ancestor : ancestors) {
        if (hasGeometry(child(ancestor, "spPr")))
            return child(ancestor, "spPr");
    }
    return own;
}

QColor mix(const QColor& color, const QColor& with, double share) {
    // Moves each channel `share` of the way toward `with`, keeping alpha: red moved toward white
    // at 0.4 gives (1, 0.4, 0.4).
    return QColor::fromRgbF(float(color.redF() + (with.redF() - color.redF()) * share),
                            float(color.greenF() + (with.greenF() - color.greenF()) * share),
                            float(color.blueF() + (with.blueF() - color.blueF()) * share),
                            color.alphaF());
}

// The fill of a path that asks for its shape's fill lightened or darkened (3-D looking presets).
Fill shaded(Fill fill, geometry::FillMode mode) {
    using geometry::FillMode;
    if (fill.kind != Fill::Kind::Solid || mode == FillMode::Norm)
        return fill;
    // Lighten and Darken move 0.4 of the way to white or black, LightenLess and DarkenLess 0.2;
    // every mode but the two lighten ones darkens.
    const bool lighten = mode == FillMode::Lighten || mode == FillMode::LightenLess;
    const double share = (mode == FillMode::Lighten || mode == FillMode::Darken) ? 0.4 : 0.2;
    fill.color = mix(fill.color, lighten ? QColor(Qt::white) : QColor(Qt::black), share);
    return fill;
}

// A box grown (or shrunk, for a negative `height`) by `height` points the way its text is
// anchored: down from the top, out from the middle, or up from the bottom.
QRectF grown(QRectF box, double height, TextFrame::Anchor anchor) {
    // E.g. a box from 100 to 150 grown by 20 spans 90 to 160 for Middle, 80 to 150 for Bottom, and
    // 100 to 170 for Top (the remaining case).
    if (anchor == TextFrame::Anchor::Middle)
        box.adjust(0, -height / 2, 0, height / 2);
    else if (anchor == TextFrame::Anchor::Bottom)
        box.setTop(box.top() - height);
    else
        box.setBottom(box.bottom() + height);
    return box;
}

// The path shrunk by `inset` points on every side: where a soft edge has faded half way.
QPainterPath insetPath(const QPainterPath& path, double inset) {
    if (inset <= 0)
        return path;
    QPainterPathStroker stroker;
    // A stroke of twice the inset, centred on the outline, covers `inset` on each side of it;
    // subtracting it leaves the inside shrunk by that much.
    stroker.setWidth(2 * inset);
    return path.subtracted(stroker.createStroke(path));
}

} // namespace

// A shape's text with how it is placed and what it inherits.
struct ShapeText {
    pugi::xml_node body;
    TextFrame frame;
    TextStyleChain chain;
};

QString shapeLabel(const Shape& shape, const QString& what) {
    const QString name = QString::fromStdString(shape.name());
    return name.isEmpty() ? what : name;
}

void ShapePainter::drawShapes(pugi::xml_node tree, const ShapeScope& scope) {
    for (const Shape& shape : shapesOf(tree, scope.part))
        drawShape(shape, scope);
}

void ShapePainter::drawShape(const Shape& shape, const ShapeScope& scope) {
    if (shape.hidden())
        return;
    if (scope.skipPlaceholders && shape.placeholder())
        return;
    const std::optional<Placement> placement = placementOf(shape, scope.chain, scope.boxMapping);
    if (!placement)
        return;
    try {
        const PainterState state(painter_);
        drawElement(shape, scope, *placement);
    } catch (const std::exception&) {
        drawStandIn(shape, placement->box, QStringLiteral("?"));
    }
}

void ShapePainter::drawElement(const Shape& shape, const ShapeScope& scope,
                               const Placement& placement) {
    const std::string_view name = localName(shape.element());
    if (name == "sp" || name == "cxnSp")
        drawAutoShape(shape, scope, placement);
    else if (name == "pic")
        drawPicture(shape, scope, placement);
    else if (name == "grpSp")
        drawGroup(shape, scope, placement);
    else if (name == "graphicFrame")
        drawGraphicFrame(shape, scope, placement);
    else
        drawStandIn(shape, placement.box, QStringLiteral("Ink"));
}

void ShapePainter::drawAutoShape(const Shape& shape, const ShapeScope& scope,
                                 const Placement& placement) {
    const pugi::xml_node element = shape.element();
    const std::vector<pugi::xml_node> ancestors = placeholderAncestors(element, scope.chain);
    const ShapeLook look = lookOf(element, ancestors, context_, scope.part, scope.groupFill);
    const pugi::xml_node geometry = geometrySource(element, ancestors);
    const std::optional<ShapeText> text = textOf(element, ancestors, look);
    Placement placed = placement;
    ShapeOutline outline = outlineOf(geometry, placed.box.size());
    // Only horizontal text with growToFit resizes the box. The height the text needs at the text
    // rectangle's width, less that rectangle's height, is added in the anchor's direction, and the
    // outline is evaluated again for the new size.
    if (text && text->frame.growToFit && text->frame.vertical == 0) {
        const double grow =
            neededHeight(text->body, text->chain, text->frame, outline.textRect.width(), context_) -
            outline.textRect.height();
        // Differences of a hundredth of a point or less leave the box as written.
        if (std::abs(grow) > 0.01) {
            placed.box = grown(placed.box, grow, text->frame.anchor);
            outline = outlineOf(geometry, placed.box.size());
        }
    }
    drawShadow(look, outline, placed, false);
    {
        const PainterState state(painter_);
        painter_.setTransform(shapeTransform(placed), true);
        const QRectF box(QPointF(0, 0), placed.box.size());
        // All fills go before any stroke, so a later path's fill cannot cover an earlier path's
        // outline; each fill is inset by half the soft edge and shaded for its path.
        for (const ShapePath& path : outline.paths) {
            if (path.fill != geometry::FillMode::None)
                paintFill(painter_, insetPath(path.path, look.softEdge / 2),
                          shaded(look.fill, path.fill), box, context_);
        }
        for (const ShapePath& path : outline.paths) {
            if (path.stroke)
                strokePath(painter_, path.path, look.line, box);
        }
    }
    // Gets the written placement, because the repeat through drawElement grows the box again
    // itself; the grown box places the mirror.
    drawReflection(shape, scope, placement, look.reflection, placed.box);
    if (!text)
        return;
    QRectF textRect = outline.textRect;
    // The text transform never mirrors, so the text rectangle is mirrored within the box instead:
    // with width 100, a rectangle from 10 to 60 under flipH moves to 40 to 90.
    if (placed.flipH)
        textRect.moveLeft(placed.box.width() - textRect.right());
    if (placed.flipV)
        textRect.moveTop(placed.box.height() - textRect.bottom());
    drawText(*text, placed, textRect);
}

std::optional<ShapeText> ShapePainter::textOf(pugi::xml_node element,
                                              const std::vector<pugi::xml_node>& ancestors,
                                              const ShapeLook& look) const {
    const pugi::xml_node txBody = child(element, "txBody");
    if (!hasVisibleText(txBody))
        return std::nullopt;
    // The shape's bodyPr first, then those of its placeholder ancestors nearest first, handed to
    // readTextFrame in that order.
    std::vector<pugi::xml_node> bodyProperties{child(txBody, "bodyPr")};
    for (pugi::xml_node ancestor : ancestors)
        bodyProperties.push_back(child(ancestor, "txBody", "bodyPr"));
    return ShapeText{txBody, readTextFrame(bodyProperties),
                     textStylesOf(element, ancestors, look, context_)};
}

void ShapePainter::drawText(const ShapeText& text, const Placement& placement,
                            const QRectF& textRect) {
    const PainterState state(painter_);
    painter_.setTransform(textTransform(placement), true);
    drawTextBody(painter_, text.body, text.chain, text.frame, textRect, context_);
}

void ShapePainter::drawPicture(const Shape& shape, const ShapeScope& scope,
                               const Placement& placement) {
    const pugi::xml_node element = shape.element();
    const std::vector<pugi::xml_node> ancestors = placeholderAncestors(element, scope.chain);
    const ShapeLook look = lookOf(element, ancestors, context_, scope.part, scope.groupFill);
    const ShapeOutline outline =
        outlineOf(geometrySource(element, ancestors), placement.box.size());
    const pugi::xml_node blipFill = shape.blipFill();
    // Only a picture with a blip casts a shadow, and then every outline path is part of its
    // silhouette.
    if (child(blipFill, "blip"))
        drawShadow(look, outline, placement, true);
    {
        const PainterState state(painter_);
        painter_.setTransform(shapeTransform(placement), true);
        const QRectF box(QPointF(0, 0), placement.box.size());
        if (child(blipFill, "blip")) {
            // The clip is set inside its own PainterState scope, which ends before the outline is
            // stroked.
            const PainterState clipped(painter_);
            QPainterPath clip;
            for (const ShapePath& path : outline.paths)
                clip.addPath(insetPath(path.path, look.softEdge / 2));
            painter_.setClipPath(clip, Qt::IntersectClip);
            if (!paintBlipFill(painter_, blipFill, scope.part, box, context_))
                paintStandIn(painter_, box, shapeLabel(shape, QStringLiteral("Picture")));
        }
        for (const ShapePath& path : outline.paths) {
            if (path.stroke)
                strokePath(painter_, path.path, look.line, box);
        }
    }
    drawReflection(shape, scope, placement, look.reflection, placement.box);
}

void ShapePainter::drawGroup(const Shape& shape, const ShapeScope& scope,
                             const Placement& placement) {
    const PainterState state(painter_);
    painter_.setTransform(shapeTransform(placement), true);
    ShapeScope members = scope;
    // Members' boxes are mapped from the group's member space into its own coordinates, which the
    // transform above takes on to the parent's.
    members.boxMapping = memberMapping(shape, placement);
    const std::optional<Fill> own =
        readFill(child(shape.element(), "grpSpPr"), context_.colors, Qt::black, scope.part);
    // A group whose own fill is grpFill, or that has none, passes on the fill it got from its
    // enclosing group.
    if (own && own->kind != Fill::Kind::Group)
        members.groupFill = own;
    drawShapes(shape.element(), members);
}

void ShapePainter::drawShadow(const ShapeLook& look, const ShapeOutline& outline,
                              const Placement& placement, bool picture) {
    if (!look.shadow || look.shadow->color.alpha() == 0)
        return;
    const Shadow& shadow = *look.shadow;
    const PainterState state(painter_);
    // The offset is applied before the shape's transform, in the parent's coordinates, so it does
    // not turn or flip with the shape.
    painter_.translate(shadow.offset);
    painter_.setTransform(shapeTransform(placement), true);
    QPainterPath silhouette;
    for (const ShapePath& path : outline.paths) {
        // Pictures cast their whole outline; other shapes cast only the paths they fill, and only
        // when their fill is visible.
        if (picture || (look.fill.isVisible() && path.fill != geometry::FillMode::None))
            silhouette.addPath(path.path);
    }
    if (!silhouette.isEmpty()) {
        if (shadow.blur > 0)
            fillBlurred(painter_, silhouette, shadow.color, shadow.blur);
        else
            painter_.fillPath(silhouette, shadow.color);
        return;
    }
    // With nothing filled, the outline casts the shadow instead if it is visible, stroked in the
    // shadow colour.
    if (!look.line.isVisible())
        return;
    Line line = look.line;
    line.fill = Fill::solid(shadow.color);
    const QRectF box(QPointF(0, 0), placement.box.size());
    for (const ShapePath& path : outline.paths) {
        if (path.stroke)
            strokePath(painter_, path.path, line, box);
    }
}

void ShapePainter::drawReflection(const Shape& shape, const ShapeScope& scope,
                                  const Placement& placement,
                                  const std::optional<Reflection>& reflection, const QRectF& box) {
    // reflecting_ stops the repeat drawn below from drawing a reflection of its own.
    if (!reflection || reflecting_)
        return;
    // The reflection is drawn at one opacity, the mean of start and end: 1 and 0 give 0.5.
    const double opacity = (reflection->startOpacity + reflection->endOpacity) / 2;
    if (opacity <= 0 || reflection->extent <= 0)
        return;
    const PainterState state(painter_);
    const double top = box.bottom() + reflection->distance;
    // The outline's pen may reach past the box's sides.
    const double margin = box.width() / 10;
    // The clip is a strip starting `distance` below the box and `extent` of its height tall, wider
    // by a tenth of the box's width on each side.
    painter_.setClipRect(QRectF(box.left() - margin, top, box.width() + 2 * margin,
                                box.height() * reflection->extent),
                         Qt::IntersectClip);
    painter_.setOpacity(painter_.opacity() * opacity);
    // Mirrors y about the midpoint between the box's bottom and the strip's top: for a box from 0
    // to 100 and a distance of 10, y' = 210 - y, so the bottom edge lands at 110 and the top at
    // 210.
    painter_.setTransform(QTransform(1, 0, 0, -1, 0, box.bottom() + top), true);
    const QScopedValueRollback<bool> reflecting(reflecting_, true);
    drawElement(shape, scope, placement);
}

void ShapePainter::drawStandIn(const Shape& shape, const QRectF& box, const QString& what) {
    paintStandIn(painter_, box, shapeLabel(shape, what));
}

} // namespace office::render
