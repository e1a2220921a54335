/*
 * Keeps a part's content in one form at a time: bytes inflated from the stored entry, bytes a
 * caller gave, a spooled file, or a parsed document. Parsing consumes the bytes and drops the
 * spool, and `setBytes` drops both the spool and the document. When saving, `changedFile` is asked
 * first, then `changedBytes`, and an entry with neither is copied from the source zip; `saved`
 * then marks the content as unchanged. Relationship calls go through the package's `loaded`, so
 * the relationships part is read only on first use.
 */
#include "office/opc/PackageInternals.h"
#include "office/opc/PartXml.h"

namespace office {

std::optional<std::string> Part::Data::changedBytes() const {
    // A document that still reads as the stored entry yields nothing, so the save copies the entry
    // instead of re-serialising it.
    if (xml && owner->xmlMatchesStoredEntry())
        return std::nullopt;
    if (xml)
        return opc::serializePartXml(*xml, encoding);
    // Bytes inflated from the source but never replaced are not returned, so the stored entry is
    // copied.
    if (bytesChanged)
        return bytes;
    return std::nullopt;
}

std::optional<std::filesystem::path> Part::Data::changedFile() const {
    // A parsed document takes precedence over a spooled file.
    return xml ? std::nullopt : spooled;
}

void Part::Data::saved(const opc::ZipEntry& entry) {
    // After a save the entry reads from the new file, so the content counts as unchanged and the
    // spooled copy is no longer needed.
    StoredEntry::saved(entry);
    bytesChanged = false;
    dropSpooled();
}

void Part::Data::dropSpooled() {
    if (!spooled)
        return;
    // A failed removal is ignored; the path is forgotten either way.
    std::error_code ignored;
    std::filesystem::remove(*spooled, ignored);
    spooled.reset();
}

Part::Part(Package& package, std::string name, std::string contentType)
    : package_(&package), name_(std::move(name)), contentType_(std::move(contentType)),
      data_(std::make_shared<Data>(*this, name_)) {}

std::string Part::bytes() const {
    if (data_->xml)
        return opc::serializePartXml(*data_->xml, data_->encoding);
    if (data_->bytes)
        return *data_->bytes;
    // Spooled content is read anew on every request: holding it is what spooling avoids.
    if (data_->spooled)
        return package_->readSpooled(*data_->spooled);
    // Caching the inflated bytes leaves `bytesChanged` false, so a later save still copies the
    // stored entry.
    data_->bytes = package_->readEntry(*data_);
    return *data_->bytes;
}

void Part::setBytes(std::string bytes) {
    data_->dropSpooled();
    data_->xml.reset();
    data_->bytes = std::move(bytes);
    data_->bytesChanged = true;
}

pugi::xml_document& Part::xml() {
    if (!data_->xml) {
        if (!data_->bytes)
            data_->bytes = bytes();
        data_->dropSpooled();
        auto document = std::make_unique<pugi::xml_document>();
        // If parsing throws, `xml` stays null and the bytes are kept, so the part remains unparsed
        // and readable.
        data_->encoding = opc::parsePartXml(*document, *data_->bytes, package_->describe(name_),
                                            package_->limits().maxXmlDepth);
        data_->xml = std::move(document);
        data_->bytes.reset(); // the document is the content from now on
    }
    return *data_->xml;
}

// Asked only when saving, so that reading a document costs nothing for the sake of a save that
// may never come: the stored entry is parsed again and compared, and a part nobody changed is
// copied as stored instead of re-serialised.
bool Part::xmlMatchesStoredEntry() const {
    // A new part has no source, and given bytes or a spooled file mean the content differs from
    // what is stored.
    if (!data_->xml || !data_->source() || data_->bytesChanged || data_->spooled)
        return false;
    pugi::xml_document stored;
    opc::parsePartXml(stored, package_->readEntry(*data_), package_->describe(name_),
                      package_->limits().maxXmlDepth);
    return opc::fingerprintOf(stored) == opc::fingerprintOf(*data_->xml);
}

bool Part::isXmlLoaded() const {
    return data_->xml != nullptr;
}

opc::RelationshipSet& Part::loadedRelationships() const {
    return package_->loaded(data_->relationships);
}

const std::vector<Relationship>& Part::relationships() const {
    return loadedRelationships().items();
}

const Relationship* Part::relationship(std::string_view id) const {
    return loadedRelationships().find(id);
}

std::string Part::addRelationship(const std::string& type, const std::string& target,
                                  bool external) {
    return loadedRelationships().add(type, target, external);
}

void Part::removeRelationship(std::string_view id) {
    loadedRelationships().remove(id);
}

Part* Part::related(std::string_view relationshipId) const {
    const Relationship* found = relationship(relationshipId);
    if (!found || found->external)
        return nullptr;
    // `part` compares names by key, so case and percent escapes in the resolved name do not
    // matter.
    return package_->part(resolveTarget(*found));
}

std::string Part::resolveTarget(const Relationship& relationship) const {
    return relationship.external ? relationship.target
                                 : opc::resolveTarget(name_, relationship.target);
}

std::string Part::relativeTarget(const std::string& partName) const {
    return opc::relativeTarget(name_, partName);
}

} // namespace office
