/*
 * Resolves a shape's look over levels: the shape itself, then the placeholders it inherits from,
 * nearest first. Fill and effects come from the first level that decides, the outline is built
 * outermost first so that nearer levels override it, and the text overlay comes from the first
 * fontRef. textStylesOf stacks list styles from the presentation defaults through the master and
 * placeholders to the shape's own.
 */
#include "office/view/render/ShapeLook.h"

#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace office::render {
namespace {

// The shape and the placeholders it inherits from, nearest first: each level's own properties
// and style reference outweigh everything it inherits.
std::vector<pugi::xml_node> levelsOf(pugi::xml_node element,
                                     std::span<const pugi::xml_node> ancestors) {
    std::vector<pugi::xml_node> levels{element};
    levels.insert(levels.end(), ancestors.begin(), ancestors.end());
    return levels;
}

// The colour written inside a style reference, standing for the theme style's placeholder colour;
// black when it holds none.
QColor referenceColor(pugi::xml_node reference, const RenderContext& context) {
    return context.colors.colorIn(reference).value_or(Qt::black);
}

std::optional<Fill> fillOf(std::span<const pugi::xml_node> levels, const RenderContext& context,
                           Part* part) {
    for (pugi::xml_node level : levels) {
        // Relationships of an inherited level belong to the layout or master that holds it, not to
        // the slide's part.
        Part* owner = level == levels.front() ? part : context.partOf(level);
        if (auto fill = readFill(child(level, "spPr"), context.colors, Qt::black, owner))
            return fill;
        const pugi::xml_node reference = child(level, "style", "fillRef");
        // idx picks a theme fill style, coloured by the reference's own colour and resolved
        // against the theme part.
        if (const pugi::xml_node style =
                context.theme.fillStyle(reference.attribute("idx").as_int()))
            return readFillElement(style, context.colors, referenceColor(reference, context),
                                   context.themePart);
        // A fillRef whose idx names no theme fill still ends the search, with a default Fill.
        if (reference)
            return Fill{};
    }
    return std::nullopt;
}

Line lineOf(std::span<const pugi::xml_node> levels, const RenderContext& context) {
    Line line;
    // Walks outermost first. An lnRef starts over from its theme line style, and each spPr/ln is
    // read with the line so far as its base, so the nearest level is applied last.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if (const pugi::xml_node reference = child(*level, "style", "lnRef"))
            line = readLine(context.theme.lineStyle(reference.attribute("idx").as_int()), Line{},
                            context.colors, referenceColor(reference, context));
        line = readLine(child(*level, "spPr", "ln"), line, context.colors);
    }
    return line;
}

std::optional<Shadow> readShadow(pugi::xml_node effects, const RenderContext& context,
                                 const QColor& placeholder) {
    const pugi::xml_node outer = child(effects, "outerShdw");
    if (!outer)
        return std::nullopt;
    const double distance = points(outer, "dist").value_or(0);
    // Converts degrees to radians. Because y grows downward, dist 4 at dir 90 gives an offset of
    // about (0, 4), straight down.
    const double direction = degrees(outer, "dir").value_or(0) * std::numbers::pi / 180;
    Shadow shadow;
    shadow.offset = QPointF(std::cos(direction), std::sin(direction)) * distance;
    shadow.color = context.colors.colorIn(outer, placeholder).value_or(Qt::black);
    shadow.blur = points(outer, "blurRad").value_or(0);
    return shadow;
}

std::optional<Reflection> readReflection(pugi::xml_node effects) {
    const pugi::xml_node reflection = child(effects, "reflection");
    if (!reflection)
        return std::nullopt;
    Reflection read;
    // Missing attributes give a reflection that fades from full to none over the whole height and
    // touches the shape; shares are clamped to 0..1.
    read.startOpacity = std::clamp(fraction(reflection, "stA").value_or(1), 0.0, 1.0);
    read.endOpacity = std::clamp(fraction(reflection, "endA").value_or(0), 0.0, 1.0);
    read.extent = std::clamp(fraction(reflection, "endPos").value_or(1), 0.0, 1.0);
    read.distance = std::max(0.0, points(reflection, "dist").value_or(0));
    return read;
}

// The effect list that applies, with the colour its placeholder colour stands for: the level's
// own list decides (an empty one means none); else its style reference.
struct Effects {
    pugi::xml_node list;
    QColor placeholder;
};

Effects effectsOf(std::span<const pugi::xml_node> levels, const RenderContext& context) {
    for (pugi::xml_node level : levels) {
        // The level's own effectLst wins even when empty, with black as its placeholder colour.
        if (const pugi::xml_node effects = child(level, "spPr", "effectLst"))
            return {effects, Qt::black};
        if (const pugi::xml_node reference = child(level, "style", "effectRef"))
            return {context.theme.effectStyle(reference.attribute("idx").as_int()),
                    referenceColor(reference, context)};
    }
    // No level has either, so the list is null and no shadow, reflection or soft edge is read.
    return {};
}

std::optional<RunOverlay> textOverlayOf(std::span<const pugi::xml_node> levels,
                                        const RenderContext& context) {
    for (pugi::xml_node level : levels) {
        if (const pugi::xml_node reference = child(level, "style", "fontRef")) {
            RunOverlay overlay;
            overlay.color = context.colors.colorIn(reference);
            // The idx attribute's text is passed to the theme as it stands; the colour stays empty
            // when the reference holds none.
            overlay.typeface = context.theme.font(reference.attribute("idx").value());
            return overlay;
        }
    }
    return std::nullopt;
}

const char* textStyleCategory(pugi::xml_node element, std::span<const pugi::xml_node> ancestors) {
    // The deepest placeholder decides the category, or the element itself when it inherits from
    // nothing. Any other type, or none, gets bodyStyle.
    const pugi::xml_node deepest = ancestors.empty() ? element : ancestors.back();
    const std::string type = placeholderOf(deepest).value_or(PlaceholderKey{}).type;
    if (type == "title" || type == "ctrTitle")
        return "titleStyle";
    if (type == "dt" || type == "ftr" || type == "sldNum" || type == "hdr")
        return "otherStyle";
    return "bodyStyle";
}

} // namespace

std::vector<pugi::xml_node> placeholderAncestors(pugi::xml_node element,
                                                 std::span<const InheritanceLevel> chain) {
    std::vector<pugi::xml_node> ancestors;
    std::optional<PlaceholderKey> key = placeholderOf(element);
    if (!key)
        return ancestors;
    for (const InheritanceLevel& level : chain) {
        const pugi::xml_node base = level.isMaster ? findMasterPlaceholder(level.shapeTree, *key)
                                                   : findLayoutPlaceholder(level.shapeTree, *key);
        if (!base)
            continue;
        ancestors.push_back(base);
        // The next level is matched by the key the found placeholder carries, not the shape's own;
        // a level with no match is skipped and the key is kept.
        key = placeholderOf(base);
    }
    return ancestors;
}

ShapeLook lookOf(pugi::xml_node element, std::span<const pugi::xml_node> ancestors,
                 const RenderContext& context, Part* part, const std::optional<Fill>& groupFill) {
    const std::vector<pugi::xml_node> levels = levelsOf(element, ancestors);
    ShapeLook look;
    look.fill = fillOf(levels, context, part).value_or(Fill{});
    // grpFill takes the enclosing group's fill, or a default Fill outside any group.
    if (look.fill.kind == Fill::Kind::Group)
        look.fill = groupFill.value_or(Fill{});
    look.line = lineOf(levels, context);
    const Effects effects = effectsOf(levels, context);
    look.shadow = readShadow(effects.list, context, effects.placeholder);
    look.reflection = readReflection(effects.list);
    // A negative radius counts as no soft edge.
    look.softEdge = std::max(0.0, points(child(effects.list, "softEdge"), "rad").value_or(0));
    look.text = textOverlayOf(levels, context);
    return look;
}

TextStyleChain textStylesOf(pugi::xml_node element, std::span<const pugi::xml_node> ancestors,
                            const ShapeLook& look, const RenderContext& context) {
    TextStyleChain chain;
    chain.addListStyle(context.defaultTextStyle);
    // Only placeholders pick up the master's title, body or other style and their ancestors' list
    // styles, added master first.
    if (placeholderOf(element)) {
        chain.addListStyle(child(context.masterTextStyles, textStyleCategory(element, ancestors)));
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
            chain.addListStyle(child(*it, "txBody", "lstStyle"));
    }
    if (look.text)
        chain.addOverlay(*look.text);
    chain.addListStyle(child(element, "txBody", "lstStyle"));
    return chain;
}

} // namespace office::render
