// Graphic frames: tables, charts, OLE objects shown by their preview picture, and diagrams
// (SmartArt) drawn from the drawing their program saved with them.

#include "office/presentation/PartLinks.h"
#include "office/presentation/ShapeType.h"
#include "office/view/render/Charts.h"
#include "office/view/render/PainterState.h"
#include "office/view/render/Pictures.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/ShapePainter.h"
#include "office/view/render/Tables.h"
#include "office/view/render/Xml.h"

#include <QStringList>

#include <exception>

namespace office::render {
namespace {

// Looks only at direct children of the tree: a group counts as a shape, but what a group holds is
// not examined.
bool hasShapes(pugi::xml_node tree) {
    for (pugi::xml_node node : tree.children()) {
        const std::string_view name = localName(node);
        if (name == "sp" || name == "grpSp" || name == "pic" || name == "cxnSp")
            return true;
    }
    return false;
}

// The text of a diagram's nodes, one per line, for a diagram without a drawing to show.
QString diagramText(Part* data) {
    QStringList lines;
    // Only pt elements whose type is absent or "node" are read. A point's text joins the t of
    // every a:r across all its paragraphs, with no separator between paragraphs.
    for (pugi::xml_node point : child(xmlRootOf(data), "ptLst").children()) {
        const std::string_view type = point.attribute("type").value();
        if (!isNamed(point, "pt") || !(type.empty() || type == "node"))
            continue;
        QString text;
        for (pugi::xml_node p : child(point, "t").children()) {
            for (pugi::xml_node run : p.children()) {
                if (isNamed(run, "r"))
                    text += QString::fromUtf8(child(run, "t").text().get());
            }
        }
        // Points whose text is blank add no line.
        if (!text.trimmed().isEmpty())
            lines << text.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void ShapePainter::drawGraphicFrame(const Shape& shape, const ShapeScope& scope,
                                    const Placement& placement) {
    // Restores the painter after the shape transform below, also when a drawing call throws.
    const PainterState state(painter_);
    painter_.setTransform(shapeTransform(placement), true);
    // After the shape transform, the frame's content is drawn in its own coordinates, with the
    // origin at its top left.
    const QRectF box(QPointF(0, 0), placement.box.size());
    const pugi::xml_node data = child(shape.element(), "graphic", "graphicData");
    const std::string_view uri = data.attribute("uri").value();
    if (uri.ends_with("/table")) {
        drawTable(painter_, child(data, "tbl"), box, context_, scope.part);
    } else if (uri.ends_with("/chart")) {
        Part* chart = shape.chartPart();
        if (!chart || !drawChart(painter_, *chart, box, context_))
            drawStandIn(shape, box, QStringLiteral("Chart"));
    } else if (uri.ends_with("/ole")) {
        drawOleObject(shape, scope, box);
    } else if (uri.ends_with("/diagram")) {
        drawDiagram(shape, box);
    } else {
        drawStandIn(shape, box, QStringLiteral("Object"));
    }
}

void ShapePainter::drawOleObject(const Shape& shape, const ShapeScope& scope, const QRectF& box) {
    const pugi::xml_node object = shape.oleObject();
    if (const pugi::xml_node picture = child(object, "pic")) {
        if (paintBlipFill(painter_, child(picture, "blipFill"), scope.part, box, context_))
            return;
    } else if (Part* preview = shape.legacyPreviewPart()) {
        if (paintImagePart(painter_, *preview, box, context_))
            return;
    }
    const QString progId = QString::fromStdString(shape.progId());
    drawStandIn(shape, box, progId.isEmpty() ? QStringLiteral("Object") : progId);
}

void ShapePainter::drawDiagram(const Shape& shape, const QRectF& box) {
    Part* drawing = shape.diagramDrawingPart();
    const pugi::xml_node tree = child(xmlRootOf(drawing), "spTree");
    if (!hasShapes(tree)) {
        // Laying a diagram out from its data is its program's work; what it says still shows.
        const QString text = diagramText(shape.diagramDataPart());
        if (text.isEmpty())
            drawStandIn(shape, box, QStringLiteral("Diagram"));
        else
            paintTextStandIn(painter_, box, text);
        return;
    }
    // The drawing's shapes resolve their relationships against the drawing part rather than the
    // slide's, so the inner scope names that part.
    ShapeScope inner;
    inner.part = drawing;
    drawShapes(tree, inner);
}

} // namespace office::render
