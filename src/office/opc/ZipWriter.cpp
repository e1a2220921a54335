/*
 * Builds a new zip in a hidden temporary file next to the target, then moves it into place in
 * commit. Entries are either copied raw from a ZipReader or added from memory or from a file. The
 * constructor resolves a symbolic link and records the permissions before the temporary file
 * exists. libzip reads the added buffers and files only when commit closes the archive, so they
 * must stay alive until then. If commit is never reached or fails, the destructor discards the
 * archive and deletes the temporary file.
 */
#include "office/opc/ZipWriter.h"

#include "office/opc/Package.h"
#include "office/opc/ZipReader.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace office::opc {

namespace {

// zlib's level 6: nearly the size of level 9 at a fraction of its time.
constexpr int kDeflateLevel = 6;

// A bare file name has no parent, so the temporary file then goes in the current folder, beside
// the target.
std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A replaced file keeps its permissions; a new one gets what the user's umask allows.
unsigned permissionsFor(const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    // umask can only be read by setting it, so it is set and restored at once; with a mask of 022
    // a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Replaces a symbolic link's destination rather than the link itself.
std::filesystem::path followLink(const std::filesystem::path& target) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error))
        return target;
    // If the link cannot be resolved, the link's own path is used.
    const auto resolved = std::filesystem::canonical(target, error);
    return error ? target : resolved;
}

// Flushing is best effort: a path that cannot be opened is skipped, and fsync's result is not
// checked.
void flushToDisk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// target_ is declared before permissions_, so permissionsFor sees the resolved path, not the link.
ZipWriter::ZipWriter(std::filesystem::path target)
    : target_(followLink(target)), permissions_(permissionsFor(target_)) {
    // Hidden, and unique through mkstemp's six random letters.
    std::string leaf = ".";
    leaf += target_.filename().string();
    // For /docs/deck.pptx the pattern is /docs/.deck.pptx.XXXXXX, which mkstemp fills in and
    // creates.
    leaf += ".XXXXXX";
    const std::string pattern = (folderOf(target_) / leaf).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        fail(std::string("no file can be written in its folder (") + std::strerror(errno) + ").");
    ::close(fd);
    temporary_ = name.data();
    int code = 0;
    // ZIP_TRUNCATE lets libzip take over the empty file that mkstemp made.
    zip_ = zip_open(temporary_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip_) {
        std::error_code ignored;
        // The destructor does not run for a throwing constructor, so the temporary file is removed
        // here.
        std::filesystem::remove(temporary_, ignored);
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail("the new file cannot be started (" + reason + ").");
    }
}

ZipWriter::~ZipWriter() {
    if (zip_)
        zip_discard(zip_);
    // After a successful commit the temporary name is gone; otherwise the file is removed.
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void ZipWriter::fail(const std::string& problem) const {
    throw PackageError("Cannot save \"" + target_.string() + "\": " + problem);
}

zip_uint64_t ZipWriter::addSource(const std::string& name, zip_source_t* source, int method,
                                  int level) {
    if (!source)
        fail("the entry \"" + name + "\" cannot be written (" + zip_strerror(zip_) + ").");
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // When zip_file_add fails the source still belongs to the caller and is freed here; after
    // success the archive owns it.
    if (index < 0) {
        zip_source_free(source);
        fail("the entry \"" + name + "\" cannot be written (" + zip_strerror(zip_) + ").");
    }
    if (zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), method,
                                 static_cast<zip_uint32_t>(level)) != 0)
        fail("the entry \"" + name + "\" cannot be compressed (" + zip_strerror(zip_) + ").");
    return static_cast<zip_uint64_t>(index);
}

void ZipWriter::copy(const ZipReader& source, const ZipEntry& entry, const std::string& name) {
    const zip_uint64_t index =
        addSource(name, zip_source_zip(zip_, source.handle(), entry.index, ZIP_FL_COMPRESSED, 0, 0),
                  entry.method, 0);
    zip_file_set_mtime(zip_, index, entry.modified, 0);
}

void ZipWriter::add(const std::string& name, std::string bytes) {
    // A deque keeps each added string at one address as more are appended, which zip_source_buffer
    // needs because it reads the bytes only at zip_close.
    const std::string& kept = buffers_.emplace_back(std::move(bytes));
    addSource(name, zip_source_buffer(zip_, kept.data(), kept.size(), 0), ZIP_CM_DEFLATE,
              kDeflateLevel);
}

void ZipWriter::addFile(const std::string& name, const std::filesystem::path& file) {
    // A length of -1 reads to the end of the file, which must still exist when commit runs.
    addSource(name, zip_source_file(zip_, file.c_str(), 0, -1), ZIP_CM_DEFLATE, kDeflateLevel);
}

void ZipWriter::commit() {
    // A failed zip_close leaves zip_ set, so the destructor still discards it and removes the
    // temporary file.
    if (zip_close(zip_) != 0)
        fail("writing it failed (" + std::string(zip_strerror(zip_)) +
             "); the existing file is unchanged.");
    zip_ = nullptr;
    buffers_.clear();
    ::chmod(temporary_.c_str(), permissions_);
    flushToDisk(temporary_);
    // Flushing before the rename means the target's name never points at unwritten data; flushing
    // the folder afterwards makes the rename itself durable.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        fail(std::string("the finished file cannot replace it (") + std::strerror(errno) + ").");
    committed_ = true;
    flushToDisk(folderOf(target_));
}

} // namespace office::opc
