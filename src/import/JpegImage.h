#pragma once

// A JPEG picture decoded by libjpeg, for the picture import's preview of ".jpg" files.

#include <QImage>

#include <filesystem>

class JpegImage {
public:
    // Decodes the file; a file that cannot be read or is no JPEG picture raises with the file's
    // name and libjpeg's reason, and the picture held before stays.
    void LoadFromFile(const std::filesystem::path& File);

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    // The picture as 24-bit RGB; null before the first load.
    const QImage& Image() const { return FImage; }

private:
    QImage FImage;
};
