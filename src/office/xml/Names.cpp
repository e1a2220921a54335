#include "office/xml/Names.h"

#include "base/QualifiedName.h"

#include <string>

namespace office::xml {

std::string_view localName(pugi::xml_node node) {
    return base::localPart(node.name());
}

std::string_view prefixOf(std::string_view qualifiedName) {
    return base::prefixOf(qualifiedName);
}

std::string_view namespaceUri(pugi::xml_node node, std::string_view prefix) {
    const std::string attributeName =
        prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = node; n; n = n.parent()) {
        if (const pugi::xml_attribute declaration = n.attribute(attributeName.c_str()))
            return declaration.value();
    }
    return {};
}

std::string_view namespaceOf(pugi::xml_node element) {
    return namespaceUri(element, prefixOf(element.name()));
}

bool isNamed(pugi::xml_node node, std::string_view name) {
    return node.type() == pugi::node_element && localName(node) == name;
}

pugi::xml_node child(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (isNamed(node, name))
            return node;
    }
    return {};
}

pugi::xml_node child(pugi::xml_node parent, std::string_view first, std::string_view second) {
    return child(child(parent, first), second);
}

std::optional<bool> flag(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    const std::string_view text = attribute.value();
    return text == "1" || text == "true" || text == "on";
}

pugi::xml_node child(pugi::xml_node parent, std::string_view name, NamespaceTest inNamespace) {
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (isNamed(node, name) && inNamespace(namespaceOf(node)))
            return node;
    }
    return {};
}

pugi::xml_attribute attribute(pugi::xml_node element, std::string_view name,
                              NamespaceTest inNamespace) {
    for (pugi::xml_attribute candidate : element.attributes()) {
        const std::string_view qualified = candidate.name();
        const std::string_view prefix = prefixOf(qualified);
        if (!prefix.empty() && qualified.substr(prefix.size() + 1) == name &&
            inNamespace(namespaceUri(element, prefix)))
            return candidate;
    }
    return {};
}

} // namespace office::xml
