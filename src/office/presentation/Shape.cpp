/*
 * Implements the shape handle by reading its element in place on every call, with nothing cached.
 * Identity and visibility come from the cNvPr of the shape's non-visual properties. Geometry comes
 * from the shape's own transform or, failing that, from the layout and master reached through its
 * part's relationships. Free functions list the shapes of a tree or group, filter placeholders,
 * and build the inheritance chain that geometry falls back on.
 */
#include "office/presentation/Shape.h"

#include "office/opc/Package.h"
#include "office/presentation/AlternateContent.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/PartLinks.h"
#include "office/presentation/Text.h"
#include "office/presentation/XmlUtil.h"

namespace office {
namespace {

// Null when the shape has no non-visual properties, and the attribute reads below then yield 0, an
// empty string, or absent.
pugi::xml_node commonProperties(pugi::xml_node element) {
    return xml::shapeChild(nonVisualPropertiesOf(element), "cNvPr");
}

// The placement of a shape whose box is `box`; nothing without a box.
std::optional<ShapePlacement> placementWithin(pugi::xml_node element,
                                              const std::optional<EmuRect>& box) {
    if (!box)
        return std::nullopt;
    return placementOf(transformElementOf(element), *box);
}

} // namespace

std::uint32_t Shape::id() const {
    return commonProperties(element_).attribute("id").as_uint();
}

std::string Shape::name() const {
    return commonProperties(element_).attribute("name").value();
}

bool Shape::hidden() const {
    // An absent hidden attribute means the shape is shown.
    return xml::flag(commonProperties(element_), "hidden").value_or(false);
}

ShapeType Shape::type() const {
    return shapeTypeOf(element_);
}

std::optional<PlaceholderKey> Shape::placeholder() const {
    return placeholderOf(element_);
}

// Most shapes carry their own transform; the chain of layout and master takes relationship
// lookups to build, so only the shapes that inherit their transform pay for it.
std::optional<EmuRect> Shape::effectiveBox() const {
    if (std::optional<EmuRect> own = ownTransform(element_))
        return own;
    // Without a part no chain can be built, so a placeholder outside a package has no box.
    return part_ ? effectiveTransform(element_, inheritanceChainOf(*part_)) : std::nullopt;
}

PointRect Shape::bounds() const {
    const std::optional<EmuRect> rect = effectiveBox();
    // A shape with no box gives a default PointRect rather than an error.
    return rect ? toSlidePoints(element_, *rect) : PointRect{};
}

std::optional<ShapePlacement> Shape::placement(std::span<const InheritanceLevel> chain) const {
    return placementWithin(element_, effectiveTransform(element_, chain));
}

std::optional<ShapePlacement> Shape::placement() const {
    return placementWithin(element_, effectiveBox());
}

Shape Shape::group() const {
    return Shape(enclosingGroupOf(element_), part_);
}

std::optional<EmuRect> Shape::childSpace() const {
    if (!isGroup())
        return std::nullopt;
    return childSpaceOf(transformElementOf(element_));
}

pugi::xml_node Shape::textBody() const {
    return xml::shapeChild(element_, "txBody");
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

pugi::xml_node Shape::blipFill() const {
    return resolvedChild(element_, "blipFill", ns::isShapeTreeML);
}

Part* Shape::imagePart() const {
    return blipPart(xml::drawingChild(blipFill(), "blip"), part_);
}

pugi::xml_node Shape::table() const {
    return xml::drawingChild(graphicDataOf(element_), "tbl");
}

Part* Shape::chartPart() const {
    if (graphicKindOf(element_) != GraphicKind::Chart)
        return nullptr;
    // Takes the first child of the graphic data whose r:id resolves in this part; a chart frame
    // whose references all fail gives null.
    for (pugi::xml_node content : graphicDataOf(element_).children()) {
        if (Part* chart = relatedById(part_, content.attribute("r:id").value()))
            return chart;
    }
    return nullptr;
}

std::vector<Shape> Shape::children() const {
    return isGroup() ? shapesOf(element_, part_) : std::vector<Shape>{};
}

bool Shape::isGroup() const {
    // Checks the namespace, not the prefix, so groups in drawings written with other prefixes
    // count too.
    return xml::isNamed(element_, "grpSp") && ns::isShapeTreeML(xml::namespaceOf(element_));
}

std::vector<Shape> shapesOf(pugi::xml_node tree, Part* part) {
    std::vector<Shape> shapes;
    // Children that are not shapes, such as the tree's own non-visual and group properties, are
    // skipped; each shape is handed the tree's part.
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

// Example: for a slide the chain is [layout tree, false] then [master tree, true], nearest level
// first. The master is reached only through the layout, so a slide without a layout relationship
// gets an empty chain. A layout gets only its master, and any other root element gets an empty
// chain.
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
