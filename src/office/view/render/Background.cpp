/*
 * Fills the slide rectangle with white, then with the first background found among the slide, its
 * layout and its master.
 */
#include "office/view/render/Background.h"

#include "office/presentation/PartLinks.h"
#include "office/view/render/Fills.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <QPainter>

#include <optional>

namespace office::render {
namespace {

// Reads cSld/bg of one part. bgPr carries a fill of its own. bgRef picks the theme's fill style by
// idx and passes the reference's colour (black if it has none) as the style's placeholder colour.
// A part without bg yields nothing, so the caller tries the next part.
std::optional<Fill> backgroundOf(Part& part, RenderContext& context) {
    const pugi::xml_node bg = child(xmlRootOf(&part), "cSld", "bg");
    if (const pugi::xml_node properties = child(bg, "bgPr"))
        return readFill(properties, context.colors, Qt::black, &part);
    if (const pugi::xml_node reference = child(bg, "bgRef")) {
        const QColor placeholder = context.colors.colorIn(reference).value_or(Qt::black);
        const pugi::xml_node style = context.theme.fillStyle(reference.attribute("idx").as_int());
        if (style)
            return readFillElement(style, context.colors, placeholder, context.themePart);
        // When the theme has no fill style at that idx, the placeholder colour alone fills the
        // background.
        return Fill::solid(placeholder);
    }
    return std::nullopt;
}

} // namespace

void paintBackground(QPainter& painter, const QRectF& slideRect, std::span<Part* const> parts,
                     RenderContext& context) {
    // White goes first, so a slide with no background anywhere, or one with a partly transparent
    // fill, ends up over white.
    painter.fillRect(slideRect, Qt::white);
    for (Part* part : parts) {
        if (!part)
            continue;
        if (const std::optional<Fill> fill = backgroundOf(*part, context)) {
            QPainterPath path;
            path.addRect(slideRect);
            paintFill(painter, path, *fill, slideRect, context);
            // Stop at the first part that gives a fill; the parts after it are the ones it
            // overrides.
            return;
        }
    }
}

} // namespace office::render
