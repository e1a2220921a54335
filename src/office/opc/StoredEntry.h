#pragma once

// Anything a package writes back as one zip entry. Its content stays in the source zip, untouched
// and not even inflated, until someone changes it; saving then copies it as it is stored.

#include "office/opc/ZipReader.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace office::opc {

class StoredEntry {
public:
    explicit StoredEntry(std::string entryName) : entryName_(std::move(entryName)) {}
    virtual ~StoredEntry() = default;

    const std::string& entryName() const { return entryName_; }
    // Where the unchanged content lies in the source zip; nothing for new content.
    const std::optional<ZipEntry>& source() const { return source_; }
    // Entries are written in this order: their index in the source zip, then new ones as made.
    std::uint64_t position() const { return position_; }
    // Takes content as it lies in the source zip, under the entry's own spelling of its name.
    void place(const ZipEntry& source) {
        entryName_ = source.name;
        source_ = source;
        position_ = source.index;
    }
    void placeNew(std::uint64_t position) { position_ = position; }

    // The content to write when it differs from the source's; nothing means "copy the source".
    virtual std::optional<std::string> changedBytes() const = 0;
    // A file that holds the new content, which saving streams from instead of `changedBytes`.
    virtual std::optional<std::filesystem::path> changedFile() const { return std::nullopt; }
    // The content now lies as `entry` in a newly saved file, which becomes the source.
    virtual void saved(const ZipEntry& entry) { place(entry); }

private:
    std::string entryName_;
    std::optional<ZipEntry> source_;
    std::uint64_t position_ = 0;
};

// An entry kept only to be written back: folder entries and relationships of missing parts.
class KeptEntry : public StoredEntry {
public:
    using StoredEntry::StoredEntry;
    std::optional<std::string> changedBytes() const override { return std::nullopt; }
};

} // namespace office::opc
