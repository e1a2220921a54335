#pragma once

// Small helpers over pugixml shared by the document's proxies.

#include "office/xml/Names.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::xml {

// A child element in the vocabulary of shape trees (p: on slides, dsp: in diagram drawings,
// cdr: in chart drawings), whatever prefix the file binds to it.
pugi::xml_node shapeChild(pugi::xml_node parent, std::string_view name);

// A DrawingML child element (a:xfrm, a:blip), whatever prefix the file binds to it.
pugi::xml_node drawingChild(pugi::xml_node parent, std::string_view name);

// An integer attribute; nothing when it is absent or not a whole number that fits.
std::optional<std::int64_t> integerAttribute(pugi::xml_node node, const char* name);

// Calls `visit` for every attribute in `node`'s subtree that is in the relationships namespace
// (r:id, r:embed, r:link ...): the attributes that name relationships of the part.
void forEachRelationshipAttribute(pugi::xml_node node,
                                  const std::function<void(pugi::xml_attribute)>& visit);

// The elements of `node`'s subtree, in document order, that name the relationship `id` in an
// attribute of the relationships namespace.
std::vector<pugi::xml_node> elementsNamingRelationship(pugi::xml_node node, std::string_view id);

// Declares on `copy` (a detached copy of XML taken from where `source` stands) every namespace
// prefix its names use, so that it means the same wherever it is inserted.
void declareUsedNamespaces(pugi::xml_node copy, pugi::xml_node source);

// Removes the namespace declarations of `node` that its new surroundings already make.
void dropRedundantDeclarations(pugi::xml_node node);

} // namespace office::xml
