#pragma once

// Draws the shapes of a shape tree in z-order: auto shapes and connectors with their geometry,
// fill, outline and text; pictures; groups; and graphic frames (tables, charts, OLE objects by
// their preview, diagrams by their drawing). A shape that fails to draw becomes a plain frame,
// and the others are drawn all the same.

#include "office/presentation/Shape.h"
#include "office/view/render/Fills.h"
#include "office/view/render/Placement.h"

#include <QString>

#include <pugixml.hpp>

#include <optional>
#include <vector>

class QPainter;

namespace office {
class Part;
}

namespace office::render {

struct RenderContext;
struct Reflection;
struct Shadow;
struct ShapeLook;
struct ShapeOutline;
struct ShapeText;

// Where the shapes being drawn come from.
struct ShapeScope {
    Part* part = nullptr;                // whose relationships the XML names
    std::vector<InheritanceLevel> chain; // what its placeholders inherit from
    bool skipPlaceholders = false;       // for the layout's and master's own shapes
    std::optional<Fill> groupFill;       // what grpFill means for the members of a group
    // Maps the boxes of a group's members (written in its child coordinates) to the painter's
    // coordinates. Only boxes are mapped: line widths and text sizes are not scaled with a
    // group, so the painter itself is never scaled by one.
    QTransform boxMapping;
};

class ShapePainter {
public:
    ShapePainter(QPainter& painter, RenderContext& context)
        : painter_(painter), context_(context) {}

    // Draws the shapes among the children of `tree` (p:spTree, p:grpSp, dsp:spTree).
    void drawShapes(pugi::xml_node tree, const ShapeScope& scope);

private:
    void drawShape(const Shape& shape, const ShapeScope& scope);
    void drawElement(const Shape& shape, const ShapeScope& scope, const Placement& placement);
    void drawAutoShape(const Shape& shape, const ShapeScope& scope, const Placement& placement);
    void drawPicture(const Shape& shape, const ShapeScope& scope, const Placement& placement);
    void drawGroup(const Shape& shape, const ShapeScope& scope, const Placement& placement);
    void drawGraphicFrame(const Shape& shape, const ShapeScope& scope, const Placement& placement);
    void drawOleObject(const Shape& shape, const ShapeScope& scope, const QRectF& box);
    void drawDiagram(const Shape& shape, const QRectF& box);
    std::optional<ShapeText> textOf(pugi::xml_node element,
                                    const std::vector<pugi::xml_node>& ancestors,
                                    const ShapeLook& look) const;
    void drawText(const ShapeText& text, const Placement& placement, const QRectF& textRect);
    void drawShadow(const ShapeLook& look, const ShapeOutline& outline, const Placement& placement,
                    bool picture);
    // Draws the shape once more, mirrored below `box` (where it was drawn) and faded.
    void drawReflection(const Shape& shape, const ShapeScope& scope, const Placement& placement,
                        const std::optional<Reflection>& reflection, const QRectF& box);
    void drawStandIn(const Shape& shape, const QRectF& box, const QString& what);

    QPainter& painter_;
    RenderContext& context_;
    bool reflecting_ = false; // a reflection shows no reflection of its own
};

// The label of a stand-in: the shape's name, or what it is.
QString shapeLabel(const Shape& shape, const QString& what);

} // namespace office::render
