#pragma once

// The picture formats a slide can embed, recognised by their bytes rather than their names.

#include <optional>
#include <string_view>

namespace office {

struct ImageFormat {
    std::string_view extension;   // of the media part: "png", "jpeg" ...
    std::string_view contentType; // its default content type: "image/png" ...
    bool operator==(const ImageFormat&) const = default;
};

// True for the file extensions (without the dot, any case) of pictures that can be inserted:
// jpg, jpeg, png, gif, bmp, tif, tiff, emf, wmf.
bool isPictureExtension(std::string_view extension);

// The format of picture bytes by their signature; nothing when they are no picture of those
// formats.
std::optional<ImageFormat> imageFormatOf(std::string_view bytes);

} // namespace office
