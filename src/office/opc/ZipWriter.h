#pragma once

// Writes a zip so that its target is never lost: the zip grows in a temporary file beside the
// target and replaces it only once complete, closed and flushed to disk. An unfinished zip is
// discarded and its temporary file removed.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>

struct zip;
struct zip_source;

namespace office::opc {

class ZipReader;
struct ZipEntry;

class ZipWriter {
public:
    // Raises a PackageError when no temporary file can be made beside `target`.
    explicit ZipWriter(std::filesystem::path target);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds an entry of `source` as it is stored there: its compressed data is copied, not
    // inflated and compressed again.
    void copy(const ZipReader& source, const ZipEntry& entry, const std::string& name);
    // Adds an entry with new content, deflated at a level that keeps saving fast.
    void add(const std::string& name, std::string bytes);
    // As `add`, the content read from `file` while the zip is written, never held whole.
    void addFile(const std::string& name, const std::filesystem::path& file);
    // Completes the zip and puts it in the target's place. Raises a PackageError on failure,
    // leaving the target as it was.
    void commit();

    const std::filesystem::path& target() const { return target_; }

private:
    [[noreturn]] void fail(const std::string& problem) const;
    std::uint64_t addSource(const std::string& name, zip_source* source, int method, int level);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    unsigned permissions_ = 0;
    zip* zip_ = nullptr;
    std::deque<std::string> buffers_; // the contents added, alive until the zip is written
    bool committed_ = false;
};

} // namespace office::opc
