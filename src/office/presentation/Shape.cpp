#include "office/presentation/Shape.h"

#include "office/opc/Package.h"
#include "office/presentation/AlternateContent.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/PartLinks.h"
#include "office/presentation/Text.h"

namespace office {
namespace {

pugi::xml_node commonProperties(pugi::xml_node element) {
    return nonVisualPropertiesOf(element).child("p:cNvPr");
}

Part* relatedOf(Part* part, const char* relationshipId) {
    return part && *relationshipId ? part->related(relationshipId) : nullptr;
}

} // namespace

std::uint32_t Shape::id() const {
    return commonProperties(element_).attribute("id").as_uint();
}

std::string Shape::name() const {
    return commonProperties(element_).attribute("name").value();
}

ShapeType Shape::type() const {
    return shapeTypeOf(element_);
}

std::optional<PlaceholderKey> Shape::placeholder() const {
    return placeholderOf(element_);
}

PointRect Shape::bounds() const {
    const std::vector<InheritanceLevel> chain =
        part_ ? inheritanceChainOf(*part_) : std::vector<InheritanceLevel>{};
    const std::optional<EmuRect> rect = effectiveTransform(element_, chain);
    return rect ? toSlidePoints(element_, *rect) : PointRect{};
}

pugi::xml_node Shape::textBody() const {
    return element_.child("p:txBody");
}

std::string Shape::text() const {
    return textOf(textBody());
}

pugi::xml_node Shape::oleObject() const {
    return oleObjectOf(element_);
}

std::string Shape::progId() const {
    return oleObject().attribute("progId").value();
}

Part* Shape::imagePart() const {
    const pugi::xml_node blipFill = resolvedChild(element_, "p:blipFill");
    return relatedOf(part_, blipFill.child("a:blip").attribute("r:embed").value());
}

pugi::xml_node Shape::table() const {
    return graphicDataOf(element_).child("a:tbl");
}

Part* Shape::chartPart() const {
    if (graphicKindOf(element_) != GraphicKind::Chart)
        return nullptr;
    for (pugi::xml_node content : graphicDataOf(element_).children()) {
        if (Part* chart = relatedOf(part_, content.attribute("r:id").value()))
            return chart;
    }
    return nullptr;
}

std::vector<Shape> Shape::children() const {
    if (std::string_view(element_.name()) != "p:grpSp")
        return {};
    return shapesOf(element_, part_);
}

std::vector<Shape> shapesOf(pugi::xml_node tree, Part* part) {
    std::vector<Shape> shapes;
    for (pugi::xml_node element : resolvedChildren(tree)) {
        if (isShapeElement(element))
            shapes.emplace_back(element, part);
    }
    return shapes;
}

std::vector<Shape> placeholdersAmong(const std::vector<Shape>& shapes) {
    std::vector<Shape> placeholders;
    for (const Shape& shape : shapes) {
        if (shape.placeholder())
            placeholders.push_back(shape);
    }
    return placeholders;
}

std::vector<InheritanceLevel> inheritanceChainOf(Part& part) {
    std::vector<InheritanceLevel> chain;
    const std::string_view root = part.xml().document_element().name();
    Part* master = nullptr;
    if (root == "p:sld") {
        if (Part* layout = relatedByType(part, reltype::slideLayout)) {
            chain.push_back({shapeTreeOf(*layout), false});
            master = relatedByType(*layout, reltype::slideMaster);
        }
    } else if (root == "p:sldLayout") {
        master = relatedByType(part, reltype::slideMaster);
    }
    if (master)
        chain.push_back({shapeTreeOf(*master), true});
    return chain;
}

} // namespace office
