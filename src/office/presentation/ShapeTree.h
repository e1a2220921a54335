#pragma once

// Adding shapes to a shape tree and removing them from it.

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace office {

class Part;

// The id for a new shape of a slide: one more than the largest shape id anywhere in its XML
// (alternatives included), at least 2 (1 is the tree's own).
std::uint32_t nextShapeId(pugi::xml_node shapeTree);

// Appends a new shape element (p:pic, p:graphicFrame ...) at the top of the z-order, before the
// tree's extLst, with its non-visual properties (p:nvXxPr/p:cNvPr id and name, the p:cNvXxPr
// element and p:nvPr) in place.
pugi::xml_node appendShapeElement(pugi::xml_node shapeTree, const std::string& element,
                                  std::uint32_t id, const std::string& name);

// Removes a shape element of `part` (with the mc:AlternateContent that offers it, if any), or
// another element that may refer to relationships such as the slide's background, and
// the relationships of the part that nothing else in the part refers to any more.
void removeShapeElement(Part& part, pugi::xml_node element);

} // namespace office
