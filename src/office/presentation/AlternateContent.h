#pragma once

// Markup compatibility (mc:AlternateContent): a writer offers alternatives for readers of
// different capabilities. This engine takes an mc:Choice only when it understands every namespace
// the choice requires; it understands the main PresentationML and DrawingML namespaces and the
// legacy VML, Office and Excel ones, and nothing newer (p14, a14, p15, cx1 ...), so for content
// written for newer readers it takes the mc:Fallback, which is what it can render.

#include "office/xml/Names.h"

#include <pugixml.hpp>

#include <string_view>
#include <vector>

namespace office {

bool isUnderstoodNamespace(std::string_view uri);

// The branch of an mc:AlternateContent element to read: the first mc:Choice whose Requires
// prefixes all name understood namespaces, otherwise the mc:Fallback; null when there is neither.
pugi::xml_node chosenBranch(pugi::xml_node alternateContent);

bool isAlternateContent(pugi::xml_node node);

// An mc:AlternateContent or one of its branches: markup that stands between a shape and the tree
// or group that holds it.
bool isMarkupAlternative(pugi::xml_node node);

// The child elements of `parent` as a reader sees them: each mc:AlternateContent is replaced by
// the child elements of its chosen branch (which may in turn hold alternatives).
std::vector<pugi::xml_node> resolvedChildren(pugi::xml_node parent);

// The first element named `name` among the resolved children of `parent`.
pugi::xml_node resolvedChild(pugi::xml_node parent, std::string_view name);

// The first element of local name `name` in a namespace `inNamespace` accepts among them.
pugi::xml_node resolvedChild(pugi::xml_node parent, std::string_view name,
                             xml::NamespaceTest inNamespace);

} // namespace office
