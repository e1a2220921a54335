#pragma once

// Reading DrawingML for drawing: elements are matched by local name, so shapes of slides (p:),
// of diagram drawings (dsp:) and of charts (c:) go through the same code; values are converted
// to the renderer's units (points, fractions, degrees).

#include "office/xml/Names.h"

#include <pugixml.hpp>

#include <optional>
#include <string_view>

namespace office::render {

using office::xml::child;
using office::xml::flag;
using office::xml::isNamed;
using office::xml::localName;

// A numeric attribute; nothing when absent or not a number.
std::optional<double> number(pugi::xml_node node, const char* name);

// A length attribute in EMU, as points.
std::optional<double> points(pugi::xml_node node, const char* name);

// A fraction attribute written in thousandths of a percent (100000 is 1), as written in
// ST_Percentage or ST_PositiveFixedPercentage; a value with a "%" sign is read as percent.
std::optional<double> fraction(pugi::xml_node node, const char* name);

// An angle attribute in 60000ths of a degree, as degrees.
std::optional<double> degrees(pugi::xml_node node, const char* name);

} // namespace office::render
