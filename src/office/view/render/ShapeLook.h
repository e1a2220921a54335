#pragma once

// How a shape looks before its text: its fill and outline from its own properties, from the
// placeholders it inherits from, or from the theme styles its style reference (p:style) picks;
// and the text colour and font that reference gives.

#include "office/presentation/Placeholder.h"
#include "office/view/render/Fills.h"
#include "office/view/render/Lines.h"
#include "office/view/render/TextStyle.h"

#include <QColor>
#include <QPointF>

#include <pugixml.hpp>

#include <optional>
#include <span>
#include <vector>

namespace office {
class Part;
}

namespace office::render {

struct RenderContext;

// The placeholders a placeholder inherits from, nearest first: the matching one of its layout,
// then of its master. Empty for shapes that are no placeholders.
std::vector<pugi::xml_node> placeholderAncestors(pugi::xml_node element,
                                                 std::span<const InheritanceLevel> chain);

// An outer shadow: the shape's silhouette offset and coloured.
struct Shadow {
    QPointF offset; // points, on the slide
    QColor color;
    double blur = 0; // points
};

// A reflection: the shape mirrored below its bottom edge, shown over `extent` of its height.
// Drawn as a copy faded evenly to the mean of the opacities it fades between.
struct Reflection {
    double startOpacity = 1;
    double endOpacity = 0;
    double extent = 1;   // the share of the shape's height the reflection shows
    double distance = 0; // points below the shape
};

struct ShapeLook {
    Fill fill;
    Line line;
    std::optional<Shadow> shadow;
    std::optional<Reflection> reflection;
    // a:softEdge: the shape fades out over this many points inside its edge; drawn as the
    // shape shrunk to where the fade is half way.
    double softEdge = 0;
    std::optional<RunOverlay> text; // from the style's fontRef
};

// `groupFill` is what grpFill means for a member of a group.
ShapeLook lookOf(pugi::xml_node element, std::span<const pugi::xml_node> ancestors,
                 const RenderContext& context, Part* part, const std::optional<Fill>& groupFill);

// The text styles a shape's text inherits: the presentation's defaults, the master's title,
// body or other style and the list styles of the placeholders it inherits from, the style's
// text overlay, and its own list style.
TextStyleChain textStylesOf(pugi::xml_node element, std::span<const pugi::xml_node> ancestors,
                            const ShapeLook& look, const RenderContext& context);

} // namespace office::render
