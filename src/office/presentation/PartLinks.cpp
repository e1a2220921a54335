/*
 * Small helpers that follow a part's relationships to other parts and reach into the XML of
 * slide-like parts. When something is missing, they return null or an empty pugixml node instead
 * of throwing.
 */
#include "office/presentation/PartLinks.h"

#include "office/opc/Package.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/XmlUtil.h"

namespace office {

Part* relatedByType(const Part& source, std::string_view kind) {
    for (const Relationship& relationship : source.relationships()) {
        // External relationships are skipped because they lead to no part of the package. The
        // first matching relationship in order wins.
        if (reltype::isOfKind(relationship.type, kind) && !relationship.external)
            return source.related(relationship.id);
    }
    return nullptr;
}

Part* relatedById(Part* source, std::string_view id) {
    return source && !id.empty() ? source->related(id) : nullptr;
}

Part* blipPart(pugi::xml_node blip, Part* owner) {
    return relatedById(owner, xml::attribute(blip, "embed", ns::isRelationships).value());
}

pugi::xml_node xmlRootOf(Part* part) {
    return part ? part->xml().document_element() : pugi::xml_node();
}

std::string contentOf(const Part& part) {
    return part.bytes();
}

std::vector<Part*> partsOfIdList(const Part& source, pugi::xml_node idList) {
    std::vector<Part*> parts;
    for (pugi::xml_node entry : idList.children()) {
        // Comments and other non-element children of the list are passed over.
        if (entry.type() != pugi::node_element)
            continue;
        // The r:id attribute is looked up by its literal prefixed name, and an id that leads
        // nowhere gives null and is dropped.
        if (Part* part = source.related(entry.attribute("r:id").value()))
            parts.push_back(part);
    }
    return parts;
}

pugi::xml_node shapeTreeOf(Part& part) {
    // A missing p:cSld or p:spTree gives an empty node through pugixml's chaining rather than an
    // error.
    return part.xml().document_element().child("p:cSld").child("p:spTree");
}

std::string_view commonSlideNameOf(Part& part) {
    return part.xml().document_element().child("p:cSld").attribute("name").value();
}

} // namespace office
