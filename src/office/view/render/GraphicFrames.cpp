// Graphic frames: tables, charts, OLE objects shown by their preview picture, and diagrams
// (SmartArt) drawn from the drawing their program saved with them.

#include "office/opc/Package.h"
#include "office/presentation/Namespaces.h"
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

Part* related(Part* part, const char* id) {
    return part && *id ? part->related(id) : nullptr;
}

pugi::xml_node findByLocalName(pugi::xml_node root, std::string_view name) {
    return root.find_node([&](pugi::xml_node node) { return isNamed(node, name); });
}

// Older files keep an OLE object's preview in the slide's legacy VML drawing, on the VML shape
// whose id is the object's spid.
Part* legacyPreview(Part* slidePart, std::string_view shapeId) {
    if (!slidePart || shapeId.empty())
        return nullptr;
    for (const Relationship& relationship : slidePart->relationships()) {
        if (relationship.external || !reltype::isOfKind(relationship.type, "vmlDrawing"))
            continue;
        Part* vml = slidePart->related(relationship.id);
        if (!vml)
            continue;
        try {
            const pugi::xml_node shape = vml->xml().find_node([&](pugi::xml_node node) {
                return isNamed(node, "shape") && node.attribute("id").value() == shapeId;
            });
            const pugi::xml_node image = child(shape, "imagedata");
            const char* id = image.attribute("o:relid").value();
            if (Part* picture = related(vml, *id ? id : image.attribute("r:id").value()))
                return picture;
        } catch (const std::exception&) {
            // A VML drawing that is not well-formed XML holds no usable preview.
        }
    }
    return nullptr;
}

Part* diagramData(Part* slidePart, pugi::xml_node graphicData) {
    return related(slidePart, child(graphicData, "relIds").attribute("r:dm").value());
}

// The drawing part of a diagram: its data part names it (dsp:dataModelExt/@relId) among the
// relationships of the slide.
Part* diagramDrawing(Part* slidePart, Part* data) {
    if (!data)
        return nullptr;
    const pugi::xml_node extension = findByLocalName(data->xml(), "dataModelExt");
    return related(slidePart, extension.attribute("relId").value());
}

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
    if (!data)
        return {};
    for (pugi::xml_node point : child(data->xml().document_element(), "ptLst").children()) {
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
        if (!text.trimmed().isEmpty())
            lines << text.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void ShapePainter::drawGraphicFrame(pugi::xml_node element, const ShapeScope& scope,
                                    const Placement& placement) {
    const PainterState state(painter_);
    painter_.setTransform(shapeTransform(placement), true);
    const QRectF box(QPointF(0, 0), placement.box.size());
    const pugi::xml_node data = child(element, "graphic", "graphicData");
    const std::string_view uri = data.attribute("uri").value();
    if (uri.ends_with("/table")) {
        drawTable(painter_, child(data, "tbl"), box, context_, scope.part);
    } else if (uri.ends_with("/chart")) {
        Part* chart = related(scope.part, child(data, "chart").attribute("r:id").value());
        if (!chart || !drawChart(painter_, *chart, box, context_))
            drawStandIn(element, box, QStringLiteral("Chart"));
    } else if (uri.ends_with("/ole")) {
        drawOleObject(element, scope, box);
    } else if (uri.ends_with("/diagram")) {
        drawDiagram(element, scope, box);
    } else {
        drawStandIn(element, box, QStringLiteral("Object"));
    }
}

void ShapePainter::drawOleObject(pugi::xml_node element, const ShapeScope& scope,
                                 const QRectF& box) {
    const pugi::xml_node object = oleObjectOf(element);
    if (const pugi::xml_node picture = child(object, "pic")) {
        if (paintBlipFill(painter_, child(picture, "blipFill"), scope.part, box, context_))
            return;
    } else if (Part* preview = legacyPreview(scope.part, object.attribute("spid").value())) {
        if (paintImagePart(painter_, *preview, box, context_))
            return;
    }
    const QString progId = QString::fromUtf8(object.attribute("progId").value());
    drawStandIn(element, box, progId.isEmpty() ? QStringLiteral("Object") : progId);
}

void ShapePainter::drawDiagram(pugi::xml_node element, const ShapeScope& scope, const QRectF& box) {
    const pugi::xml_node graphicData = child(element, "graphic", "graphicData");
    Part* data = diagramData(scope.part, graphicData);
    Part* drawing = diagramDrawing(scope.part, data);
    const pugi::xml_node tree =
        drawing ? child(drawing->xml().document_element(), "spTree") : pugi::xml_node();
    if (!hasShapes(tree)) {
        // Laying a diagram out from its data is its program's work; what it says still shows.
        const QString text = diagramText(data);
        if (text.isEmpty())
            drawStandIn(element, box, QStringLiteral("Diagram"));
        else
            paintTextStandIn(painter_, box, text);
        return;
    }
    ShapeScope inner;
    inner.part = drawing;
    drawShapes(tree, inner);
}

} // namespace office::render
