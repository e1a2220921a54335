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
    std::uint64_t maxPartSize = 512ull << 20;     // uncompressed bytes of one part
    std::uint64_t maxTotalSize = 2048ull << 20;   // uncompressed bytes of all parts
    std::uint64_t maxCompressionRatio = 1000;     // per part, for parts above 1 MB
    unsigned maxXmlDepth = 256;                   // element nesting of any parsed part
};

struct Relationship {
    std::string id;     // "rId3"
    std::string type;   // the full relationship type URI
    std::string target; // as written, relative to the source part's folder unless external
    bool external = false;
};

class Package;

// One part. Its name is the zip entry name without a leading slash ("ppt/slides/slide1.xml").
class Part {
public:
    const std::string& name() const { return name_; }
    const std::string& contentType() const { return contentType_; }

    // The raw bytes, inflated on first use. After `xml()` was called, the XML as it now stands.
    std::string bytes() const;
    void setBytes(std::string bytes);

    // The part parsed for reading and changing; parsed once, kept, and written back
    // re-serialised. Malformed XML raises a PackageError that names the part.
    pugi::xml_document& xml();
    bool isXmlLoaded() const;

    // The part's own relationships (from its _rels/<name>.rels part).
    const std::vector<Relationship>& relationships() const;
    const Relationship* relationship(std::string_view id) const;
    // Adds a relationship and returns its new, unused id.
    std::string addRelationship(const std::string& type, const std::string& target,
                                bool external = false);
    void removeRelationship(std::string_view id);
    // The part a relationship of this part points to; null for external or dangling targets.
    Part* related(std::string_view relationshipId) const;
    // Relationship targets of this part resolved to part names.
    std::string resolveTarget(const Relationship& relationship) const;
    // The relative target by which this part refers to `partName`.
    std::string relativeTarget(const std::string& partName) const;

private:
    friend class Package;
    Part(Package& package, std::string name, std::string contentType);
    struct Data;
    Package* package_;
    std::string name_;
    std::string contentType_;
    std::shared_ptr<Data> data_;
};

class Package {
public:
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
    Part* part(std::string_view name) const;
    // The package's own relationships (_rels/.rels).
    const std::vector<Relationship>& relationships() const;
    // The first part the package relates to with the given relationship type.
    Part* partByRelationshipType(std::string_view type) const;

    Part& addPart(const std::string& name, const std::string& contentType, std::string bytes);
    void removePart(std::string_view name);
    // The first free name made from a pattern with one "%d" ("ppt/slides/slide%d.xml").
    std::string uniquePartName(std::string_view pattern) const;
    // Makes sure files with this extension get this content type by default.
    void ensureDefaultContentType(const std::string& extension, const std::string& contentType);

    // Writes the package to a temporary file beside the target and renames it over the target
    // only when complete.
    void save(const std::filesystem::path& file);

private:
    Package();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path path_;
    PackageLimits limits_;
    friend class Part;
};

} // namespace office
