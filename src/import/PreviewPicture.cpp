/*
 * Loads a picture for preview and reports its size in pixels, choosing the loader by the
 * lower-cased file extension. ".jpg" goes through the caller's JpegImage; ".emf" and ".wmf" only
 * have their header read for a size and are shown as a neutral placeholder; anything else, ".jpeg"
 * included, is decoded by QImageReader. Every failure throws std::runtime_error naming the file.
 */
#include "import/PreviewPicture.h"

#include "base/AsciiCase.h"
#include "base/Quoted.h"
#include "import/JpegImage.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace {

// Metafiles are measured on a screen of 96 pixels per inch.
constexpr double kScreenDpi = 96;
constexpr double kMillimetresPerInch = 25.4;
constexpr std::uint32_t kPlaceableWmfKey = 0x9AC6CDD7;

struct TPixelSize {
    int Width, Height;
};

std::int32_t ReadInt32(const unsigned char* Bytes) {
    // Little-endian; the top byte is widened to unsigned first so that shifting it by 24 cannot
    // overflow int.
    return static_cast<std::int32_t>(Bytes[0] | Bytes[1] << 8 | Bytes[2] << 16 |
                                     static_cast<std::uint32_t>(Bytes[3]) << 24);
}

std::int16_t ReadInt16(const unsigned char* Bytes) {
    return static_cast<std::int16_t>(Bytes[0] | Bytes[1] << 8);
}

int ToPixels(double Inches) {
    // Takes the absolute value so a frame stored right to left still gives a positive size;
    // example: 2 inches give 192 pixels.
    return static_cast<int>(std::lround(std::abs(Inches) * kScreenDpi));
}

// An enhanced metafile's frame, in hundredths of a millimetre, from its header record.
std::optional<TPixelSize> EmfSize(const unsigned char* Header, std::size_t Size) {
    // Requires record type 1 and the signature at offset 40; the frame's left, top, right and
    // bottom sit at offsets 24 to 36. Example: a frame 5080 wide is 50.8 mm, 2 inches, 192 pixels.
    if (Size < 44 || ReadInt32(Header) != 1 || std::memcmp(Header + 40, " EMF", 4) != 0)
        return std::nullopt;
    const double Width = ReadInt32(Header + 32) - ReadInt32(Header + 24);
    const double Height = ReadInt32(Header + 36) - ReadInt32(Header + 28);
    return TPixelSize{ToPixels(Width / 100 / kMillimetresPerInch),
                      ToPixels(Height / 100 / kMillimetresPerInch)};
}

// A placeable metafile's bounding box, in its own units per inch. A plain Windows metafile
// states no size.
std::optional<TPixelSize> WmfSize(const unsigned char* Header, std::size_t Size) {
    if (Size < 16 || static_cast<std::uint32_t>(ReadInt32(Header)) != kPlaceableWmfKey)
        return std::nullopt;
    // Read as unsigned, and zero is rejected because it would be a divisor. Example: 1440 units
    // per inch and a box 2880 wide give 192 pixels.
    const int UnitsPerInch = static_cast<std::uint16_t>(ReadInt16(Header + 14));
    if (UnitsPerInch == 0)
        return std::nullopt;
    const double Width = ReadInt16(Header + 10) - ReadInt16(Header + 6);
    const double Height = ReadInt16(Header + 12) - ReadInt16(Header + 8);
    return TPixelSize{ToPixels(Width / UnitsPerInch), ToPixels(Height / UnitsPerInch)};
}

QPixmap NeutralPicture() {
    QPixmap Pixmap(64, 64);
    Pixmap.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter Painter(&Pixmap);
    Painter.setPen(QColor(0x90, 0x90, 0x90));
    Painter.drawRect(0, 0, 63, 63);
    Painter.drawLine(0, 0, 63, 63);
    Painter.drawLine(0, 63, 63, 0);
    return Pixmap;
}

TPreviewPicture LoadMetafile(const std::filesystem::path& File, bool Enhanced) {
    // Zeroed and larger than either header needs; Read counts what the file really held, so a
    // short file fails the size checks.
    unsigned char Header[88] = {};
    std::ifstream In(File, std::ios::binary);
    if (!In)
        throw std::runtime_error("Cannot read the picture " + base::quoted(File));
    In.read(reinterpret_cast<char*>(Header), sizeof Header);
    const auto Read = static_cast<std::size_t>(In.gcount());
    const std::optional<TPixelSize> Size = Enhanced ? EmfSize(Header, Read) : WmfSize(Header, Read);
    if (!Size)
        throw std::runtime_error("The picture " + base::quoted(File) + " is no " +
                                 (Enhanced ? "enhanced metafile" : "placeable metafile") +
                                 " whose size can be read");
    return {NeutralPicture(), Size->Width, Size->Height};
}

TPreviewPicture LoadWithQt(const std::filesystem::path& File) {
    QImageReader Reader(QString::fromStdString(File.string()));
    const QImage Image = Reader.read();
    if (Image.isNull())
        throw std::runtime_error("The picture " + base::quoted(File) +
                                 " cannot be decoded: " + Reader.errorString().toStdString());
    return {QPixmap::fromImage(Image), Image.width(), Image.height()};
}

} // namespace

TPreviewPicture LoadPreviewPicture(const std::filesystem::path& File, JpegImage& Jpeg) {
    // Lower-cased so that ".JPG" and ".Jpg" also reach the JPEG decoder.
    const std::string Extension = base::lowerAsciiText<char>(File.extension().string());
    if (Extension == ".jpg") {
        // On failure this throws, and the caller's JpegImage keeps its earlier picture.
        Jpeg.LoadFromFile(File);
        return {QPixmap::fromImage(Jpeg.Image()), Jpeg.Width(), Jpeg.Height()};
    }
    if (Extension == ".emf" || Extension == ".wmf")
        return LoadMetafile(File, Extension == ".emf");
    return LoadWithQt(File);
}
