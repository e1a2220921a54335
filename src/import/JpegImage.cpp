/*
 * Reads a whole JPEG file into memory and decodes it with libjpeg into a 24-bit RGB QImage. A
 * fatal libjpeg error longjmps back into Decode, which reports failure with the formatted message,
 * and LoadFromFile throws that text with the file's name. The picture is decoded into a local
 * image and moved into FImage only on success.
 */
#include "import/JpegImage.h"

#include "base/Quoted.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace {

struct TErrorManager {
    // Must stay the first member: libjpeg hands back a pointer to Base, which EscapeFromLibjpeg
    // casts to the whole struct.
    jpeg_error_mgr Base;
    std::jmp_buf Escape;
    char Message[JMSG_LENGTH_MAX];
};

// libjpeg must not return to its caller after an error: the decoder jumps back out of it.
[[noreturn]] void EscapeFromLibjpeg(j_common_ptr Info) {
    auto* Errors = reinterpret_cast<TErrorManager*>(Info->err);
    Errors->Base.format_message(Info, Errors->Message);
    std::longjmp(Errors->Escape, 1);
}

// Replaces libjpeg's default message output, so warnings about damaged data are dropped and
// decoding goes on.
void IgnoreWarning(j_common_ptr, int) {}

// Adobe writes CMYK inverted; libjpeg hands the values over as stored.
void CmykRowToRgb(const JSAMPLE* Cmyk, uchar* Rgb, JDIMENSION Width) {
    for (JDIMENSION x = 0; x < Width; ++x, Cmyk += 4, Rgb += 3) {
        const int K = Cmyk[3];
        for (int c = 0; c < 3; ++c)
            Rgb[c] = static_cast<uchar>(Cmyk[c] * K / 255);
    }
}

// Decodes into `Image`; on failure returns false with libjpeg's text in `Errors.Message`. No C++
// object is made between setjmp and the last libjpeg call, so the jump skips no destructor.
bool Decode(const std::string& Bytes, QImage& Image, std::vector<JSAMPLE>& Row,
            TErrorManager& Errors) {
    jpeg_decompress_struct Info;
    Info.err = jpeg_std_error(&Errors.Base);
    Errors.Base.error_exit = EscapeFromLibjpeg;
    Errors.Base.emit_message = IgnoreWarning;
    if (setjmp(Errors.Escape)) {
        jpeg_destroy_decompress(&Info);
        return false;
    }
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, reinterpret_cast<const unsigned char*>(Bytes.data()),
                 static_cast<unsigned long>(Bytes.size()));
    jpeg_read_header(&Info, TRUE);
    // YCCK is requested as CMYK as well, which libjpeg converts to, so both go through Row and
    // CmykRowToRgb.
    const bool Cmyk = Info.jpeg_color_space == JCS_CMYK || Info.jpeg_color_space == JCS_YCCK;
    Info.out_color_space = Cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&Info);
    Image = QImage(static_cast<int>(Info.output_width), static_cast<int>(Info.output_height),
                   QImage::Format_RGB888);
    if (Image.isNull()) {
        std::snprintf(Errors.Message, sizeof Errors.Message,
                      "the picture of %u x %u pixels is "
                      "too large",
                      Info.output_width, Info.output_height);
        jpeg_destroy_decompress(&Info);
        return false;
    }
    Row.resize(static_cast<std::size_t>(Info.output_width) * Info.output_components);
    while (Info.output_scanline < Info.output_height) {
        uchar* Target = Image.scanLine(static_cast<int>(Info.output_scanline));
        // RGB rows already have the RGB888 layout and are decoded straight into the image; CMYK
        // rows have four components and need the buffer.
        JSAMPLE* Source = Cmyk ? Row.data() : Target;
        jpeg_read_scanlines(&Info, &Source, 1);
        if (Cmyk)
            CmykRowToRgb(Row.data(), Target, Info.output_width);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    return true;
}

std::string ReadFile(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    if (!In)
        throw std::runtime_error("Cannot read the picture " + base::quoted(File));
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

} // namespace

void JpegImage::LoadFromFile(const std::filesystem::path& File) {
    const std::string Bytes = ReadFile(File);
    QImage Decoded;
    std::vector<JSAMPLE> Row;
    TErrorManager Errors{};
    if (!Decode(Bytes, Decoded, Row, Errors))
        throw std::runtime_error("The picture " + base::quoted(File) +
                                 " cannot be decoded as JPEG: " + Errors.Message);
    FImage = std::move(Decoded);
}
