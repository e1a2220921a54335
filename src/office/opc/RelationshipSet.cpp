/*
 * Keeps a relationships part both as a parsed pugixml document and as a vector of Relationship
 * values, and each edit touches both so they stay in step. load or loadEmpty must run before add
 * or remove, because those append to or search the document element. Every id of the form rId<n>
 * feeds one running highest number, and add counts up from it. changed_ marks the set for writing:
 * changedBytes serializes it in the encoding the part was read in, and saved clears the mark once
 * a new file holds it.
 */
#include "office/opc/RelationshipSet.h"

#include "office/opc/PartXml.h"

#include <algorithm>
#include <cstdlib>

namespace office::opc {

namespace {

constexpr const char* kNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";

// Missing attributes read as empty strings through pugixml, and only a TargetMode of exactly
// External marks the target as external.
Relationship fromElement(const pugi::xml_node& element) {
    return {element.attribute("Id").value(), element.attribute("Type").value(),
            element.attribute("Target").value(),
            std::string_view(element.attribute("TargetMode").value()) == "External"};
}

} // namespace

void RelationshipSet::load(std::string_view xml, const std::string& what, unsigned maxDepth) {
    encoding_ = parsePartXml(document_, xml, what, maxDepth);
    // Only direct children of the root named literally Relationship are taken, in document order;
    // noting each id as it arrives lets the next add number past every one read.
    for (const pugi::xml_node element : document_.document_element().children("Relationship")) {
        items_.push_back(fromElement(element));
        noteId(items_.back().id);
    }
    loaded_ = true;
}

void RelationshipSet::loadEmpty() {
    resetWithDeclaration(document_);
    document_.append_child("Relationships").append_attribute("xmlns") = kNamespace;
    loaded_ = true;
}

const Relationship* RelationshipSet::find(std::string_view id) const {
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](const Relationship& item) { return item.id == id; });
    return found == items_.end() ? nullptr : &*found;
}

// Numbers too long to count on (over 18 digits) are left out of the sequence.
void RelationshipSet::noteId(const std::string& id) {
    // Only rId followed by digits counts: rId7 raises the highest number to 7 if it was lower,
    // while rId or rIdA are ignored.
    if (id.size() > 3 && id.size() <= 21 && id.compare(0, 3, "rId") == 0 &&
        id.find_first_not_of("0123456789", 3) == std::string::npos)
        highestNumber_ = std::max(highestNumber_, std::strtoull(id.c_str() + 3, nullptr, 10));
}

std::string RelationshipSet::add(const std::string& type, const std::string& target,
                                 bool external) {
    // With rId1 and rId5 loaded, the new id is rId6; removing rId6 later leaves the highest number
    // at 6, so the next add gives rId7.
    Relationship item{"rId" + std::to_string(highestNumber_ + 1), type, target, external};
    noteId(item.id);
    pugi::xml_node element = document_.document_element().append_child("Relationship");
    element.append_attribute("Id") = item.id.c_str();
    element.append_attribute("Type") = type.c_str();
    element.append_attribute("Target") = target.c_str();
    if (external)
        element.append_attribute("TargetMode") = "External";
    items_.push_back(item);
    changed_ = true;
    return item.id;
}

void RelationshipSet::remove(std::string_view id) {
    const auto removed = std::remove_if(items_.begin(), items_.end(),
                                        [&](const Relationship& item) { return item.id == id; });
    // An id not in the set returns here, so changed_ stays as it was and nothing is rewritten.
    if (removed == items_.end())
        return;
    items_.erase(removed, items_.end());
    pugi::xml_node root = document_.document_element();
    for (pugi::xml_node element = root.child("Relationship"); element;) {
        // The next sibling is taken before the current element may be removed; every element
        // carrying the id goes, as remove_if dropped every matching item.
        const pugi::xml_node next = element.next_sibling("Relationship");
        if (id == element.attribute("Id").value())
            root.remove_child(element);
        element = next;
    }
    changed_ = true;
}

std::optional<std::string> RelationshipSet::changedBytes() const {
    // Nothing here tells the saver to copy the stored entry as it is.
    if (!changed_)
        return std::nullopt;
    return serializePartXml(document_, encoding_);
}

void RelationshipSet::saved(const ZipEntry& entry) {
    // The base records the new entry as the source, and the set now matches it, so the mark is
    // cleared.
    StoredEntry::saved(entry);
    changed_ = false;
}

} // namespace office::opc
