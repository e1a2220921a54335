#pragma once

// What every part of a slide's drawing needs to know about the slide: its colours and theme,
// the text styles its text inherits, the table styles, the picture cache, its number and how
// carefully to draw.

#include "office/view/render/Colors.h"
#include "office/view/render/Theme.h"

#include <pugixml.hpp>

namespace office {
class Part;
}

namespace office::render {

class ImageCache;

enum class Quality { Full, Draft };

struct RenderContext {
    ColorScheme colors;
    Theme theme;
    pugi::xml_node defaultTextStyle; // p:defaultTextStyle of the presentation
    pugi::xml_node masterTextStyles; // p:txStyles of the slide's master
    Part* layoutPart = nullptr;
    Part* masterPart = nullptr;
    Part* themePart = nullptr;   // whose relationships picture fills of the theme name
    Part* tableStyles = nullptr; // the presentation's table styles part, if any
    ImageCache* images = nullptr;
    int slideNumber = 1;
    Quality quality = Quality::Full;

    // The layout or master part whose XML holds `node`; null for any other.
    Part* partOf(pugi::xml_node node) const;

    // The largest picture side worth decoding: unlimited for full quality.
    int maxImageSide() const { return quality == Quality::Draft ? 512 : 0; }
};

} // namespace office::render
