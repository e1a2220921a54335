#pragma once

// An Open Packaging Conventions package (.pptx, .xlsx): a zip of parts with content types and
// relationships. Parts stay raw bytes until a caller asks for their XML; parts nobody touched
// are written back byte for byte.

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace office {

// Every failure to read or write a package: the message names the file or part and the problem.
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a package may hold before it is refused as hostile.
struct PackageLimits {
    std::size_t maxEntries = 20000;
    std::uint64_t maxPartSize = 512ull << 20;   // uncompressed bytes of one part
    std::uint64_t maxTotalSize = 2048ull << 20; // uncompressed bytes of all parts
    std::uint64_t maxCompressionRatio = 1000;   // per part, for parts above 1 MB
    unsigned maxXmlDepth = 256;                 // element nesting of any parsed part
};

struct Relationship {
    std::string id;     // "rId3"
    std::string type;   // the full relationship type URI
    std::string target; // as written, relative to the source part's folder unless external
    bool external = false;
};

class Package;

namespace opc {
class RelationshipSet;
class StoredEntry;
class ZipReader;
} // namespace opc

// One part. Its name is the zip entry name without a leading slash ("ppt/slides/slide1.xml").
class Part {
public:
    const std::string& name() const { return name_; }
    const std::string& contentType() const { return contentType_; }

    // The raw bytes, inflated on first use. After `xml()` was called, the XML as it now stands.
    std::string bytes() const;
    // Replaces the content; a document `xml()` returned before is destroyed.
    void setBytes(std::string bytes);

    // The part parsed for reading and changing; parsed once, kept, and written back
    // re-serialised (in its own encoding, except that Latin-1 becomes UTF-8). Malformed XML, or
    // elements nested deeper than the package's limit, raise a PackageError that names the part
    // and leave it unparsed. Whitespace-only text is kept as text nodes.
    pugi::xml_document& xml();
    bool isXmlLoaded() const;

    // The part's own relationships (from its _rels/<name>.rels part, read on first use; a
    // malformed one raises a PackageError).
    const std::vector<Relationship>& relationships() const;
    const Relationship* relationship(std::string_view id) const;
    // Adds a relationship and returns its new id, "rId<n>" with n above every number this part
    // has used, so an id removed since opening is never handed out again for something else.
    std::string addRelationship(const std::string& type, const std::string& target,
                                bool external = false);
    // Removes the relationship with this id; an unknown id changes nothing.
    void removeRelationship(std::string_view id);
    // The part a relationship of this part points to; null for external or dangling targets.
    Part* related(std::string_view relationshipId) const;
    // Relationship targets of this part resolved to part names; external targets as written.
    std::string resolveTarget(const Relationship& relationship) const;
    // The relative target by which this part refers to `partName`.
    std::string relativeTarget(const std::string& partName) const;

private:
    friend class Package;
    Part(Package& package, std::string name, std::string contentType);
    opc::RelationshipSet& loadedRelationships() const;
    // True while the parsed document still reads as the stored entry it came from.
    bool xmlMatchesStoredEntry() const;
    struct Data;
    Package* package_;
    std::string name_;
    std::string contentType_;
    std::shared_ptr<Data> data_;
};

class Package {
public:
    // Reads the zip directory, the content types and the package's relationships; parts stay
    // untouched until asked for. Raises a PackageError naming the file and the problem for
    // anything that is not a sound package within the limits.
    static std::unique_ptr<Package> open(const std::filesystem::path& file,
                                         const PackageLimits& limits = {});
    // A new package with no parts and no file yet; `save` gives it one.
    static std::unique_ptr<Package> create();
    ~Package();

    const std::filesystem::path& path() const { return path_; }
    const PackageLimits& limits() const { return limits_; }

    // Parts in the order of the zip's entries (relationship parts and [Content_Types].xml are
    // not parts in this sense).
    std::vector<Part*> parts() const;
    // Names compare as OPC says: ignoring case and percent escapes, with or without a leading
    // slash. Null when there is no such part.
    Part* part(std::string_view name) const;
    // The package's own relationships (_rels/.rels).
    const std::vector<Relationship>& relationships() const;
    // The first part the package relates to with the given relationship type; null if none.
    Part* partByRelationshipType(std::string_view type) const;

    // Adds a relationship from the package itself and returns its new id, as Part does.
    std::string addRelationship(const std::string& type, const std::string& target,
                                bool external = false);
    void removeRelationship(std::string_view id);

    // Adds a part with its bytes; its content type is recorded as an override unless the default
    // for its extension is the same. Raises a PackageError for a name that is taken or invalid.
    Part& addPart(const std::string& name, const std::string& contentType, std::string bytes);
    // As `addPart`, the content a copy of `file` that the package keeps in a folder of its own,
    // not in memory, until a save has written it; the file may change or go afterwards. Raises
    // a PackageError naming the file when it cannot be read or exceeds the part size limit.
    Part& addPartFromFile(const std::string& name, const std::string& contentType,
                          const std::filesystem::path& file);
    // Removes the part (destroying it), its relationships part and its content type override.
    // Relationships of the package and of other parts that point to it are removed as well, so
    // none is left dangling; the XML of those parts is left alone, so a caller removes any
    // r:id reference to them first. Parts it pointed to stay. Raises a PackageError when there
    // is no such part.
    void removePart(std::string_view name);
    // The first free name made from a pattern with one "%d" ("ppt/slides/slide%d.xml"), counting
    // from 1; names compare as in `part`. Raises a PackageError for any other pattern.
    std::string uniquePartName(std::string_view pattern) const;
    // Makes sure files with this extension get this content type by default. Parts that had the
    // extension's old default keep their content type through an override.
    void ensureDefaultContentType(const std::string& extension, const std::string& contentType);

    // Writes the package to a temporary file beside the target and renames it over the target
    // only when complete; on failure the target is left as it was and a PackageError raised.
    // Saving over the file the package was opened from works. Afterwards the package reads from
    // the saved file and `path()` names it.
    void save(const std::filesystem::path& file);

private:
    Package();
    void readFrom(std::unique_ptr<opc::ZipReader> reader);
    void adoptSavedFile(const std::filesystem::path& file,
                        const std::vector<opc::StoredEntry*>& written);
    std::vector<opc::StoredEntry*> writeOrder();
    Part& makePart(const std::string& name, const std::string& contentType);
    bool isTaken(std::string_view name) const;
    // "The part "x" in "file"", to begin an error message about an entry.
    std::string describe(const std::string& entryName) const;
    std::string readEntry(const opc::StoredEntry& entry) const;
    std::string readSpooled(const std::filesystem::path& file) const;
    // Checks a new part's name and content type; raises naming the problem.
    void checkNewPart(const std::string& partName, const std::string& contentType) const;
    Part& placeNewPart(const std::string& partName, const std::string& contentType);
    // The set with its relationships read from the package on first use.
    opc::RelationshipSet& loaded(opc::RelationshipSet& set) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path path_;
    PackageLimits limits_;
    friend class Part;
};

} // namespace office
