#pragma once

// Slides as pictures for the views: the size of a deck's slides, and the slides of one
// presentation drawn at any size.

#include "office/presentation/PresentationDocument.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <memory>

namespace office {
class SlideRenderer;
}

namespace office::view {

// How carefully a slide is drawn: fully for the slide shown, quickly for thumbnails.
enum class Detail { Full, Thumbnail };

// The size of the presentation's slides in points.
QSizeF slideSizeInPoints(const PresentationDocument& document);

// The pixel size of a slide of `points` drawn `width` pixels wide, at least 1 by 1.
QSize pixelSizeForWidth(QSizeF points, int width);

// The largest size with the slide's proportions that fits into `area`, at least 1 by 1.
QSize fittedSize(QSizeF points, QSize area);

// Draws the slides of one presentation for all of its views through one renderer, so that a
// picture decoded for a thumbnail is not decoded again for the slide shown.
class SlidePictures {
public:
    SlidePictures();
    ~SlidePictures();
    SlidePictures(const SlidePictures&) = delete;
    SlidePictures& operator=(const SlidePictures&) = delete;

    // `slide` drawn into an image of `size` pixels; a thumbnail keeps the slide's proportions at
    // that width. A slide that cannot be drawn gives a white picture with the reason written on
    // it, so a damaged slide never leaves a view blank.
    QImage draw(const Slide& slide, QSize size, Detail detail);

private:
    std::unique_ptr<SlideRenderer> renderer_;
};

// The picture of the slide a view shows, drawn again only when the view shows another slide or
// size, or when it is told that the slide changed.
class ShownSlideImage {
public:
    explicit ShownSlideImage(SlidePictures& pictures) : pictures_(pictures) {}

    // `slide` drawn `size` pixels large for a screen with `ratio` device pixels to a pixel.
    const QImage& image(const Slide& slide, QSizeF size, qreal ratio);
    // Forgets the picture if it shows the slide with this id.
    void forget(quint32 slideId);
    void forgetAll();

private:
    SlidePictures& pictures_;
    QImage image_;
    quint32 slideId_ = 0;
};

} // namespace office::view
