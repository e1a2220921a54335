#pragma once

// The empty 16:9 presentation that new decks start from: a theme, one slide master and its usual
// layouts (among them "Title and Text", type `tx`, which new text slides are made from), and no
// slides. Its presentation part has no slide list yet; whoever adds the first slide inserts
// `p:sldIdLst` right after `p:sldMasterIdLst`.

#include <string>
#include <vector>

namespace office {

// One zip entry of the blank presentation, named as in the zip ("ppt/presentation.xml",
// "[Content_Types].xml", "ppt/_rels/presentation.xml.rels").
struct EmbeddedPart {
    std::string name;
    std::string bytes;
};

// Every entry of the blank presentation, [Content_Types].xml first; built into the program.
const std::vector<EmbeddedPart>& blankPresentationParts();

} // namespace office
