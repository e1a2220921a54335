/*
 * Draws a soft shadow in device pixels. The path is rasterised into an alpha mask, and the mask
 * gets three rounds of horizontal and vertical box blur. The blurred mask then cuts a layer of
 * solid colour, and that layer is drawn back with no transform.
 */
#include "office/view/render/Blur.h"

#include "office/view/render/PainterState.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace office::render {
namespace {

// One box blur of `half` pixels either side along one line of `count` values `step` apart.
void blurLine(uchar* first, int count, int step, int half, std::vector<int>& sums) {
    // Prefix sums: sums[k] is the total of the first k values, so each window sum costs two
    // lookups whatever the radius.
    sums.assign(std::size_t(count) + 1, 0);
    for (int i = 0; i < count; ++i)
        sums[std::size_t(i) + 1] = sums[std::size_t(i)] + first[i * step];
    for (int i = 0; i < count; ++i) {
        // The window is clipped at the line's ends, but the sum is still divided by the full
        // width, so edges fade as if the pixels beyond were transparent. For example, half 2 at i
        // 0 averages values 0..2 over 5.
        const int from = std::max(0, i - half), to = std::min(count, i + half + 1);
        first[i * step] = uchar((sums[std::size_t(to)] - sums[std::size_t(from)]) / (2 * half + 1));
    }
}

// Alpha8 stores one byte per pixel, so a row steps by 1 byte and a column steps by bytesPerLine.
void blurAlpha(QImage& mask, int half) {
    std::vector<int> sums;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < mask.height(); ++y)
            blurLine(mask.scanLine(y), mask.width(), 1, half, sums);
        for (int x = 0; x < mask.width(); ++x)
            blurLine(mask.bits() + x, mask.height(), int(mask.bytesPerLine()), half, sums);
    }
}

} // namespace

void fillBlurred(QPainter& painter, const QPainterPath& path, const QColor& color, double radius) {
    const QTransform toDevice = painter.deviceTransform();
    // The device transform's linear scale is the square root of its area factor; a 2x zoom gives
    // 2.
    const double pixelsPerPoint = std::sqrt(std::abs(toDevice.determinant()));
    // A Gaussian of this radius spreads about as far as three boxes of half its width.
    // No blur spreads further than the page: a hostile radius stays within it.
    const double largest = std::max(painter.device()->width(), painter.device()->height());
    // Box half-width in device pixels, at least 1 and at most the larger page side. For example,
    // radius 4 pt at 2 px/pt gives 4.
    const int half = int(std::clamp(std::round(radius * pixelsPerPoint / 2), 1.0, largest));
    // Three boxes spread the shape about 3 * half pixels, so the mask is grown by that much and
    // then clipped to the device. A shape wholly off the page leaves an empty area and nothing is
    // drawn.
    const QRect area = toDevice.map(path)
                           .boundingRect()
                           .adjusted(-3 * half, -3 * half, 3 * half, 3 * half)
                           .toAlignedRect() &
                       QRect(0, 0, painter.device()->width(), painter.device()->height());
    if (area.isEmpty())
        return;
    QImage mask(area.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        // Mask pixels are device pixels shifted so that the area's top-left corner is the mask's
        // origin.
        maskPainter.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
        maskPainter.fillPath(path, Qt::black);
    }
    blurAlpha(mask, half);
    QImage shadow(area.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    {
        QPainter shadowPainter(&shadow);
        // DestinationIn keeps the colour layer only where the mask has alpha, scaled by the
        // blurred alpha.
        shadowPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        shadowPainter.drawImage(0, 0, mask);
    }
    const PainterState state(painter);
    // The shadow is already placed in device pixels, so the view and world transforms are switched
    // off while it is drawn.
    painter.setViewTransformEnabled(false);
    painter.setWorldTransform(QTransform());
    painter.drawImage(area.topLeft(), shadow);
}

} // namespace office::render
