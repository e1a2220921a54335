#pragma once

// Decoded pictures of a presentation's image parts, kept between renderings so that a slide
// drawn again (a thumbnail, then the normal view) decodes each picture once.

#include <QImage>

#include <cstddef>
#include <map>
#include <string_view>
#include <tuple>

namespace office {
class Part;
}

namespace office::render {

class ImageCache {
public:
    // The picture of an image part; a null image when it cannot be decoded here (EMF, WMF, PDF,
    // corrupt or absurdly large pictures). A positive `maxSide` decodes a copy no larger than that
    // many pixels on its longer side, for thumbnails.
    const QImage& image(const Part& part, int maxSide = 0);

    void clear();

private:
    // A part whose bytes were replaced is a new entry: the key holds a hash of its content.
    using Key = std::tuple<const Part*, std::size_t, int>;
    std::map<Key, QImage> images_;
    std::size_t bytes_ = 0;
};

} // namespace office::render
