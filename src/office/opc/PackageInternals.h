#pragma once

// What a package and its parts hold, shared by the units that implement them.

#include "base/TemporaryFolder.h"
#include "office/opc/ContentTypes.h"
#include "office/opc/Package.h"
#include "office/opc/PartNames.h"
#include "office/opc/RelationshipSet.h"
#include "office/opc/StoredEntry.h"
#include "office/opc/ZipReader.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace office {

inline constexpr const char* kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";

struct Part::Data : opc::StoredEntry {
    Data(const Part& owner, const std::string& name)
        : StoredEntry(name), owner(&owner), relationships(opc::relationshipsPartName(name)) {}

    // Written re-serialised once parsed, as given once set, else copied from the source.
    std::optional<std::string> changedBytes() const override;
    std::optional<std::filesystem::path> changedFile() const override;
    void saved(const opc::ZipEntry& entry) override;
    // Forgets the spooled copy and deletes its file.
    void dropSpooled();

    const Part* owner;
    std::optional<std::string> bytes; // inflated or given content, until parsed
    // New content kept in the package's spool folder instead of memory, until it is saved.
    std::optional<std::filesystem::path> spooled;
    std::unique_ptr<pugi::xml_document> xml;
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    bool bytesChanged = false;
    opc::RelationshipSet relationships;
};

struct Package::Impl {
    std::unique_ptr<opc::ZipReader> reader; // null until a package made in memory is saved
    opc::ContentTypes contentTypes;
    opc::RelationshipSet relationships{opc::relationshipsPartName("")};
    std::vector<std::unique_ptr<Part>> parts;
    std::unordered_map<std::string, Part*> partsByKey;
    std::vector<std::unique_ptr<opc::KeptEntry>> kept;
    std::uint64_t nextPosition = 0;
    // Copies of the files added as parts, made on the first such part.
    std::unique_ptr<base::TemporaryFolder> spool;
    std::uint64_t spooledCount = 0;
};

} // namespace office
