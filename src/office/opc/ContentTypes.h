#pragma once

// The package's [Content_Types].xml: a default content type per file extension and overrides per
// part name, both compared without regard to case. Its XML is kept and edited in place; it is
// written anew only when changed.

#include "office/opc/StoredEntry.h"

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace office::opc {

class ContentTypes : public StoredEntry {
public:
    static constexpr std::string_view kEntryName = "[Content_Types].xml";

    // Empty, for a new package.
    ContentTypes();
    // Read from the part's XML; `what` names it in errors.
    void load(std::string_view xml, const std::string& what, unsigned maxDepth);

    // The part's override if it has one, else the default for its extension, else "".
    std::string typeOf(std::string_view partName) const;
    std::optional<std::string> defaultFor(std::string_view extension) const;
    bool hasOverride(std::string_view partName) const;

    void setDefault(const std::string& extension, const std::string& contentType);
    void setOverride(const std::string& partName, const std::string& contentType);
    void removeOverride(std::string_view partName);

    std::optional<std::string> changedBytes() const override;
    void saved(const ZipEntry& entry) override;

private:
    pugi::xml_node findElement(const char* kind, const char* attribute,
                               const std::string& key) const;

    pugi::xml_document document_;
    pugi::xml_encoding encoding_ = pugi::encoding_utf8;
    std::map<std::string, std::string> defaults_;  // by lower-case extension (a part key)
    std::map<std::string, std::string> overrides_; // by part key
    bool changed_ = false;
};

} // namespace office::opc
