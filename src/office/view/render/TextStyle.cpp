/*
 * Resolves DrawingML paragraph and run properties into ParagraphStyle and RunStyle values. The
 * apply functions override only what an element states and keep everything else. Calling them in
 * order from weakest to strongest source therefore yields the effective style. TextStyleChain
 * keeps list styles and run overlays in the order added and, for a level, starts from the theme's
 * minor fonts and applies each layer in turn.
 */
#include "office/view/render/TextStyle.h"

#include "office/view/render/Fills.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <algorithm>
#include <string>

namespace office::render {
namespace {

// spcPct becomes a fraction, a missing val meaning a full line; spcPts is in hundredths, so 1200
// gives 12 pt. Negatives clamp to 0, and with neither child the caller keeps the inherited
// spacing.
std::optional<Spacing> readSpacing(pugi::xml_node parent) {
    if (const pugi::xml_node percent = child(parent, "spcPct"))
        return Spacing{true, std::max(0.0, fraction(percent, "val").value_or(1))};
    if (const pugi::xml_node pts = child(parent, "spcPts"))
        return Spacing{false, std::max(0.0, number(pts, "val").value_or(0) / 100)};
    return std::nullopt;
}

// The first of buNone, buAutoNum, buChar and buBlip present decides; with none the inherited kind
// stays. startAt is at least 1.
void readBulletKind(Bullet& bullet, pugi::xml_node pPr) {
    if (child(pPr, "buNone")) {
        bullet.kind = Bullet::Kind::None;
    } else if (const pugi::xml_node autoNum = child(pPr, "buAutoNum")) {
        bullet.kind = Bullet::Kind::AutoNumber;
        bullet.scheme = autoNum.attribute("type").value();
        bullet.startAt = std::max(1, autoNum.attribute("startAt").as_int(1));
    } else if (const pugi::xml_node character = child(pPr, "buChar")) {
        bullet.kind = Bullet::Kind::Character;
        bullet.character = QString::fromUtf8(character.attribute("char").value());
    } else if (child(pPr, "buBlip")) {
        bullet.kind = Bullet::Kind::Picture;
    }
}

void readBullet(Bullet& bullet, pugi::xml_node pPr, const RenderContext& context) {
    readBulletKind(bullet, pPr);
    // The Tx elements reset colour, size or typeface to follow the text, undoing an inherited
    // choice.
    if (child(pPr, "buClrTx"))
        bullet.color.reset();
    else if (const pugi::xml_node color = child(pPr, "buClr"))
        bullet.color = context.colors.colorIn(color);
    if (child(pPr, "buSzTx")) {
        bullet.sizeFraction = 1;
        bullet.sizePoints.reset();
    } else if (const pugi::xml_node pct = child(pPr, "buSzPct")) {
        bullet.sizeFraction = std::clamp(fraction(pct, "val").value_or(1), 0.25, 4.0);
        bullet.sizePoints.reset();
    } else if (const pugi::xml_node pts = child(pPr, "buSzPts")) {
        // Hundredths of a point, 18 pt if val is missing; sizeFraction stays as it was because
        // sizePoints takes precedence when the bullet is sized.
        bullet.sizePoints = number(pts, "val").value_or(1800) / 100;
    }
    if (child(pPr, "buFontTx"))
        bullet.typeface.clear();
    else if (const pugi::xml_node font = child(pPr, "buFont"))
        bullet.typeface = context.theme.typeface(font.attribute("typeface").value());
}

// Unknown or missing values keep the inherited alignment.
ParagraphStyle::Align alignmentOf(std::string_view value, ParagraphStyle::Align current) {
    using Align = ParagraphStyle::Align;
    if (value == "l")
        return Align::Left;
    if (value == "ctr")
        return Align::Center;
    if (value == "r")
        return Align::Right;
    if (value == "just" || value == "justLow")
        return Align::Justify;
    if (value == "dist" || value == "thaiDist")
        return Align::Distributed;
    return current;
}

// Level 0 names lvl1pPr, level 8 lvl9pPr.
pugi::xml_node levelNode(pugi::xml_node listStyle, int level) {
    const std::string name = "lvl" + std::to_string(level + 1) + "pPr";
    return child(listStyle, name);
}

} // namespace

void applyRunProperties(RunStyle& style, pugi::xml_node rPr, const RenderContext& context) {
    if (!rPr)
        return;
    // Hundredths of a point, so 2400 is 24 pt; non-positive sizes are ignored and others clamp to
    // 0.5 to 4000.
    if (const auto size = number(rPr, "sz"); size && *size > 0)
        style.size = std::clamp(*size / 100, 0.5, 4000.0);
    style.bold = flag(rPr, "b").value_or(style.bold);
    style.italic = flag(rPr, "i").value_or(style.italic);
    // Any underline or strike value other than its explicit none value turns the line on.
    if (const pugi::xml_attribute u = rPr.attribute("u"))
        style.underline = std::string_view(u.value()) != "none";
    if (const pugi::xml_attribute strike = rPr.attribute("strike"))
        style.strike = std::string_view(strike.value()) != "noStrike";
    if (const auto baseline = fraction(rPr, "baseline"))
        style.baseline = *baseline;
    if (const auto spacing = number(rPr, "spc"))
        style.spacing = *spacing / 100;
    if (const pugi::xml_attribute cap = rPr.attribute("cap")) {
        const std::string_view value = cap.value();
        style.caps = value == "all"
                         ? RunStyle::Caps::All
                         : (value == "small" ? RunStyle::Caps::Small : RunStyle::Caps::None);
    }
    // A fill of any kind is reduced to one representative colour for the text.
    if (const std::optional<Fill> fill = readFill(rPr, context.colors))
        style.color = fill->representativeColor();
    if (const pugi::xml_node highlight = child(rPr, "highlight"))
        style.highlight = context.colors.colorIn(highlight);
    const auto face = [&](const char* element, QString& target) {
        if (const pugi::xml_node font = child(rPr, element))
            target = context.theme.typeface(font.attribute("typeface").value());
    };
    face("latin", style.latin);
    face("ea", style.eastAsian);
    face("cs", style.complex);
}

void applyParagraphProperties(ParagraphStyle& style, pugi::xml_node pPr,
                              const RenderContext& context) {
    if (!pPr)
        return;
    style.align = alignmentOf(pPr.attribute("algn").value(), style.align);
    style.marginLeft = points(pPr, "marL").value_or(style.marginLeft);
    style.marginRight = points(pPr, "marR").value_or(style.marginRight);
    style.indent = points(pPr, "indent").value_or(style.indent);
    style.rightToLeft = flag(pPr, "rtl").value_or(style.rightToLeft);
    // Only a positive default tab replaces the inherited one.
    if (const auto tab = points(pPr, "defTabSz"); tab && *tab > 0)
        style.defaultTab = *tab;
    style.lineSpacing = readSpacing(child(pPr, "lnSpc")).value_or(style.lineSpacing);
    style.spaceBefore = readSpacing(child(pPr, "spcBef")).value_or(style.spaceBefore);
    style.spaceAfter = readSpacing(child(pPr, "spcAft")).value_or(style.spaceAfter);
    readBullet(style.bullet, pPr, context);
    applyRunProperties(style.run, child(pPr, "defRPr"), context);
}

void applyOverlay(RunStyle& style, const RunOverlay& overlay) {
    if (overlay.color)
        style.color = *overlay.color;
    if (!overlay.typeface.isEmpty())
        style.latin = overlay.typeface;
    style.bold = overlay.bold.value_or(style.bold);
    style.italic = overlay.italic.value_or(style.italic);
}

void TextStyleChain::addListStyle(pugi::xml_node listStyle) {
    if (listStyle)
        layers_.emplace_back(listStyle);
}

void TextStyleChain::addOverlay(const RunOverlay& overlay) {
    layers_.emplace_back(overlay);
}

// Layers apply weakest first, each list style's defPPr before its level element. Within a layer
// the level wins, yet a later layer's defPPr still overrides an earlier layer's level settings. An
// overlay changes only the run and can be overridden by layers after it.
ParagraphStyle TextStyleChain::level(int level, const RenderContext& context) const {
    ParagraphStyle style;
    style.run.latin = context.theme.typeface("+mn-lt");
    style.run.eastAsian = context.theme.typeface("+mn-ea");
    style.run.complex = context.theme.typeface("+mn-cs");
    level = std::clamp(level, 0, 8);
    for (const auto& layer : layers_) {
        if (const auto* overlay = std::get_if<RunOverlay>(&layer)) {
            applyOverlay(style.run, *overlay);
            continue;
        }
        const pugi::xml_node listStyle = std::get<pugi::xml_node>(layer);
        applyParagraphProperties(style, child(listStyle, "defPPr"), context);
        applyParagraphProperties(style, levelNode(listStyle, level), context);
    }
    return style;
}

} // namespace office::render
