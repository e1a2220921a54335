/*
 * Namespace-aware helpers over pugixml: child lookups that match by namespace rather than by
 * literal prefix, strict integer parsing of attributes, and walks over an element's subtree. Two
 * private recursive walks do the tree work. One gathers the prefixes a subtree uses. The other
 * reports each attribute bound to the relationships namespace. A fragment copied out of one part
 * is first given the declarations it needs with declareUsedNamespaces, and after insertion loses
 * those its new parent already makes through dropRedundantDeclarations.
 */
#include "office/presentation/XmlUtil.h"

#include "office/presentation/Namespaces.h"

#include <charconv>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace office::xml {

pugi::xml_node shapeChild(pugi::xml_node parent, std::string_view name) {
    return child(parent, name, ns::isShapeTreeML);
}

pugi::xml_node drawingChild(pugi::xml_node parent, std::string_view name) {
    return child(parent, name, ns::isDrawingML);
}

std::optional<std::int64_t> integerAttribute(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    const char* text = attribute.value();
    const char* end = text + std::strlen(text);
    std::int64_t value = 0;
    // from_chars must consume the whole text: "12px" stops at 'p' and gives nothing, as do an
    // empty value, a leading space or '+', and a number beyond the int64 range.
    const auto [rest, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || rest != end)
        return std::nullopt;
    return value;
}

namespace {

void collectPrefixes(pugi::xml_node node, std::set<std::string>& prefixes) {
    prefixes.emplace(prefixOf(node.name()));
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view prefix = prefixOf(attribute.name());
        // Unprefixed attributes are in no namespace and xml is predefined, so neither needs a
        // declaration; the element's own prefix is kept even when empty, where it stands for the
        // default namespace.
        if (!prefix.empty() && prefix != "xmlns" && prefix != "xml")
            prefixes.emplace(prefix);
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            collectPrefixes(child, prefixes);
    }
}

std::string declarationName(std::string_view prefix) {
    return prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
}

void visitRelationshipAttributes(
    pugi::xml_node node, const std::function<void(pugi::xml_node, pugi::xml_attribute)>& visit) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view prefix = prefixOf(attribute.name());
        if (!prefix.empty() && prefix != "xmlns" && ns::isRelationships(namespaceUri(node, prefix)))
            visit(node, attribute);
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            visitRelationshipAttributes(child, visit);
    }
}

} // namespace

void forEachRelationshipAttribute(pugi::xml_node node,
                                  const std::function<void(pugi::xml_attribute)>& visit) {
    visitRelationshipAttributes(
        node, [&](pugi::xml_node, pugi::xml_attribute attribute) { visit(attribute); });
}

std::vector<pugi::xml_node> elementsNamingRelationship(pugi::xml_node node, std::string_view id) {
    std::vector<pugi::xml_node> elements;
    visitRelationshipAttributes(node, [&](pugi::xml_node element, pugi::xml_attribute attribute) {
        // The walk reports one element's attributes one after another, so checking the last entry
        // drops the repeat when one element names the same id twice, e.g. r:embed and r:link both
        // "rId3".
        if (attribute.value() == id && (elements.empty() || elements.back() != element))
            elements.push_back(element);
    });
    return elements;
}

void declareUsedNamespaces(pugi::xml_node copy, pugi::xml_node source) {
    std::set<std::string> prefixes;
    collectPrefixes(copy, prefixes);
    for (const std::string& prefix : prefixes) {
        const std::string name = declarationName(prefix);
        const std::string_view uri = namespaceUri(source, prefix);
        // A prefix with no binding at `source` is skipped, and a declaration the copy already
        // carries is left as it is.
        if (!uri.empty() && !copy.attribute(name.c_str()))
            copy.append_attribute(name.c_str()) = std::string(uri).c_str();
    }
}

void dropRedundantDeclarations(pugi::xml_node node) {
    std::vector<pugi::xml_attribute> redundant;
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (name != "xmlns" && !name.starts_with("xmlns:"))
            continue;
        // Six characters strip "xmlns:"; the plain "xmlns" declaration maps to the empty prefix.
        const std::string_view prefix = name == "xmlns" ? std::string_view{} : name.substr(6);
        if (namespaceUri(node.parent(), prefix) == attribute.value())
            redundant.push_back(attribute);
    }
    // Removal waits until the scan is over, so the attribute list is not changed while it is being
    // iterated.
    for (pugi::xml_attribute attribute : redundant)
        node.remove_attribute(attribute);
}

} // namespace office::xml
