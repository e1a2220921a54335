/*
 * Keeps the package's [Content_Types].xml document together with two maps that mirror its Default
 * and Override elements, keyed by partKey. Lookups read only the maps. Each setter finds or
 * creates the matching XML element by a linear scan, updates its map entry and sets changed_.
 * changedBytes serializes the document only while changed_ is set; load and saved clear it.
 */
#include "office/opc/ContentTypes.h"

#include "office/opc/PartNames.h"
#include "office/opc/PartXml.h"

namespace office::opc {

namespace {

constexpr const char* kNamespace = "http://schemas.openxmlformats.org/package/2006/content-types";

} // namespace

// The new document gets the declaration and an empty Types root in the content-types namespace. It
// is marked changed so that the first save writes it.
ContentTypes::ContentTypes() : StoredEntry(std::string(kEntryName)) {
    resetWithDeclaration(document_);
    document_.append_child("Types").append_attribute("xmlns") = kNamespace;
    changed_ = true;
}

void ContentTypes::load(std::string_view xml, const std::string& what, unsigned maxDepth) {
    // The encoding that was read is remembered so the part is written back in it.
    encoding_ = parsePartXml(document_, xml, what, maxDepth);
    defaults_.clear();
    overrides_.clear();
    const pugi::xml_node root = document_.document_element();
    // emplace keeps the first of several elements with the same key, the same element that
    // findElement later finds first.
    for (const pugi::xml_node element : root.children("Default"))
        defaults_.emplace(partKey(element.attribute("Extension").value()),
                          element.attribute("ContentType").value());
    for (const pugi::xml_node element : root.children("Override"))
        overrides_.emplace(partKey(element.attribute("PartName").value()),
                           element.attribute("ContentType").value());
    // Right after loading, the document matches its stored bytes, so there is nothing to write.
    changed_ = false;
}

std::string ContentTypes::typeOf(std::string_view partName) const {
    // An override wins over the extension's default; with neither, the result is the empty string.
    if (const auto found = overrides_.find(partKey(partName)); found != overrides_.end())
        return found->second;
    return defaultFor(extensionOf(partName)).value_or(std::string());
}

std::optional<std::string> ContentTypes::defaultFor(std::string_view extension) const {
    const auto found = defaults_.find(partKey(extension));
    if (found == defaults_.end())
        return std::nullopt;
    return found->second;
}

bool ContentTypes::hasOverride(std::string_view partName) const {
    return overrides_.count(partKey(partName)) > 0;
}

pugi::xml_node ContentTypes::findElement(const char* kind, const char* attribute,
                                         const std::string& key) const {
    // Returns the first element whose attribute has the same part key, or a null node.
    for (const pugi::xml_node element : document_.document_element().children(kind)) {
        if (partKey(element.attribute(attribute).value()) == key)
            return element;
    }
    return {};
}

void ContentTypes::setDefault(const std::string& extension, const std::string& contentType) {
    const std::string key = partKey(extension);
    pugi::xml_node element = findElement("Default", "Extension", key);
    // A new Default goes after the last existing one, or first under the root when there is none,
    // so defaults stay ahead of overrides. Extension is written as given, while the map uses its
    // part key.
    if (!element) {
        // Office lists the defaults first; a new one joins them.
        pugi::xml_node root = document_.document_element();
        pugi::xml_node lastDefault;
        for (const pugi::xml_node existing : root.children("Default"))
            lastDefault = existing;
        element = lastDefault ? root.insert_child_after("Default", lastDefault)
                              : root.prepend_child("Default");
        element.append_attribute("Extension") = extension.c_str();
        element.append_attribute("ContentType");
    }
    // An existing element keeps its own Extension spelling; only its ContentType is replaced.
    element.attribute("ContentType") = contentType.c_str();
    defaults_[key] = contentType;
    changed_ = true;
}

void ContentTypes::setOverride(const std::string& partName, const std::string& contentType) {
    const std::string key = partKey(partName);
    pugi::xml_node element = findElement("Override", "PartName", key);
    if (!element) {
        element = document_.document_element().append_child("Override");
        // The name is written with a leading slash: "word/media/image1.png" becomes
        // "/word/media/image1.png".
        element.append_attribute("PartName") = ("/" + partName).c_str();
        element.append_attribute("ContentType");
    }
    element.attribute("ContentType") = contentType.c_str();
    overrides_[key] = contentType;
    changed_ = true;
}

void ContentTypes::removeOverride(std::string_view partName) {
    const std::string key = partKey(partName);
    // The map decides: without an entry there, the XML is left alone and changed_ is not set.
    if (overrides_.erase(key) == 0)
        return;
    pugi::xml_node root = document_.document_element();
    // Removes every matching element, including duplicates that load's emplace passed over.
    while (const pugi::xml_node element = findElement("Override", "PartName", key))
        root.remove_child(element);
    changed_ = true;
}

std::optional<std::string> ContentTypes::changedBytes() const {
    if (!changed_)
        return std::nullopt;
    return serializePartXml(document_, encoding_);
}

void ContentTypes::saved(const ZipEntry& entry) {
    // Once the base class has recorded the written entry, the document counts as unchanged again.
    StoredEntry::saved(entry);
    changed_ = false;
}

} // namespace office::opc
