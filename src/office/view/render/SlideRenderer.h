#pragma once

// Draws slides with QPainter at any size: the background, the layout's and the master's own
// shapes, then the slide's shapes in z-order. What the renderer does not understand is drawn
// as plainly as it can be (a labelled frame), never left out without a trace.

#include <QImage>
#include <QRectF>
#include <QSize>

#include <memory>

class QPainter;

namespace office {

class Slide;

namespace render {
class ImageCache;
enum class Quality;
} // namespace render

class SlideRenderer {
public:
    SlideRenderer();
    ~SlideRenderer();
    SlideRenderer(const SlideRenderer&) = delete;
    SlideRenderer& operator=(const SlideRenderer&) = delete;

    // Draws the slide stretched over `target`, in the painter's coordinates. A part of the
    // slide's package that cannot be read raises its PackageError; a shape that cannot be drawn
    // is shown as a labelled frame and the others are drawn all the same.
    void render(QPainter& painter, const Slide& slide, const QRectF& target);

    // The slide as an image `widthPx` wide, as high as the slide's proportions make it. Widths
    // below 1 or above 16384 pixels raise std::invalid_argument.
    QImage renderToImage(const Slide& slide, int widthPx);

    // A quicker image for thumbnails: shapes without antialiasing, pictures decoded small.
    QImage renderThumbnail(const Slide& slide, int widthPx);

    // The size of the image of a slide `widthPx` wide.
    static QSize imageSize(const Slide& slide, int widthPx);

    // Forgets the decoded pictures (they are decoded again when next needed).
    void clearCache();

private:
    void draw(QPainter& painter, const Slide& slide, const QRectF& target, render::Quality quality);
    QImage image(const Slide& slide, int widthPx, render::Quality quality);

    std::unique_ptr<render::ImageCache> images_;
};

} // namespace office
