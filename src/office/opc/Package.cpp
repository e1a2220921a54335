/*
 * Opens or creates an Office Open XML package and keeps its parts, content types and relationships
 * in step. readFrom sorts the zip entries into the content types part, ordinary parts typed by
 * ContentTypes, relationship parts attached to the package or to their source part, and entries
 * kept as they are. Impl::parts owns the parts, and partsByKey indexes them by part key. Adding or
 * removing a part updates both, the content type overrides and any relationships that point at it.
 * Relationship sets are read lazily through loaded(). Files added from disk are first copied into
 * a spool folder.
 */
#include "office/opc/PackageInternals.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace office {

namespace {

// Strips at most one slash: "/word/a.xml" gives "word/a.xml".
std::string_view withoutLeadingSlash(std::string_view name) {
    return !name.empty() && name.front() == '/' ? name.substr(1) : name;
}

const opc::ZipEntry* findContentTypes(const std::vector<opc::ZipEntry>& entries) {
    // The name is compared by part key, so a differently cased entry is found too; the first match
    // wins.
    const std::string key = opc::partKey(opc::ContentTypes::kEntryName);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const opc::ZipEntry& e) {
        return opc::partKey(e.name) == key;
    });
    return found == entries.end() ? nullptr : &*found;
}

// Why a name cannot be given to a new part; empty when it can.
std::string invalidPartName(std::string_view name) {
    // Rejects empty names, names that escape the package, folder entries and names with an empty
    // segment ("a//b").
    if (name.empty() || opc::escapesPackage(name) || opc::isFolderEntry(name) ||
        name.find("//") != std::string_view::npos)
        return "it is not a valid part name.";
    // Relationships parts and the content types part are reserved, compared without regard to
    // case.
    if (opc::sourceOfRelationshipsPart(name) ||
        opc::equalsIgnoreCase(name, opc::ContentTypes::kEntryName))
        return "the name is reserved for the package's own bookkeeping.";
    return {};
}

} // namespace

Package::Package() : impl_(std::make_unique<Impl>()) {}

Package::~Package() = default;

std::unique_ptr<Package> Package::open(const std::filesystem::path& file,
                                       const PackageLimits& limits) {
    std::unique_ptr<Package> package(new Package());
    package->path_ = file;
    package->limits_ = limits;
    package->readFrom(std::make_unique<opc::ZipReader>(file, limits));
    return package;
}

std::unique_ptr<Package> Package::create() {
    std::unique_ptr<Package> package(new Package());
    package->impl_->relationships.loadEmpty();
    package->impl_->contentTypes.setDefault("rels", kRelationshipsContentType);
    package->impl_->contentTypes.setDefault("xml", "application/xml");
    return package;
}

void Package::readFrom(std::unique_ptr<opc::ZipReader> reader) {
    Impl& d = *impl_;
    d.reader = std::move(reader);
    const std::vector<opc::ZipEntry>& entries = d.reader->entries();
    const opc::ZipEntry* contentTypes = findContentTypes(entries);
    if (!contentTypes)
        throw PackageError("Cannot open \"" + path_.string() +
                           "\": it has no [Content_Types].xml, so it is not an Office Open XML "
                           "package.");
    d.contentTypes.load(d.reader->read(*contentTypes), describe(contentTypes->name),
                        limits_.maxXmlDepth);
    d.contentTypes.place(*contentTypes);

    // Relationships parts wait until every part exists, so an owner is found whatever its place in
    // the zip.
    std::vector<const opc::ZipEntry*> relationshipParts;
    for (const opc::ZipEntry& entry : entries) {
        if (&entry == contentTypes)
            continue;
        // Folder entries are kept as they are.
        if (opc::isFolderEntry(entry.name))
            d.kept.emplace_back(std::make_unique<opc::KeptEntry>(entry.name))->place(entry);
        else if (opc::sourceOfRelationshipsPart(entry.name))
            relationshipParts.push_back(&entry);
        else
            makePart(entry.name, d.contentTypes.typeOf(entry.name)).data_->place(entry);
    }
    for (const opc::ZipEntry* entry : relationshipParts) {
        const std::string source = *opc::sourceOfRelationshipsPart(entry->name);
        // An empty source means the package-level relationships part; one whose source part does
        // not exist is kept untouched.
        Part* owner = source.empty() ? nullptr : part(source);
        if (source.empty())
            d.relationships.place(*entry);
        else if (owner)
            owner->data_->relationships.place(*entry);
        else
            d.kept.emplace_back(std::make_unique<opc::KeptEntry>(entry->name))->place(*entry);
    }
    // New parts take positions after every entry that was read.
    d.nextPosition = entries.size();
    // Package relationships are read at once, so a malformed package-level relationships part
    // fails the open; part relationships wait until loaded() is called.
    loaded(d.relationships);
}

Part& Package::makePart(const std::string& name, const std::string& contentType) {
    Impl& d = *impl_;
    // Each part lives in its own unique_ptr, so the pointer stored in partsByKey stays valid as
    // the vector grows.
    Part& part = *d.parts.emplace_back(std::unique_ptr<Part>(new Part(*this, name, contentType)));
    d.partsByKey.emplace(opc::partKey(name), &part);
    return part;
}

std::string Package::describe(const std::string& entryName) const {
    // For example: The part "word/document.xml" in "a.docx".
    const std::string where =
        path_.empty() ? " of the new package" : " in \"" + path_.string() + "\"";
    return "The part \"" + entryName + "\"" + where;
}

std::string Package::readEntry(const opc::StoredEntry& entry) const {
    return impl_->reader->read(*entry.source());
}

std::string Package::readSpooled(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading to the end always sets eof, so only a failure without eof counts, such as a file
    // that would not open.
    if (!in.good() && !in.eof())
        throw PackageError("Cannot read the spooled copy " + file.string());
    return bytes;
}

// Loads a set at most once: from its zip entry when it has one, otherwise as an empty set. The
// same set is returned for chaining.
opc::RelationshipSet& Package::loaded(opc::RelationshipSet& set) const {
    if (set.isLoaded())
        return set;
    if (set.source())
        set.load(readEntry(set), describe(set.entryName()), limits_.maxXmlDepth);
    else
        set.loadEmpty();
    return set;
}

std::vector<Part*> Package::parts() const {
    std::vector<Part*> all;
    // Parts come in the order they were made: zip order, then the parts added since.
    all.reserve(impl_->parts.size());
    for (const auto& part : impl_->parts)
        all.push_back(part.get());
    return all;
}

Part* Package::part(std::string_view name) const {
    const auto found = impl_->partsByKey.find(opc::partKey(name));
    return found == impl_->partsByKey.end() ? nullptr : found->second;
}

const std::vector<Relationship>& Package::relationships() const {
    return impl_->relationships.items();
}

Part* Package::partByRelationshipType(std::string_view type) const {
    for (const Relationship& relationship : relationships()) {
        // Only internal relationships of the given type count; the first whose target resolves,
        // from the package root, to an existing part is returned, and targets with no part are
        // passed over.
        if (relationship.type != type || relationship.external)
            continue;
        if (Part* found = part(opc::resolveTarget("", relationship.target)))
            return found;
    }
    return nullptr;
}

std::string Package::addRelationship(const std::string& type, const std::string& target,
                                     bool external) {
    return impl_->relationships.add(type, target, external);
}

void Package::removeRelationship(std::string_view id) {
    impl_->relationships.remove(id);
}

bool Package::isTaken(std::string_view name) const {
    const std::string key = opc::partKey(name);
    // A name is taken by an existing part, by the content types part or by a kept entry, all
    // compared by part key.
    return impl_->partsByKey.count(key) > 0 || key == opc::partKey(opc::ContentTypes::kEntryName) ||
           std::any_of(impl_->kept.begin(), impl_->kept.end(),
                       [&](const auto& entry) { return opc::partKey(entry->entryName()) == key; });
}

void Package::checkNewPart(const std::string& partName, const std::string& contentType) const {
    // Checks run in a fixed order (a valid name, then a free name, then a content type), and only
    // the first problem is reported.
    std::string problem = invalidPartName(partName);
    if (problem.empty() && isTaken(partName))
        problem = "the package already has a part of that name.";
    if (problem.empty() && contentType.empty())
        problem = "every part needs a content type.";
    if (!problem.empty())
        throw PackageError("Cannot add the part \"" + partName + "\": " + problem);
}

Part& Package::placeNewPart(const std::string& partName, const std::string& contentType) {
    Impl& d = *impl_;
    Part& part = makePart(partName, contentType);
    part.data_->placeNew(d.nextPosition++);
    const auto byDefault = d.contentTypes.defaultFor(opc::extensionOf(partName));
    // No override is written when the extension's default already gives this type ignoring case:
    // "a.png" as "image/png" under a png default of "image/png" needs none.
    if (!byDefault || !opc::equalsIgnoreCase(*byDefault, contentType))
        d.contentTypes.setOverride(partName, contentType);
    return part;
}

Part& Package::addPart(const std::string& name, const std::string& contentType, std::string bytes) {
    // The slash is stripped before any check, so "/x.xml" and "x.xml" are the same name.
    const std::string partName(withoutLeadingSlash(name));
    checkNewPart(partName, contentType);
    Part& part = placeNewPart(partName, contentType);
    part.setBytes(std::move(bytes));
    return part;
}

Part& Package::addPartFromFile(const std::string& name, const std::string& contentType,
                               const std::filesystem::path& file) {
    const std::string partName(withoutLeadingSlash(name));
    checkNewPart(partName, contentType);
    std::error_code error;
    // The size is checked before anything is copied; a file over limits_.maxPartSize is refused.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        throw PackageError("Cannot read \"" + file.string() + "\": " + error.message());
    if (size > limits_.maxPartSize)
        throw PackageError("Cannot add \"" + file.string() + "\": it is larger than " +
                           std::to_string(limits_.maxPartSize) + " bytes");
    Impl& d = *impl_;
    if (!d.spool)
        d.spool = std::make_unique<base::TemporaryFolder>("parts");
    const std::filesystem::path copy = d.spool->path() / std::to_string(++d.spooledCount);
    if (!std::filesystem::copy_file(file, copy, error))
        throw PackageError("Cannot read \"" + file.string() + "\": " + error.message());
    // The part is placed only after the copy succeeds, so a failed copy adds no part.
    Part& part = placeNewPart(partName, contentType);
    part.data_->spooled = copy;
    // Marked changed so that the spooled bytes are written on save.
    part.data_->bytesChanged = true;
    return part;
}

void Package::removePart(std::string_view name) {
    Impl& d = *impl_;
    Part* removed = part(name);
    if (!removed)
        throw PackageError("Cannot remove the part \"" + std::string(withoutLeadingSlash(name)) +
                           "\": the package has no such part.");
    const std::string key = opc::partKey(removed->name());
    // Every relationships part is read before anything changes, so a malformed one stops the
    // removal with the package as it was.
    std::vector<std::pair<opc::RelationshipSet*, std::string>> pointing;
    // Gathers, for each set, the ids of its internal relationships whose target, resolved against
    // the set's source, has the removed part's key.
    const auto collect = [&](opc::RelationshipSet& set, const std::string& source) {
        for (const Relationship& relationship : loaded(set).items()) {
            if (!relationship.external &&
                opc::partKey(opc::resolveTarget(source, relationship.target)) == key)
                pointing.emplace_back(&set, relationship.id);
        }
    };
    // The package's own relationships resolve against the package root.
    collect(d.relationships, "");
    for (const auto& other : d.parts) {
        // The removed part's own relationships are not searched; they go with it.
        if (other.get() != removed)
            collect(other->data_->relationships, other->name());
    }
    for (const auto& [set, id] : pointing)
        set->remove(id);
    // removeOverride does nothing when the part has no override.
    d.contentTypes.removeOverride(removed->name());
    d.partsByKey.erase(key);
    // Erasing the unique_ptr destroys the part, so any Part pointer or reference a caller still
    // holds to it is no longer valid.
    d.parts.erase(std::find_if(d.parts.begin(), d.parts.end(),
                               [&](const auto& part) { return part.get() == removed; }));
}

std::string Package::uniquePartName(std::string_view pattern) const {
    const std::size_t at = pattern.find("%d");
    // Exactly one "%d" is required; zero or two of them throw.
    if (at == std::string_view::npos || pattern.find("%d", at + 2) != std::string_view::npos)
        throw PackageError("The part name pattern \"" + std::string(pattern) +
                           "\" needs exactly one %d.");
    // "/word/media/image%d.png" tries "word/media/image1.png", then image2.png and so on,
    // returning the first name not taken.
    const std::string prefix(withoutLeadingSlash(pattern.substr(0, at)));
    const std::string suffix(pattern.substr(at + 2));
    for (unsigned long number = 1;; ++number) {
        std::string name = prefix + std::to_string(number) + suffix;
        if (!isTaken(name))
            return name;
    }
}

void Package::ensureDefaultContentType(const std::string& extension,
                                       const std::string& contentType) {
    opc::ContentTypes& types = impl_->contentTypes;
    const auto previous = types.defaultFor(extension);
    // An unchanged default, compared ignoring case, leaves everything as it is.
    if (previous && opc::equalsIgnoreCase(*previous, contentType))
        return;
    // Parts that took the old default keep their content type through an override.
    for (const auto& part : impl_->parts) {
        // Parts with this extension (ignoring case) and no override, but with a content type, get
        // an override holding their current type; parts with an empty type are left as they are.
        if (opc::equalsIgnoreCase(opc::extensionOf(part->name()), extension) &&
            !types.hasOverride(part->name()) && !part->contentType().empty())
            types.setOverride(part->name(), part->contentType());
    }
    types.setDefault(extension, contentType);
}

} // namespace office
