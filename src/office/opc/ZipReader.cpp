/*
 * Opens a package's zip with libzip and checks it before any content is inflated. The constructor
 * first sniffs the file's leading bytes, then opens the archive and walks the central directory.
 * It refuses names that escape the package or clash, encrypted entries, and sizes or ratios over
 * the PackageLimits, and keeps the checked ZipEntry list for later reads. read then inflates one
 * entry and holds it to the size the directory declared. Every failure is a PackageError naming
 * the file.
 */
#include "office/opc/ZipReader.h"

#include "base/Quoted.h"
#include "office/opc/PartNames.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <unordered_map>

namespace office::opc {

namespace {

// Below this size a high compression ratio cannot cost much, and small XML parts full of
// repeated markup legitimately reach it.
constexpr std::uint64_t kRatioCheckedAbove = 1ull << 20;

// A file starting with these eight bytes is refused by checkSignature with its message for
// encrypted or legacy binary documents.
constexpr std::array<unsigned char, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                 0xA1, 0xB1, 0x1A, 0xE1};
// The signature a zip's local header begins with; it only decides which error message openArchive
// gives.
constexpr std::array<unsigned char, 4> kZipLocalHeader = {'P', 'K', 3, 4};

template <std::size_t N>
bool startsWith(const std::array<char, 8>& head, std::size_t length,
                const std::array<unsigned char, N>& signature) {
    // A file that yielded fewer bytes than the signature's length never matches, so a 3-byte file
    // cannot pass as a zip.
    return length >= N && std::memcmp(head.data(), signature.data(), N) == 0;
}

// Turns a libzip error code, as zip_open or zip_fclose report it, into libzip's message text,
// releasing the zip_error_t before returning.
std::string libzipText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipReader::ZipReader(std::filesystem::path file, const PackageLimits& limits)
    : file_(std::move(file)) {
    // The signature check runs first, so an empty file, a folder or a legacy document gets its own
    // message instead of libzip's.
    openArchive(checkSignature());
    try {
        readDirectory(limits);
    } catch (...) {
        zip_discard(zip_);
        throw;
    }
}

ZipReader::~ZipReader() {
    zip_discard(zip_);
}

void ZipReader::fail(const std::string& problem) const {
    throw PackageError("Cannot open " + base::quoted(file_.string()) + ": " + problem);
}

bool ZipReader::checkSignature() const {
    std::error_code ignored;
    // A folder gets its own message before any attempt to read it as a stream.
    if (std::filesystem::is_directory(file_, ignored))
        fail("it is a folder, not a file.");
    std::ifstream stream(file_, std::ios::binary);
    if (!stream)
        fail(std::string("the file cannot be read (") + std::strerror(errno) + ").");
    std::array<char, 8> head{};
    stream.read(head.data(), head.size());
    // gcount tells how many of the eight bytes really arrived; shorter files are compared on that
    // many.
    const auto length = static_cast<std::size_t>(stream.gcount());
    if (length == 0)
        fail("the file is empty.");
    if (startsWith(head, length, kCompoundFileSignature))
        fail("it is an encrypted (password-protected) document or a legacy binary Office "
             "document, not an Office Open XML package.");
    return startsWith(head, length, kZipLocalHeader);
}

void ZipReader::openArchive(bool startsLikeZip) {
    int code = 0;
    zip_ = zip_open(file_.c_str(), ZIP_RDONLY, &code);
    if (zip_)
        return;
    // A file that begins like a zip but will not open is reported as damaged; other files in which
    // libzip finds no zip, or an inconsistent one, are reported as not zips at all.
    if (startsLikeZip)
        fail("the zip file is damaged or truncated (" + libzipText(code) + ").");
    if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
        fail("it is not an Office Open XML package; it is not even a zip file.");
    fail("the zip file cannot be read (" + libzipText(code) + ").");
}

void ZipReader::readDirectory(const PackageLimits& limits) {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    // A negative count is libzip's failure and is refused along with counts above the limit,
    // before reserve sizes the vector from it.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries)
        fail("it holds " + std::to_string(count) + " entries, more than the " +
             std::to_string(limits.maxEntries) + " a package may have.");
    entries_.reserve(static_cast<std::size_t>(count));
    // Maps each part key to the first entry name that produced it, so a later entry with the same
    // key is told apart as an exact repeat or a spelling that differs only in case.
    std::unordered_map<std::string, std::string> seen;
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip_, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            fail("the zip directory is damaged (" + std::string(zip_strerror(zip_)) + ").");
        ZipEntry entry{st.name, i, st.size, st.comp_size, st.comp_method, st.mtime};
        if (escapesPackage(entry.name))
            fail("the entry " + base::quoted(entry.name) + " points outside the package.");
        const auto [previous, inserted] = seen.emplace(partKey(entry.name), entry.name);
        if (!inserted && previous->second == entry.name)
            fail("the entry " + base::quoted(entry.name) + " appears twice.");
        if (!inserted)
            fail("the entries " + base::quoted(previous->second) + " and " +
                 base::quoted(entry.name) + " name the same part (part names ignore case).");
        if (st.encryption_method != ZIP_EM_NONE)
            fail("the entry " + base::quoted(entry.name) + " is encrypted inside the zip.");
        if (entry.size > limits.maxPartSize)
            fail("the entry " + base::quoted(entry.name) + " would inflate to " +
                 std::to_string(entry.size) + " bytes, more than the limit of " +
                 std::to_string(limits.maxPartSize) + ".");
        // Only entries above 1 MiB are checked, and the divisor is at least 1 so a zero compressed
        // size cannot divide by zero; 2 MiB inflated from 1 KiB gives a ratio of 2048.
        if (entry.size > kRatioCheckedAbove &&
            entry.size / std::max<std::uint64_t>(entry.compressedSize, 1) >
                limits.maxCompressionRatio)
            fail("the entry " + base::quoted(entry.name) + " is compressed more than " +
                 std::to_string(limits.maxCompressionRatio) +
                 " to 1, which marks a zip bomb, not a document.");
        // Comparing against the room left, rather than adding first, keeps total from overflowing;
        // total never passes maxTotalSize, so the subtraction cannot wrap.
        if (entry.size > limits.maxTotalSize - total)
            fail("its entries would inflate to more than " + std::to_string(limits.maxTotalSize) +
                 " bytes in all.");
        total += entry.size;
        entries_.push_back(std::move(entry));
    }
}

std::string ZipReader::read(const ZipEntry& entry) const {
    const auto problem = [&](const std::string& text) {
        return PackageError("Cannot read " + base::quoted(entry.name) + " in " +
                            base::quoted(file_.string()) + ": " + text);
    };
    // Flags of 0 open the entry to be inflated as it is read.
    zip_file_t* stream = zip_fopen_index(zip_, entry.index, 0);
    if (!stream)
        throw problem(std::string(zip_strerror(zip_)) + ".");
    // The buffer is sized once from the declared size, already held under maxPartSize, so the data
    // read never grows it.
    std::string bytes(static_cast<std::size_t>(entry.size), '\0');
    std::size_t filled = 0;
    char probe = 0;
    for (;;) {
        const bool full = filled == bytes.size();
        const zip_int64_t got =
            full ? zip_fread(stream, &probe, 1)
                 : zip_fread(stream, bytes.data() + filled, bytes.size() - filled);
        // Each error path closes the stream before throwing, so no libzip file handle is left
        // open.
        if (got < 0) {
            const std::string reason = zip_error_strerror(zip_file_get_error(stream));
            zip_fclose(stream);
            throw problem("the data is damaged (" + reason + ").");
        }
        if (got == 0)
            break;
        if (full) {
            zip_fclose(stream);
            throw problem("it inflates to more than the " + std::to_string(entry.size) +
                          " bytes the zip directory declares; the file is damaged or hostile.");
        }
        filled += static_cast<std::size_t>(got);
    }
    // Closing can itself report an error code, which is turned into text for the message.
    const int closed = zip_fclose(stream);
    if (closed != 0)
        throw problem("the data is damaged (" + libzipText(closed) + ").");
    // Data that ends early, for example 60 of 100 declared bytes, is refused rather than returned
    // padded with zero bytes.
    if (filled != bytes.size())
        throw problem("the data ends after " + std::to_string(filled) + " of the " +
                      std::to_string(bytes.size()) + " bytes the zip directory declares.");
    return bytes;
}

} // namespace office::opc
