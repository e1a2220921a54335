#pragma once

// The picture the import dialog previews: the file decoded by the decoder its extension names,
// or for a metafile, which nothing here draws, a neutral picture of the size its header gives.

#include <QPixmap>

#include <filesystem>

class JpegImage;

struct TPreviewPicture {
    QPixmap Pixmap;
    // The picture's own size in pixels, which the preview keeps the ratio of.
    int Width = 0;
    int Height = 0;
};

// ".jpg" goes through `Jpeg`, ".emf" and ".wmf" through their headers, everything else through
// Qt's image readers. A file that cannot be decoded raises naming it.
TPreviewPicture LoadPreviewPicture(const std::filesystem::path& File, JpegImage& Jpeg);
