// The parts a graphic frame shows besides its own XML: the preview of an OLE object kept in a
// legacy VML drawing, and the data and drawing of a diagram.

#include "office/opc/Package.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/PartLinks.h"
#include "office/presentation/Shape.h"
#include "office/presentation/ShapeType.h"
#include "office/presentation/XmlUtil.h"

#include <exception>

namespace office {
namespace {

pugi::xml_node findByLocalName(pugi::xml_node root, std::string_view name) {
    return root.find_node([&](pugi::xml_node node) { return xml::isNamed(node, name); });
}

// The picture of the VML shape `shapeId` in a legacy drawing: o:relid, or r:id where a writer
// used that.
Part* vmlShapePicture(Part& vml, std::string_view shapeId) {
    const pugi::xml_node shape = vml.xml().find_node([&](pugi::xml_node node) {
        return xml::isNamed(node, "shape") && node.attribute("id").value() == shapeId;
    });
    const pugi::xml_node image = xml::child(shape, "imagedata");
    const char* id = image.attribute("o:relid").value();
    return relatedById(&vml, *id ? id : image.attribute("r:id").value());
}

} // namespace

Part* Shape::legacyPreviewPart() const {
    const std::string_view shapeId = oleObject().attribute("spid").value();
    if (!part_ || shapeId.empty())
        return nullptr;
    for (const Relationship& relationship : part_->relationships()) {
        if (relationship.external || !reltype::isOfKind(relationship.type, "vmlDrawing"))
            continue;
        Part* vml = part_->related(relationship.id);
        if (!vml)
            continue;
        try {
            if (Part* picture = vmlShapePicture(*vml, shapeId))
                return picture;
        } catch (const std::exception&) {
            // A VML drawing that is not well-formed XML holds no usable preview.
        }
    }
    return nullptr;
}

Part* Shape::diagramDataPart() const {
    return relatedById(part_,
                       xml::child(graphicDataOf(element_), "relIds").attribute("r:dm").value());
}

// The data part names the drawing (dsp:dataModelExt/@relId) among the relationships of the
// slide, not of itself.
Part* Shape::diagramDrawingPart() const {
    Part* data = diagramDataPart();
    if (!data)
        return nullptr;
    const pugi::xml_node extension = findByLocalName(data->xml(), "dataModelExt");
    return relatedById(part_, extension.attribute("relId").value());
}

} // namespace office
