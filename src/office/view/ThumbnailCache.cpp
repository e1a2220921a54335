/*
 * Keeps thumbnails by slide id in images_, whose cost is counted in kilobytes up to about 96 MB. A
 * miss puts the id at the front of a request queue, and a zero-interval single-shot timer draws
 * one queued slide per event-loop turn, restarting while requests remain, so drawing never holds
 * the interface for a whole list. Each thumbnail drawn, or dropped after its slide's shapes
 * change, emits thumbnailChanged; closing clears everything without a signal.
 */
#include "office/view/ThumbnailCache.h"

#include <algorithm>

namespace office::view {
namespace {

// Thumbnails kept: enough for several screens of a slide list, about 100 MB at most.
constexpr qsizetype kCachedKilobytes = 96 * 1024;
// Requests kept waiting: more than any view shows at once.
constexpr std::size_t kQueueLength = 64;

qsizetype kilobytesOf(const QImage& image) {
    // At least 1 so that tiny images still count; an image of 120000 bytes costs 117.
    return std::max<qsizetype>(1, image.sizeInBytes() / 1024);
}

} // namespace

ThumbnailCache::ThumbnailCache(SessionWatcher& watcher, SlidePictures& pictures, int width,
                               QObject* parent)
    : QObject(parent), watcher_(watcher), pictures_(pictures), images_(kCachedKilobytes) {
    const server::PresentationSession& session = watcher_.session();
    // All thumbnails share one size, set from the deck's proportions when created, or 4:3 while
    // closed.
    size_ = pixelSizeForWidth(
        session.isOpen() ? slideSizeInPoints(session.document()) : QSizeF(4, 3), width);
    drawTimer_.setSingleShot(true);
    drawTimer_.setInterval(0);
    connect(&drawTimer_, &QTimer::timeout, this, &ThumbnailCache::drawNext);
    connect(&watcher_, &SessionWatcher::shapesChanged, this, &ThumbnailCache::drop);
    connect(&watcher_, &SessionWatcher::closed, this, &ThumbnailCache::dropAll);
}

std::optional<QImage> ThumbnailCache::thumbnail(quint32 slideId) {
    if (const QImage* image = images_.object(slideId))
        return *image;
    // The newest request goes first and a repeated one moves to the front; beyond 64 the oldest is
    // dropped and is queued again when asked for once more.
    std::erase(queue_, slideId);
    queue_.push_front(slideId);
    if (queue_.size() > kQueueLength)
        queue_.pop_back();
    drawTimer_.start();
    return std::nullopt;
}

void ThumbnailCache::drawQueued() {
    // Draws every request now, without waiting for the timer.
    while (!queue_.empty())
        drawNext();
}

void ThumbnailCache::drawNext() {
    if (queue_.empty())
        return;
    const quint32 slideId = queue_.front();
    queue_.pop_front();
    // The timer is restarted before drawing, so the remaining requests continue on later turns.
    if (!queue_.empty())
        drawTimer_.start();
    server::PresentationSession& session = watcher_.session();
    // A slide requested twice may already be drawn; a closed session or a slide no longer present
    // draws nothing.
    if (images_.contains(slideId) || !session.isOpen())
        return;
    const std::optional<Slide> slide = session.document().findSlideById(slideId);
    if (!slide)
        return;
    auto* image = new QImage(pictures_.draw(*slide, size_, Detail::Thumbnail));
    images_.insert(slideId, image, kilobytesOf(*image));
    emit thumbnailChanged(slideId);
}

void ThumbnailCache::drop(quint32 slideId) {
    // Only a removed picture is announced, so the row asks again and the slide is queued anew.
    if (images_.remove(slideId))
        emit thumbnailChanged(slideId);
}

void ThumbnailCache::dropAll() {
    // The queue and timer are cleared too, so no request from the closed presentation is drawn.
    queue_.clear();
    drawTimer_.stop();
    images_.clear();
}

} // namespace office::view
