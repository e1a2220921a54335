#pragma once

// Finding elements by name in XML whose prefixes are the writer's choice: the same DrawingML
// element is "a:xfrm" on a slide, "dsp:" and "c:" trees name their own elements, and a file may
// bind any prefix it likes. Elements are matched by local name, and where it matters by the
// namespace their prefix is bound to.

#include <pugixml.hpp>

#include <optional>
#include <string_view>

namespace office::xml {

// The name without its prefix: "sp" for "p:sp".
std::string_view localName(pugi::xml_node node);

// The prefix of a qualified name: "p" for "p:sp", empty when there is none.
std::string_view prefixOf(std::string_view qualifiedName);

// The namespace URI bound to `prefix` where `node` stands; empty when the prefix is unbound.
std::string_view namespaceUri(pugi::xml_node node, std::string_view prefix);

// The namespace URI of the element's own name.
std::string_view namespaceOf(pugi::xml_node element);

// True for an element of this local name, whatever its prefix.
bool isNamed(pugi::xml_node node, std::string_view name);

// The first child element with this local name; null when there is none.
pugi::xml_node child(pugi::xml_node parent, std::string_view name);

// `child(child(parent, first), second)`, for the common two-step paths.
pugi::xml_node child(pugi::xml_node parent, std::string_view first, std::string_view second);

// An xsd:boolean attribute ("1" and "true" are true, and "on", which some writers use); nothing
// when absent.
std::optional<bool> flag(pugi::xml_node node, const char* name);

// Tells whether a namespace URI belongs to a vocabulary (the transitional and the strict URI of
// one schema, or the schemas whose elements share a structure).
using NamespaceTest = bool (*)(std::string_view uri);

// The first child element with this local name in a namespace `inNamespace` accepts.
pugi::xml_node child(pugi::xml_node parent, std::string_view name, NamespaceTest inNamespace);

// The attribute with this local name in a namespace `inNamespace` accepts (r:embed, r:id).
pugi::xml_attribute attribute(pugi::xml_node element, std::string_view name,
                              NamespaceTest inNamespace);

} // namespace office::xml
