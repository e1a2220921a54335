/*
 * Draws a slide by first finding its layout, master and theme parts, then building one render
 * context from them: theme, colour map, text styles, image cache and slide number. It then scales
 * the painter so that the slide's size in points fills the target, and paints the background and
 * the shapes. Shapes are drawn in three passes: the master's own shapes, then the layout's own
 * shapes, then the slide's shapes, with only the last pass drawing placeholders. The public image
 * calls wrap draw() in a white image with size checks, and images_ keeps decoded pictures across
 * calls until clearCache().
 */
#include "office/view/render/SlideRenderer.h"

#include "office/presentation/PartLinks.h"
#include "office/presentation/PresentationDocument.h"
#include "office/presentation/Transform.h"
#include "office/view/render/Background.h"
#include "office/view/render/ImageCache.h"
#include "office/view/render/PainterState.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/ShapePainter.h"
#include "office/view/render/Xml.h"

#include <QPainter>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace office {
namespace {

using render::child;

// The same limit applies to the requested width and to the height derived from it. For example, a
// 16384-pixel-wide image of a slide twice as tall as it is wide would be 32768 pixels high and is
// refused.
constexpr int kMaxImageWidth = 16384;

// The parts a slide is drawn from, found through the document: the slide, its layout, the
// layout's master and the master's theme. A slide without a layout still draws its own shapes.
struct SlideParts {
    Part* slide = nullptr;
    Part* layout = nullptr;
    Part* master = nullptr;
    Part* theme = nullptr;
};

// Each lookup rests on the one before: with no layout there is no master, and with no master there
// is no theme, so those pointers stay null.
SlideParts partsOf(const Slide& slide) {
    SlideParts parts;
    parts.slide = &slide.part();
    const std::optional<SlideLayout> layout = slide.findLayout();
    const std::optional<SlideMaster> master = layout ? layout->findMaster() : std::nullopt;
    parts.layout = layout ? &layout->part() : nullptr;
    parts.master = master ? &master->part() : nullptr;
    parts.theme = master ? master->themePart() : nullptr;
    return parts;
}

// The colour map in force: the master's, unless the layout or the slide override it.
void applyColorMap(render::ColorScheme& colors, const SlideParts& parts) {
    // The master's map goes in first, then the layout's and the slide's overrides in that order,
    // so where they overlap the slide's mapping is the one left in force.
    colors.applyMap(child(xmlRootOf(parts.master), "clrMap"));
    for (Part* part : {parts.layout, parts.slide})
        colors.applyMap(child(xmlRootOf(part), "clrMapOvr", "overrideClrMapping"));
}

render::RenderContext contextFor(const Slide& slide, const SlideParts& parts,
                                 render::ImageCache& images, render::Quality quality) {
    render::RenderContext context;
    const pugi::xml_node theme = xmlRootOf(parts.theme);
    // The theme's colours are read before the colour map is applied over them.
    context.theme = render::Theme(theme);
    context.colors.readTheme(theme);
    applyColorMap(context.colors, parts);
    const PresentationDocument& document = slide.document();
    context.defaultTextStyle = document.defaultTextStyle();
    context.masterTextStyles = child(xmlRootOf(parts.master), "txStyles");
    context.layoutPart = parts.layout;
    context.masterPart = parts.master;
    context.themePart = parts.theme;
    context.tableStyles = document.tableStylesPart();
    context.images = &images;
    // The number is offset from the presentation's first slide number; for example, with a first
    // number of 1, the slide at index 2 gets 3.
    context.slideNumber = document.firstSlideNumber() + int(slide.index());
    context.quality = quality;
    return context;
}

// An absent showMasterSp attribute counts as showing.
bool showsMasterShapes(Part* part) {
    return render::flag(xmlRootOf(part), "showMasterSp").value_or(true);
}

void drawShapes(QPainter& painter, const Slide& slide, const SlideParts& parts,
                render::RenderContext& context) {
    render::ShapePainter shapes(painter, context);
    // A slide with showMasterSp off hides both the master's and the layout's shapes, while a
    // layout with it off hides only the master's. The master is drawn first so that it lies
    // beneath everything else.
    if (showsMasterShapes(parts.slide)) {
        if (parts.master && showsMasterShapes(parts.layout)) {
            render::ShapeScope scope;
            scope.part = parts.master;
            // Placeholders of the master and layout are skipped here; they show up only through
            // the slide's placeholders that inherit from them.
            scope.skipPlaceholders = true;
            shapes.drawShapes(shapeTreeOf(*parts.master), scope);
        }
        if (parts.layout) {
            render::ShapeScope scope;
            scope.part = parts.layout;
            // Unlike the master pass, the layout's shapes get the layout's inheritance chain.
            scope.chain = inheritanceChainOf(*parts.layout);
            scope.skipPlaceholders = true;
            shapes.drawShapes(shapeTreeOf(*parts.layout), scope);
        }
    }
    render::ShapeScope scope;
    scope.part = parts.slide;
    scope.chain = inheritanceChainOf(*parts.slide);
    // The slide's shapes are drawn last so they lie on top, and this is the only pass that draws
    // placeholders.
    shapes.drawShapes(slide.shapeTree(), scope);
}

} // namespace

SlideRenderer::SlideRenderer() : images_(std::make_unique<render::ImageCache>()) {}

SlideRenderer::~SlideRenderer() = default;

void SlideRenderer::render(QPainter& painter, const Slide& slide, const QRectF& target) {
    draw(painter, slide, target, render::Quality::Full);
}

void SlideRenderer::draw(QPainter& painter, const Slide& slide, const QRectF& target,
                         render::Quality quality) {
    // Converts the slide size from EMU to points. A non-positive size or an empty target makes
    // draw() return before touching the painter.
    const EmuSize size = slide.document().slideSize();
    const double width = double(size.cx) / kEmuPerPoint;
    const double height = double(size.cy) / kEmuPerPoint;
    if (width <= 0 || height <= 0 || target.isEmpty())
        return;
    const SlideParts parts = partsOf(slide);
    render::RenderContext context = contextFor(slide, parts, *images_, quality);

    const render::PainterState state(painter);
    // Draft quality turns off shape antialiasing and smooth picture scaling, while text
    // antialiasing stays on at either quality.
    const bool full = quality == render::Quality::Full;
    painter.setRenderHint(QPainter::Antialiasing, full);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, full);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(target.topLeft());
    // Each axis is scaled on its own, so a target of another shape stretches the slide. For
    // example, a 720×540 pt slide in a 1440×540 target is scaled 2 across and 1 down.
    painter.scale(target.width() / width, target.height() / height);
    const QRectF slideRect(0, 0, width, height);
    // IntersectClip keeps any clip the caller had already set and narrows it to the slide.
    painter.setClipRect(slideRect, Qt::IntersectClip);
    const std::array<Part*, 3> backgrounds{parts.slide, parts.layout, parts.master};
    render::paintBackground(painter, slideRect, backgrounds, context);
    drawShapes(painter, slide, parts, context);
}

QSize SlideRenderer::imageSize(const Slide& slide, int widthPx) {
    const EmuSize size = slide.document().slideSize();
    // A non-positive slide width falls back to a 4:3 ratio. For example, a 12192000×6858000 EMU
    // slide at 1000 px gives a ratio of 0.5625 and a height of 563 px, and std::max keeps the
    // height at least 1 px.
    const double ratio = size.cx > 0 ? double(size.cy) / double(size.cx) : 0.75;
    return QSize(widthPx, std::max(1, int(std::lround(widthPx * ratio))));
}

QImage SlideRenderer::image(const Slide& slide, int widthPx, render::Quality quality) {
    // Both the width and the derived height are checked before any image is allocated.
    if (widthPx < 1 || widthPx > kMaxImageWidth)
        throw std::invalid_argument("Invalid image width: " + std::to_string(widthPx) + " pixels");
    const QSize size = imageSize(slide, widthPx);
    if (size.height() > kMaxImageWidth)
        throw std::invalid_argument("Invalid image height: " + std::to_string(size.height()) +
                                    " pixels");
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The white fill shows wherever the background leaves the image transparent.
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, slide, QRectF(QPointF(0, 0), QSizeF(size)), quality);
    // The painter is ended before the image is returned, so all drawing into it has finished.
    painter.end();
    return image;
}

QImage SlideRenderer::renderToImage(const Slide& slide, int widthPx) {
    return image(slide, widthPx, render::Quality::Full);
}

QImage SlideRenderer::renderThumbnail(const Slide& slide, int widthPx) {
    return image(slide, widthPx, render::Quality::Draft);
}

void SlideRenderer::clearCache() {
    images_->clear();
}

} // namespace office
