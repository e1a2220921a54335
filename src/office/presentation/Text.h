#pragma once

// The plain text of a text body as the office suite reports TextRange.Text: paragraphs joined by
// "\r", line breaks (a:br) as "\v", fields (a:fld) with the text they show.

#include <pugixml.hpp>

#include <string>

namespace office {

// The text of a p:txBody (or a:txBody); empty for a null node.
std::string textOf(pugi::xml_node textBody);

// The text of one a:p.
std::string paragraphText(pugi::xml_node paragraph);

} // namespace office
