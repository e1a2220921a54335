#pragma once

// Following relationships between the parts of a presentation.

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace office {

class Part;

// The part that `source` relates to by the first relationship of a kind (reltype::slideLayout
// ...), in either vocabulary; null when none.
Part* relatedByType(const Part& source, std::string_view kind);

// The part that `source` names by the relationship `id`; null when there is no source or id, or
// the id leads nowhere.
Part* relatedById(Part* source, std::string_view id);

// The part an a:blip embeds (r:embed) among the relationships of `owner`; null when linked,
// missing or dangling.
Part* blipPart(pugi::xml_node blip, Part* owner);

// The root element of a part's XML, parsed on first use; null for no part. A part that is not
// well-formed XML raises its PackageError.
pugi::xml_node xmlRootOf(Part* part);

// The content of a part as it now stands (a picture's bytes).
std::string contentOf(const Part& part);

// The parts named, in order, by the r:id attributes of the children of an id list
// (p:sldIdLst, p:sldMasterIdLst, p:sldLayoutIdLst). Ids that lead nowhere are skipped.
std::vector<Part*> partsOfIdList(const Part& source, pugi::xml_node idList);

// The shape tree (p:cSld/p:spTree) of a slide, layout or master part.
pugi::xml_node shapeTreeOf(Part& part);

// The name of a slide, layout or master as written (p:cSld/@name), empty when not written.
std::string_view commonSlideNameOf(Part& part);

} // namespace office
