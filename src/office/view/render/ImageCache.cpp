/*
 * Caches decoded images in a map keyed by part, content hash and requested size limit, and keeps a
 * count of their pixel bytes. image reads and hashes the part's bytes on every call, so even a hit
 * costs a content read. A miss decodes through QImageReader, first clearing the whole cache when
 * the new image would push the total past the limit.
 */
#include "office/view/render/ImageCache.h"

#include "office/presentation/PartLinks.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <functional>
#include <string>

namespace office::render {
namespace {

// Beyond this the cache starts afresh rather than hold every picture of a large deck.
constexpr std::size_t kMaxCachedBytes = std::size_t(384) << 20;

QImage decode(const std::string& bytes, int maxSide) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file's metadata, so that photos come out upright.
    reader.setAutoTransform(true);
    if (maxSide > 0) {
        const QSize size = reader.size();
        // The scaled size is set before reading. For example, a 4000×3000 picture with maxSide
        // 1000 reads as 1000×750.
        if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
            reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // One pixel format keeps drawing fast whatever the file held.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

const QImage& ImageCache::image(const Part& part, int maxSide) {
    const std::string bytes = contentOf(part);
    const Key key{&part, std::hash<std::string>{}(bytes), maxSide};
    if (const auto found = images_.find(key); found != images_.end())
        return found->second;
    QImage decoded = decode(bytes, maxSide);
    // A failed decode is stored too, as a null image of zero bytes, so later calls return it
    // without decoding again.
    const std::size_t size = std::size_t(decoded.sizeInBytes());
    // The new image is added even when it alone exceeds the limit. A reference returned earlier is
    // valid only until a call clears the cache.
    if (bytes_ + size > kMaxCachedBytes)
        clear();
    bytes_ += size;
    return images_.emplace(key, std::move(decoded)).first->second;
}

void ImageCache::clear() {
    images_.clear();
    bytes_ = 0;
}

} // namespace office::render
