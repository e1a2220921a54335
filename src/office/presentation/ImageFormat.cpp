/*
 * Identifies picture bytes against a fixed table of signatures, each a byte string at a given
 * offset, and returns the format of the first entry that fits, in table order. Entries whose bytes
 * are too short to be decisive on their own carry a confirming check that looks further into the
 * header. Checking an extension for insertion is a separate matter of comparing names.
 */
#include "office/presentation/ImageFormat.h"

#include "base/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace office {
namespace {

constexpr ImageFormat kJpeg{"jpeg", "image/jpeg"};
constexpr ImageFormat kPng{"png", "image/png"};
constexpr ImageFormat kGif{"gif", "image/gif"};
constexpr ImageFormat kBmp{"bmp", "image/bmp"};
constexpr ImageFormat kTiff{"tiff", "image/tiff"};
constexpr ImageFormat kEmf{"emf", "image/x-emf"};
constexpr ImageFormat kWmf{"wmf", "image/x-wmf"};

using namespace std::string_view_literals;

// Reads four bytes from `offset` as a little-endian unsigned value: for example, bytes 28 00 00 00
// give 40. The caller must make sure that offset + 4 bytes exist.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                 << (8 * i);
    return value;
}

// A bitmap file header is followed by one of the known DIB header sizes.
bool hasDibHeader(std::string_view bytes) {
    if (bytes.size() < 18)
        return false;
    // The DIB header size follows the 14-byte file header. A "BM" file whose size field is not one
    // of these values is not taken for a bitmap.
    const std::uint32_t size = littleEndian32(bytes, 14);
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
           size == 124;
}

// An EMF begins with its header record (type 1) and carries " EMF" at offset 40.
bool hasEmfHeaderRecord(std::string_view bytes) {
    return bytes.substr(0, 4) == "\x01\x00\x00\x00"sv;
}

// A plain WMF header: kept in memory (1) or on disk (2), 9 words long, version 1 or 3.
bool isPlainWmfHeader(std::string_view bytes) {
    const std::string_view type = bytes.substr(0, 2);
    const std::string_view version = bytes.substr(4, 2);
    return bytes.size() >= 6 && (type == "\x01\x00"sv || type == "\x02\x00"sv) &&
           (version == "\x00\x01"sv || version == "\x00\x03"sv);
}

// One table entry. `confirms` is optional and runs only after the bytes at `offset` have matched.
struct Signature {
    std::size_t offset;
    std::string_view bytes;
    ImageFormat format;
    bool (*confirms)(std::string_view) = nullptr;
};

// The first matching entry wins. The WMF entry at offset 2 needs its confirming check, because two
// bytes alone say little.
const std::array<Signature, 10> kSignatures = {{
    {0, "\xFF\xD8\xFF"sv, kJpeg},
    {0, "\x89PNG\r\n\x1A\n"sv, kPng},
    {0, "GIF87a"sv, kGif},
    {0, "GIF89a"sv, kGif},
    {0, "BM"sv, kBmp, hasDibHeader},
    {0, "II*\0"sv, kTiff},
    {0, "MM\0*"sv, kTiff},
    {40, " EMF"sv, kEmf, hasEmfHeaderRecord},
    {0, "\xD7\xCD\xC6\x9A"sv, kWmf},
    {2, "\x09\x00"sv, kWmf, isPlainWmfHeader},
}};

// Requires offset + signature length bytes before comparing, for example 44 for the EMF entry at
// 40. hasDibHeader still checks for its own 18 bytes, because "BM" guarantees only 2.
bool matches(std::string_view bytes, const Signature& signature) {
    return bytes.size() >= signature.offset + signature.bytes.size() &&
           bytes.substr(signature.offset, signature.bytes.size()) == signature.bytes &&
           (!signature.confirms || signature.confirms(bytes));
}

} // namespace

// Compares without the dot and ignores ASCII case, so "JPG" and "Tif" pass but ".png" does not.
bool isPictureExtension(std::string_view extension) {
    static constexpr std::array<std::string_view, 9> kExtensions = {
        "jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff", "emf", "wmf"};
    return std::any_of(kExtensions.begin(), kExtensions.end(), [extension](std::string_view known) {
        return base::equalIgnoringAsciiCase(known, extension);
    });
}

// Empty input, or bytes that match no entry, give nullopt.
std::optional<ImageFormat> imageFormatOf(std::string_view bytes) {
    for (const Signature& signature : kSignatures) {
        if (matches(bytes, signature))
            return signature.format;
    }
    return std::nullopt;
}

} // namespace office
