/*
 * Resolves XML names by their local part and, where asked, by the namespace URI their prefix is
 * bound to, reading xmlns declarations straight from pugixml attributes. A lookup climbs from a
 * node through its ancestors to the nearest declaration, so the searches that take a NamespaceTest
 * pay one upward walk per candidate; nothing is kept between calls.
 */
#include "office/xml/Names.h"

#include "base/QualifiedName.h"

#include <cstring>

namespace office::xml {

std::string_view localName(pugi::xml_node node) {
    return base::localPart(node.name());
}

std::string_view prefixOf(std::string_view qualifiedName) {
    return base::prefixOf(qualifiedName);
}

namespace {

// True for the attribute that binds `prefix`: "xmlns" for no prefix, else "xmlns:<prefix>".
// Compared without measuring the name first, as most attributes fail on their first letters.
bool declares(const char* attributeName, std::string_view prefix) {
    // For "xmlns:r" and prefix "r" the first five letters match, rest points at ":r", one letter
    // compares equal and rest[2] is the terminator; "xmlns:rel" fails only on that last check.
    if (std::strncmp(attributeName, "xmlns", 5) != 0)
        return false;
    const char* rest = attributeName + 5;
    if (prefix.empty())
        return *rest == '\0';
    return *rest == ':' && std::strncmp(rest + 1, prefix.data(), prefix.size()) == 0 &&
           rest[1 + prefix.size()] == '\0';
}

} // namespace

// Asked for every element a lookup passes, so it compares names in place rather than building
// the declaration's name.
std::string_view namespaceUri(pugi::xml_node node, std::string_view prefix) {
    // The nearest declaration wins, so a prefix rebound on an inner element hides the outer
    // binding; an xmlns="" met first yields its empty value, the same as no binding.
    for (pugi::xml_node n = node; n; n = n.parent()) {
        for (const pugi::xml_attribute declaration : n.attributes()) {
            if (declares(declaration.name(), prefix))
                return declaration.value();
        }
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
    // Letter case matters, and any other text, such as "0", "TRUE" or "yes", reads as false.
    return text == "1" || text == "true" || text == "on";
}

pugi::xml_node child(pugi::xml_node parent, std::string_view name, NamespaceTest inNamespace) {
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        // A same-named child in another namespace is passed over and the search goes on to later
        // siblings.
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
        // Unprefixed attributes never match, as they are in no namespace; for "r:embed" the local
        // part starts past "r" and its colon, and the lookup starts at the element, whose own
        // declarations bind its attributes too.
        if (!prefix.empty() && qualified.substr(prefix.size() + 1) == name &&
            inNamespace(namespaceUri(element, prefix)))
            return candidate;
    }
    return {};
}

} // namespace office::xml
