/*
 * Converts the deck's slide size from EMUs to points and points to pixel sizes, and draws slides
 * through one SlideRenderer, turning any std::exception from drawing into a picture that shows the
 * error. ShownSlideImage keeps a single drawn picture with the id of its slide and asks
 * SlidePictures again only when the slide or the pixel size differs.
 */
#include "office/view/SlidePicture.h"

#include "office/view/render/SlideRenderer.h"

#include <QObject>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace office::view {
namespace {

// Same size as the picture asked for, with the message wrapped inside an 8-pixel inset.
QImage failurePicture(QSize size, const std::exception& error) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0xa0, 0x20, 0x20));
    painter.drawText(
        image.rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
        QObject::tr("This slide cannot be drawn: %1").arg(QString::fromUtf8(error.what())));
    return image;
}

} // namespace

QSizeF slideSizeInPoints(const PresentationDocument& document) {
    const EmuSize size = document.slideSize();
    // Each side is at least 1 point, so the ratios taken from it later never divide by zero.
    return {std::max<double>(1.0, static_cast<double>(size.cx) / kEmuPerPoint),
            std::max<double>(1.0, static_cast<double>(size.cy) / kEmuPerPoint)};
}

QSize pixelSizeForWidth(QSizeF points, int width) {
    const int pixels = std::max(1, width);
    // A 720 by 540 point slide drawn 200 pixels wide is 200 by 150 pixels; a width below 1 becomes
    // 1.
    return {pixels,
            std::max(1, static_cast<int>(std::lround(pixels * points.height() / points.width())))};
}

QSize fittedSize(QSizeF points, QSize area) {
    // Rounding down keeps the result inside the area: 720 by 540 points in 1920 by 1200 gives 1600
    // by 1200.
    const QSizeF fitted = points.scaled(QSizeF(area), Qt::KeepAspectRatio);
    return {std::max(1, static_cast<int>(std::floor(fitted.width()))),
            std::max(1, static_cast<int>(std::floor(fitted.height())))};
}

SlidePictures::SlidePictures() : renderer_(std::make_unique<SlideRenderer>()) {}

SlidePictures::~SlidePictures() = default;

QImage SlidePictures::draw(const Slide& slide, QSize size, Detail detail) {
    try {
        // A thumbnail gets only the width, so its height comes from the renderer; a full picture
        // is drawn onto a white image of the exact size.
        if (detail == Detail::Thumbnail)
            return renderer_->renderThumbnail(slide, size.width());
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer_->render(painter, slide, QRectF(QPointF(0, 0), QSizeF(size)));
        return image;
    } catch (const std::exception& error) {
        return failurePicture(size, error);
    }
}

const QImage& ShownSlideImage::image(const Slide& slide, QSizeF size, qreal ratio) {
    // In device pixels: 800 by 600 at ratio 2 is 1600 by 1200, and the stored ratio makes the
    // painter draw it back at 800 by 600.
    const QSize pixels = (size * ratio).toSize();
    // The returned reference stays valid only until the next call or forget.
    if (slideId_ != slide.id() || image_.size() != pixels) {
        image_ = pictures_.draw(slide, pixels, Detail::Full);
        image_.setDevicePixelRatio(ratio);
        slideId_ = slide.id();
    }
    return image_;
}

void ShownSlideImage::forget(quint32 slideId) {
    if (slideId == slideId_)
        forgetAll();
}

void ShownSlideImage::forgetAll() {
    // With the picture and id cleared, the next image() call draws afresh for any slide at a
    // non-empty size.
    image_ = QImage();
    slideId_ = 0;
}

} // namespace office::view
