#pragma once

// Following relationships between the parts of a presentation.

#include <pugixml.hpp>

#include <string_view>
#include <vector>

namespace office {

class Part;

// The part that `source` relates to by the first relationship of a kind (reltype::slideLayout
// ...), in either vocabulary; null when none.
Part* relatedByType(const Part& source, std::string_view kind);

// The parts named, in order, by the r:id attributes of the children of an id list
// (p:sldIdLst, p:sldMasterIdLst, p:sldLayoutIdLst). Ids that lead nowhere are skipped.
std::vector<Part*> partsOfIdList(const Part& source, pugi::xml_node idList);

// The shape tree (p:cSld/p:spTree) of a slide, layout or master part.
pugi::xml_node shapeTreeOf(Part& part);

// The name of a slide, layout or master as written (p:cSld/@name), empty when not written.
std::string_view commonSlideNameOf(Part& part);

} // namespace office
