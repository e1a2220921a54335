#pragma once

// The relationships of one source (a part or the package) as its relationships part holds them.
// The part's XML is kept and edited in place, so whatever else it carries survives; it is written
// anew only when a relationship was added or removed.

#include "office/opc/Package.h"
#include "office/opc/StoredEntry.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace office::opc {

class RelationshipSet : public StoredEntry {
public:
    using StoredEntry::StoredEntry;

    bool isLoaded() const { return loaded_; }
    // Takes the relationships from the part's XML; `what` names it in errors.
    void load(std::string_view xml, const std::string& what, unsigned maxDepth);
    // Starts with no relationships, for a source that has no relationships part yet.
    void loadEmpty();

    const std::vector<Relationship>& items() const { return items_; }
    const Relationship* find(std::string_view id) const;
    // Adds a relationship under the id "rId<n>" with n above every number this set has used, so
    // an id removed in this session is never handed out again to mean something else.
    std::string add(const std::string& type, const std::string& target, bool external);
    // Removes the relationship with this id; an unknown id changes nothing.
    void remove(std::string_view id);

    // Written when it came from the source or has been changed.
    bool isWritten() const { return source() || changed_; }
    std::optional<std::string> changedBytes() const override;
    void saved(const ZipEntry& entry) override;

private:
    void noteId(const std::string& id);

    std::vector<Relationship> items_;
    pugi::xml_document document_;
    pugi::xml_encoding encoding_ = pugi::encoding_utf8;
    unsigned long long highestNumber_ = 0;
    bool loaded_ = false;
    bool changed_ = false;
};

} // namespace office::opc
