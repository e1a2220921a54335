/*
 * Adds shapes to a slide's shape tree and removes them along with relationships that only they
 * used. nextShapeId looks for a free id among every cNvPr in the whole document, and
 * appendShapeElement writes that id into the new shape's non-visual properties. removeShapeElement
 * detaches the shape, or the alternate-content wrapper around it, and then keeps each released
 * relationship id that the part still references.
 */
#include "office/presentation/ShapeTree.h"

#include "office/opc/Package.h"
#include "office/presentation/AlternateContent.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/SchemaOrder.h"
#include "office/presentation/XmlUtil.h"

#include <set>
#include <string_view>

namespace office {
namespace {

// The largest signed 32-bit value. Once the largest id in use reaches it, nextShapeId stops adding
// one and searches for a gap instead.
constexpr std::uint32_t kLargestShapeId = 0x7FFFFFFF;

struct NonVisualNames {
    std::string_view element;
    const char* properties;
    const char* drawingProperties;
};

constexpr NonVisualNames kNonVisualNames[] = {
    {"p:sp", "p:nvSpPr", "p:cNvSpPr"},
    {"p:pic", "p:nvPicPr", "p:cNvPicPr"},
    {"p:graphicFrame", "p:nvGraphicFramePr", "p:cNvGraphicFramePr"},
    {"p:cxnSp", "p:nvCxnSpPr", "p:cNvCxnSpPr"},
    {"p:grpSp", "p:nvGrpSpPr", "p:cNvGrpSpPr"},
};

// An element that is not in the table falls back to the p:sp names.
const NonVisualNames& nonVisualNamesOf(std::string_view element) {
    for (const NonVisualNames& names : kNonVisualNames) {
        if (names.element == element)
            return names;
    }
    return kNonVisualNames[0];
}

// Walks every element descendant and matches cNvPr by local name whatever its prefix, so ids
// inside groups and alternate-content branches count too. A missing id reads as 0.
void collectIds(pugi::xml_node node, std::set<std::uint32_t>& ids) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (xml::localName(child) == "cNvPr")
            ids.insert(child.attribute("id").as_uint());
        collectIds(child, ids);
    }
}

void collectRelationshipIds(pugi::xml_node node, std::set<std::string>& ids) {
    xml::forEachRelationshipAttribute(
        node, [&](pugi::xml_attribute attribute) { ids.insert(attribute.value()); });
}

// The element to take out of the tree: the shape, or the alternatives that offer it.
pugi::xml_node outermostOffer(pugi::xml_node element) {
    pugi::xml_node outer = element;
    // Climbs while the chain is unbroken: mc:Choice and mc:Fallback are passed through, each
    // AlternateContent becomes the candidate, and any other ancestor stops the walk. A p:sp in
    // mc:Choice in mc:AlternateContent in p:spTree yields the AlternateContent.
    for (pugi::xml_node parent = element.parent(); parent; parent = parent.parent()) {
        const std::string_view name = parent.name();
        if (isAlternateContent(parent))
            outer = parent;
        else if (name != "mc:Choice" && name != "mc:Fallback")
            break;
    }
    return outer;
}

} // namespace

std::uint32_t nextShapeId(pugi::xml_node shapeTree) {
    // Seeding the set with 1 keeps 1 reserved and makes the result at least 2. Ids {1, 4, 7} give
    // 8.
    std::set<std::uint32_t> ids = {1};
    collectIds(shapeTree.root(), ids);
    // Ids are reported as 32-bit signed integers; past that range the first gap is taken.
    if (*ids.rbegin() < kLargestShapeId)
        return *ids.rbegin() + 1;
    // Example: ids {1, 2, 3, 0x7FFFFFFF} give 4.
    std::uint32_t id = 2;
    while (ids.contains(id))
        ++id;
    return id;
}

pugi::xml_node appendShapeElement(pugi::xml_node shapeTree, const std::string& element,
                                  std::uint32_t id, const std::string& name) {
    const NonVisualNames& names = nonVisualNamesOf(element);
    pugi::xml_node shape = xml::insertChild(shapeTree, element);
    pugi::xml_node nv = shape.append_child(names.properties);
    pugi::xml_node cNvPr = nv.append_child("p:cNvPr");
    cNvPr.append_attribute("id") = id;
    cNvPr.append_attribute("name") = name.c_str();
    nv.append_child(names.drawingProperties);
    nv.append_child("p:nvPr");
    return shape;
}

void removeShapeElement(Part& part, pugi::xml_node element) {
    const pugi::xml_node outer = outermostOffer(element);
    std::set<std::string> released;
    // Released ids are gathered before the removal and the remaining ones after it, so an id that
    // another element still references keeps its relationship. Ids that are not relationships of
    // the part are skipped.
    collectRelationshipIds(outer, released);
    outer.parent().remove_child(outer);

    std::set<std::string> stillUsed;
    collectRelationshipIds(part.xml().document_element(), stillUsed);
    for (const std::string& id : released) {
        if (!stillUsed.contains(id) && part.relationship(id))
            part.removeRelationship(id);
    }
}

} // namespace office
