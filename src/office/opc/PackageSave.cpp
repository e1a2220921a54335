#include "office/opc/PackageInternals.h"
#include "office/opc/ZipWriter.h"

#include <algorithm>

namespace office {

namespace {

void writeEntry(opc::ZipWriter& writer, const opc::ZipReader* source, opc::StoredEntry& entry) {
    if (const std::optional<std::filesystem::path> file = entry.changedFile())
        writer.addFile(entry.entryName(), *file);
    else if (std::optional<std::string> bytes = entry.changedBytes())
        writer.add(entry.entryName(), std::move(*bytes));
    else
        writer.copy(*source, *entry.source(), entry.entryName());
}

} // namespace

// [Content_Types].xml first, as readers that stream the zip expect; then every other entry where
// the source zip had it, and new ones in the order they were made, each new relationships part
// right after its part.
std::vector<opc::StoredEntry*> Package::writeOrder() {
    Impl& d = *impl_;
    std::vector<std::pair<opc::StoredEntry*, std::uint64_t>> placed;
    const auto addRelationships = [&](opc::RelationshipSet& set, std::uint64_t ownerPosition) {
        if (!set.isWritten())
            return;
        placed.emplace_back(&set, set.source() ? set.position() : ownerPosition);
        if (!set.source() && d.contentTypes.typeOf(set.entryName()).empty())
            d.contentTypes.setDefault("rels", kRelationshipsContentType);
    };
    addRelationships(d.relationships, 0);
    for (const auto& part : d.parts) {
        placed.emplace_back(part->data_.get(), part->data_->position());
        addRelationships(part->data_->relationships, part->data_->position());
    }
    for (const auto& entry : d.kept)
        placed.emplace_back(entry.get(), entry->position());
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });

    std::vector<opc::StoredEntry*> order{&d.contentTypes};
    for (const auto& [entry, position] : placed)
        order.push_back(entry);
    return order;
}

void Package::save(const std::filesystem::path& file) {
    const std::vector<opc::StoredEntry*> order = writeOrder();
    opc::ZipWriter writer(file);
    for (opc::StoredEntry* entry : order)
        writeEntry(writer, impl_->reader.get(), *entry);
    writer.commit();
    path_ = file;
    adoptSavedFile(file, order);
}

// Reading on from the saved file frees the old one and lets the next save copy what was written
// now. Should the new file not open, the old source still holds every unchanged byte (an open
// file outlives its replacement), so the package carries on from it.
void Package::adoptSavedFile(const std::filesystem::path& file,
                             const std::vector<opc::StoredEntry*>& written) {
    std::unique_ptr<opc::ZipReader> reader;
    try {
        reader = std::make_unique<opc::ZipReader>(file, limits_);
    } catch (const PackageError&) {
        return;
    }
    const std::vector<opc::ZipEntry>& entries = reader->entries();
    if (entries.size() != written.size())
        return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name != written[i]->entryName())
            return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        written[i]->saved(entries[i]);
    impl_->reader = std::move(reader);
    impl_->nextPosition = entries.size();
}

} // namespace office
