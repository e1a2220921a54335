#pragma once

// The slide a document window shows in the normal view, fitted into the widget and centred, or
// at a zoom factor. A click selects the topmost shape under the pointer, Shift-click adds it to
// the selection and a click on empty space clears it; the selection is the server's and is
// drawn with handles, whoever made it.

#include "office/view/SessionWatcher.h"
#include "office/view/SlidePicture.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace office::view {

class SlideCanvas : public QWidget {
    Q_OBJECT
public:
    SlideCanvas(SessionWatcher& watcher, SlidePictures& pictures, QWidget* parent = nullptr);

    // Nothing fits the slide into the widget; a factor shows it at that multiple of its size at
    // 96 pixels per inch.
    void setZoom(std::optional<double> factor);
    std::optional<double> zoom() const { return zoom_; }

    // Where the slide stands in the widget, in pixels; empty when the window shows no slide.
    QRectF slideRect() const;
    // Maps between points on the slide and pixels of the widget.
    QPointF toWidget(QPointF slidePoint) const;
    QPointF toSlide(QPointF widgetPoint) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<Slide> shownSlide() const;
    QSizeF slidePoints() const;
    double pixelsPerPoint() const;
    void paintSlide(QPainter& painter, const Slide& slide);
    void paintSelection(QPainter& painter) const;
    void selectAt(QPointF widgetPoint, bool adding);

    SessionWatcher& watcher_;
    std::optional<double> zoom_;
    ShownSlideImage image_;
};

} // namespace office::view
