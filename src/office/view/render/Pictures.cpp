#include "office/view/render/Pictures.h"

#include "office/presentation/PartLinks.h"
#include "office/view/render/ImageCache.h"
#include "office/view/render/PainterState.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace office::render {
namespace {

// srcRect: the part of the picture that shows, from fractions cut off each side (negative
// values add empty margins, which the painter clips away).
QRectF sourceRect(const QImage& image, pugi::xml_node srcRect) {
    const double w = image.width(), h = image.height();
    const double l = fraction(srcRect, "l").value_or(0), t = fraction(srcRect, "t").value_or(0);
    const double r = fraction(srcRect, "r").value_or(0), b = fraction(srcRect, "b").value_or(0);
    // For example, a 200-pixel-wide image with l = 0.1 and r = 0.2 shows x from 20 to 160. Crops
    // that add up to more than the whole give zero size, not a negative one.
    return QRectF(l * w, t * h, std::max(0.0, (1 - l - r) * w), std::max(0.0, (1 - t - b) * h));
}

// Where a stretched picture goes: the box less the fillRect insets.
QRectF stretchTarget(const QRectF& box, pugi::xml_node stretch) {
    const pugi::xml_node rect = child(stretch, "fillRect");
    const double l = fraction(rect, "l").value_or(0), t = fraction(rect, "t").value_or(0);
    const double r = fraction(rect, "r").value_or(0), b = fraction(rect, "b").value_or(0);
    // A missing stretch or fillRect reads as no insets, the full box; l = r = 0.1 on a box 100
    // wide gives x from 10 to 90.
    return QRectF(box.left() + l * box.width(), box.top() + t * box.height(),
                  box.width() * (1 - l - r), box.height() * (1 - t - b));
}

QImage withEffects(const QImage& image, pugi::xml_node blip) {
    if (!child(blip, "grayscl"))
        return image;
    // Converted back to the format the picture arrived in.
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    return gray.convertToFormat(image.format());
}

void paintTiled(QPainter& painter, const QImage& image, const QRectF& box, pugi::xml_node tile) {
    // The tile is the picture at its own size (points from its resolution), scaled by sx, sy.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    const double sx = fraction(tile, "sx").value_or(1) * 72.0 / dpiX;
    const double sy = fraction(tile, "sy").value_or(1) * 72.0 / dpiY;
    if (sx <= 0 || sy <= 0)
        return;
    QBrush brush(image);
    // Scales first, then moves by the box origin plus tx and ty, so that the tiling starts at the
    // box's corner.
    brush.setTransform(QTransform::fromScale(sx, sy) *
                       QTransform::fromTranslate(box.left() + points(tile, "tx").value_or(0),
                                                 box.top() + points(tile, "ty").value_or(0)));
    // fillRect limits the repeated tiles to the box.
    painter.fillRect(box, brush);
}

} // namespace

bool paintBlipFill(QPainter& painter, pugi::xml_node blipFill, Part* part, const QRectF& box,
                   RenderContext& context) {
    const pugi::xml_node blip = child(blipFill, "blip");
    Part* imagePart = blipPart(blip, part);
    // Without a resolvable image part or an image cache in the context, nothing is drawn, and the
    // false result lets the caller fall back.
    if (!imagePart || !context.images)
        return false;
    const QImage& decoded = context.images->image(*imagePart, context.maxImageSide());
    if (decoded.isNull())
        return false;
    const QImage image = withEffects(decoded, blip);
    // Saved here so that the opacity change below is undone on return.
    const PainterState state(painter);
    // alphaModFix multiplies into any opacity already set, clamped to 0 to 1.
    if (const auto alpha = fraction(child(blip, "alphaModFix"), "amt"))
        painter.setOpacity(painter.opacity() * std::clamp(*alpha, 0.0, 1.0));
    if (const pugi::xml_node tile = child(blipFill, "tile")) {
        paintTiled(painter, image, box, tile);
    } else {
        const QRectF source = sourceRect(image, child(blipFill, "srcRect"));
        // A crop that leaves nothing draws nothing but still returns true.
        if (source.width() > 0 && source.height() > 0)
            painter.drawImage(stretchTarget(box, child(blipFill, "stretch")), image, source);
    }
    return true;
}

bool paintImagePart(QPainter& painter, const Part& image, const QRectF& box,
                    RenderContext& context) {
    if (!context.images)
        return false;
    const QImage& decoded = context.images->image(image, context.maxImageSide());
    if (decoded.isNull())
        return false;
    // Stretches the whole image to the box without keeping its aspect ratio.
    painter.drawImage(box, decoded);
    return true;
}

namespace {

// Text in a frame at about 10 pt (points are the painter's units), laid out at ten times that
// size and scaled down, so that it breaks the same way at any drawing size.
void drawFramedText(QPainter& painter, const QRectF& box, const QString& text, int flags) {
    // Changes the painter's transform, font and pen without restoring them; both callers hold a
    // PainterState around it.
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    QFont font;
    font.setPixelSize(100);
    painter.translate(box.topLeft());
    painter.scale(0.1, 0.1);
    painter.setFont(font);
    painter.setPen(QColor(90, 90, 90));
    // At the tenfold scale the box is ten times larger and the font is 100 units, so text shows at
    // 10 units; the area is inset 40 units on each side, 4 units in the painter's own scale.
    const QRectF area(40, 40, box.width() * 10 - 80, box.height() * 10 - 80);
    painter.drawText(area, flags | Qt::TextWordWrap, text);
}

void drawFrame(QPainter& painter, const QRectF& box, const QColor& fill) {
    QPen pen(QColor(160, 160, 160));
    // Cosmetic, so the frame stays one pixel wide whatever the scale.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawRect(box);
}

} // namespace

void paintStandIn(QPainter& painter, const QRectF& box, const QString& label) {
    const PainterState state(painter);
    drawFrame(painter, box, QColor(242, 242, 242));
    // The two diagonals are drawn with the frame's pen.
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    drawFramedText(painter, box, label, Qt::AlignCenter);
}

void paintTextStandIn(QPainter& painter, const QRectF& box, const QString& text) {
    const PainterState state(painter);
    drawFrame(painter, box, Qt::transparent);
    drawFramedText(painter, box, text, Qt::AlignLeft | Qt::AlignTop);
}

} // namespace office::render
