#pragma once

// New child elements go where the schema's sequence puts them, so that they never land after an
// extLst or another element that must follow them.

#include <pugixml.hpp>

#include <string_view>

namespace office::xml {

// Inserts a new, empty child named `name` before the first existing child that the schema
// orders after it. Parents whose order is not known here get the child appended.
pugi::xml_node insertChild(pugi::xml_node parent, std::string_view name);

// As `insertChild`, with a deep copy of `source` (from any document) as the new child.
pugi::xml_node insertChildCopy(pugi::xml_node parent, pugi::xml_node source);

// True when the schema lets `parent` hold a child named `name` (for the parents known here).
bool schemaAllows(pugi::xml_node parent, std::string_view name);

// The existing child named `name`, or a new one inserted in schema order.
pugi::xml_node childOrInsert(pugi::xml_node parent, std::string_view name);

} // namespace office::xml
