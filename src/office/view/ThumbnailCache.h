#pragma once

// Thumbnails of a presentation's slides, drawn only when a view asks for them and kept by slide
// id. Drawing happens from the event loop, one thumbnail at a time, so that scrolling through a
// large deck never waits for slides that are no longer in sight. The cache follows the session:
// a slide whose shapes change is drawn again, a closed presentation forgets everything.

#include "office/view/SessionWatcher.h"
#include "office/view/SlidePicture.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QTimer>

#include <deque>
#include <optional>

namespace office::view {

class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    // Thumbnails are drawn by `pictures`, `width` pixels wide.
    ThumbnailCache(SessionWatcher& watcher, SlidePictures& pictures, int width,
                   QObject* parent = nullptr);

    // The size every thumbnail has.
    QSize thumbnailSize() const { return size_; }

    // The thumbnail of the slide with this id when it has been drawn; otherwise nothing, and the
    // slide is queued for drawing: thumbnailChanged tells when it is there.
    std::optional<QImage> thumbnail(quint32 slideId);
    bool contains(quint32 slideId) const { return images_.contains(slideId); }

    // Draws every queued thumbnail now.
    void drawQueued();

signals:
    // The thumbnail of the slide was drawn or dropped.
    void thumbnailChanged(quint32 slideId);

private:
    void drawNext();
    void drop(quint32 slideId);
    // The presentation was closed: its views show no slides any more.
    void dropAll();

    SessionWatcher& watcher_;
    SlidePictures& pictures_;
    QSize size_;
    QCache<quint32, QImage> images_;
    // Most recently asked for first; slides asked for long ago fall off the end and are asked
    // for again when they come back into sight.
    std::deque<quint32> queue_;
    QTimer drawTimer_;
};

} // namespace office::view
