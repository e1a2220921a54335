/*
 * Opens a presentation package, converting a legacy file into a scratch folder first, finds the
 * main presentation part and reads its slide list into records of id, part and name. Lookups by
 * id, part and name hold positions in that record list, and reindexSlides rebuilds them after each
 * insertion or removal. Adding a slide writes the slide part, its layout relationship, the
 * presentation's relationship and a p:sldId entry before the record. Deleting one first collects
 * every relationship to it across the package, then strips referring elements, section entries,
 * the part itself and a notes slide nobody else uses.
 */
#include "office/presentation/PresentationDocument.h"

#include "office/convert/SofficeConverter.h"
#include "office/opc/Package.h"
#include "office/presentation/DocumentFiles.h"
#include "office/presentation/LayoutCodes.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/NewSlide.h"
#include "office/presentation/PartLinks.h"
#include "office/presentation/PresentationError.h"
#include "office/presentation/SchemaOrder.h"
#include "office/presentation/SlideNames.h"
#include "office/presentation/XmlUtil.h"

#include <algorithm>

namespace office {
namespace {

// Bounds for the ids newSlideId hands out. With no slides, the first id is 256.
constexpr std::uint32_t kFirstSlideId = 256;
constexpr std::uint32_t kLastSlideId = 2147483647;
// Used whole when p:sldSz is missing, or per dimension when one attribute is.
constexpr EmuSize kDefaultSlideSize{9144000, 6858000};

Part& presentationPartOf(Package& package, const std::filesystem::path& file) {
    // The office-document relationship type is tried in one vocabulary, then in the other.
    Part* part = package.partByRelationshipType(reltype::typeOf(reltype::officeDocument, false));
    if (!part)
        part = package.partByRelationshipType(reltype::typeOf(reltype::officeDocument, true));
    if (!part)
        throw PresentationError("The file " + file.string() +
                                " is not a presentation: it has no main document part");
    const pugi::xml_node root = part->xml().document_element();
    // The root must be p:presentation, with prefix p bound to a PresentationML namespace.
    // Otherwise the error names the root element actually found.
    if (std::string_view(root.name()) != "p:presentation" ||
        !ns::isPresentationML(xml::namespaceUri(root, "p")))
        throw PresentationError("The file " + file.string() +
                                " is not a presentation: its main part " + part->name() +
                                " holds <" + root.name() + ">");
    return *part;
}

void ensureRelationshipPrefix(pugi::xml_node root, bool strict) {
    // insertSlideId writes r:id attributes, so the r prefix is declared on the root when nothing
    // binds it, using the strict or transitional URI to match the document.
    if (xml::namespaceUri(root, "r").empty())
        root.append_attribute("xmlns:r") =
            std::string(strict ? ns::strictRelationships : ns::relationships).c_str();
}

// A relationship of `source` that leads to the part in question.
struct Reference {
    Part* source;
    std::string relationshipId;
};

std::vector<Reference> referencesTo(const Package& package, const Part& target) {
    std::vector<Reference> references;
    for (Part* source : package.parts()) {
        // The target's own relationships are skipped; only other parts that refer to it count.
        if (source == &target)
            continue;
        for (const Relationship& relationship : source->relationships()) {
            // There is one entry per relationship, so a part relating to the target twice is
            // listed twice. External relationships name no package part and are left out.
            if (!relationship.external &&
                package.part(source->resolveTarget(relationship)) == &target)
                references.push_back({source, relationship.id});
        }
    }
    return references;
}

// An element that names a part going away means nothing without it: a list entry, or a
// hyperlink that can no longer jump anywhere. Inner elements go first, so none is removed
// after its ancestor already took it along.
void dropReferringElements(const Reference& reference) {
    const std::vector<pugi::xml_node> elements = xml::elementsNamingRelationship(
        reference.source->xml().document_element(), reference.relationshipId);
    for (auto element = elements.rbegin(); element != elements.rend(); ++element)
        element->parent().remove_child(*element);
}

void collectSectionEntries(pugi::xml_node node, std::uint32_t slideId,
                           std::vector<pugi::xml_node>& entries) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Matched by local name, so any prefix works. A matching entry is not searched further,
        // while other elements are searched to any depth.
        if (xml::localName(child) == "sldId" && child.attribute("id").as_uint() == slideId)
            entries.push_back(child);
        else
            collectSectionEntries(child, slideId, entries);
    }
}

// Sections live in the presentation's extensions and name their slides by id, not by
// relationship.
void dropFromSections(pugi::xml_node presentation, std::uint32_t slideId) {
    // Entries are gathered before any is removed, so the recursive walk never runs over a detached
    // node.
    std::vector<pugi::xml_node> entries;
    collectSectionEntries(presentation.child("p:extLst"), slideId, entries);
    for (pugi::xml_node entry : entries)
        entry.parent().remove_child(entry);
}

} // namespace

PresentationDocument::PresentationDocument(std::unique_ptr<Package> package,
                                           std::filesystem::path path,
                                           std::unique_ptr<base::TemporaryFolder> scratch)
    : scratch_(std::move(scratch)), package_(std::move(package)), path_(std::move(path)) {
    presentation_ = &presentationPartOf(*package_, path_);
    readSlideList();
}

PresentationDocument::~PresentationDocument() = default;

std::unique_ptr<PresentationDocument>
PresentationDocument::open(const std::filesystem::path& file) {
    std::unique_ptr<base::TemporaryFolder> scratch;
    std::filesystem::path packageFile = file;
    switch (presentationFileKind(file)) {
    case PresentationFileKind::Encrypted:
        throw PresentationError("The presentation " + file.string() +
                                " is protected by a password; encrypted presentations cannot be "
                                "opened");
    case PresentationFileKind::LegacyBinary:
        scratch = newScratchFolder();
        // The converted package lives in the scratch folder the document keeps, while path_ still
        // names the legacy file that was given.
        packageFile = convertLegacyToPackage(file, *scratch);
        break;
    case PresentationFileKind::Package:
        break;
    }
    return std::unique_ptr<PresentationDocument>(
        new PresentationDocument(Package::open(packageFile), file, std::move(scratch)));
}

std::unique_ptr<PresentationDocument> PresentationDocument::createNew() {
    auto scratch = newScratchFolder();
    // A blank presentation is written into a scratch folder and opened like any file. Its path
    // stays empty until the first save.
    auto package = Package::open(writeBlankPresentation(*scratch));
    return std::unique_ptr<PresentationDocument>(
        new PresentationDocument(std::move(package), {}, std::move(scratch)));
}

bool PresentationDocument::canSaveAs(const std::filesystem::path& file) {
    // Only a legacy target needs the external converter.
    return !isLegacyTarget(file) || sofficeAvailable();
}

void PresentationDocument::save(const std::filesystem::path& file) {
    if (isLegacyTarget(file)) {
        if (!scratch_)
            scratch_ = newScratchFolder();
        // The package is saved as a .pptx with the target's base name in the scratch folder, so
        // deck.ppt becomes scratch/deck.pptx, and the converter writes the target from it.
        std::filesystem::path packageFile = scratch_->path() / file.filename();
        packageFile.replace_extension(".pptx");
        package_->save(packageFile);
        convertPackageToLegacy(packageFile, file);
    } else {
        package_->save(file);
    }
    // Reached only after a successful write, so a failed save keeps the old path.
    path_ = file;
}

void PresentationDocument::readSlideList() {
    const pugi::xml_node list = presentation_->xml().document_element().child("p:sldIdLst");
    for (pugi::xml_node entry : list.children("p:sldId")) {
        const char* relationshipId = entry.attribute("r:id").value();
        Part* part = presentation_->related(relationshipId);
        // A listed entry that does not resolve to a part with a p:sld root rejects the whole
        // presentation.
        if (!part || std::string_view(part->xml().document_element().name()) != "p:sld")
            throw PresentationError("The presentation " + path_.string() + " lists slide " +
                                    entry.attribute("id").value() + " (" + relationshipId +
                                    "), which is not a slide part of the package");
        slides_.push_back(
            {entry.attribute("id").as_uint(), part, std::string(commonSlideNameOf(*part))});
    }
    // Indexing before generating names makes each name written in a slide count as taken.
    reindexSlides();
    for (std::size_t i = 0; i < slides_.size(); ++i) {
        if (!slides_[i].name.empty())
            continue;
        // A missing name is generated from the slide's 1-based position (the third slide from 3),
        // avoiding the names taken so far.
        slides_[i].name =
            generatedSlideName(i + 1, [this](std::string_view name) { return isNameTaken(name); });
        // Registered at once, so later generated names avoid it too.
        positionByName_.emplace(slides_[i].name, i);
    }
}

void PresentationDocument::reindexSlides() {
    positionById_.clear();
    positionByPart_.clear();
    positionByName_.clear();
    for (std::size_t i = 0; i < slides_.size(); ++i) {
        // largestSlideId_ only grows here, so removing the slide with the largest id does not
        // lower it.
        largestSlideId_ = std::max(largestSlideId_, slides_[i].id);
        positionById_.emplace(slides_[i].id, i);
        positionByPart_.emplace(slides_[i].part, i);
        if (!slides_[i].name.empty())
            positionByName_.emplace(slides_[i].name, i);
    }
}

bool PresentationDocument::isNameTaken(std::string_view name) const {
    return positionByName_.find(std::string(name)) != positionByName_.end();
}

std::size_t PresentationDocument::indexOf(const Part& part) const {
    const auto found = positionByPart_.find(&part);
    // A part with no slide record, including a slide already deleted, throws instead of returning
    // a position.
    if (found == positionByPart_.end())
        throw PresentationError("The part " + part.name() + " is not a slide of this presentation");
    return found->second;
}

int PresentationDocument::firstSlideNumber() const {
    return presentation_->xml().document_element().attribute("firstSlideNum").as_int(1);
}

pugi::xml_node PresentationDocument::defaultTextStyle() const {
    return xml::shapeChild(presentation_->xml().document_element(), "defaultTextStyle");
}

Part* PresentationDocument::tableStylesPart() const {
    return relatedByType(*presentation_, "tableStyles");
}

EmuSize PresentationDocument::slideSize() const {
    const pugi::xml_node size = presentation_->xml().document_element().child("p:sldSz");
    if (!size)
        return kDefaultSlideSize;
    // Each dimension falls back on its own: a written cx of 12192000 with no cy gives 12192000 by
    // 6858000.
    return {xml::integerAttribute(size, "cx").value_or(kDefaultSlideSize.cx),
            xml::integerAttribute(size, "cy").value_or(kDefaultSlideSize.cy)};
}

Slide PresentationDocument::slide(std::size_t index) {
    if (index >= slides_.size())
        throw PresentationError("Slide index " + std::to_string(index) +
                                " out of range: the presentation has " +
                                std::to_string(slides_.size()) + " slides");
    return Slide(*this, *slides_[index].part);
}

std::vector<Slide> PresentationDocument::slides() {
    std::vector<Slide> slides;
    for (const SlideRecord& record : slides_)
        slides.emplace_back(*this, *record.part);
    return slides;
}

std::optional<Slide> PresentationDocument::findSlideById(std::uint32_t id) {
    const auto found = positionById_.find(id);
    if (found == positionById_.end())
        return std::nullopt;
    return Slide(*this, *slides_[found->second].part);
}

std::optional<Slide> PresentationDocument::findSlideByName(std::string_view name) {
    const auto found = positionByName_.find(std::string(name));
    if (found == positionByName_.end())
        return std::nullopt;
    return Slide(*this, *slides_[found->second].part);
}

std::vector<SlideMaster> PresentationDocument::masters() {
    std::vector<SlideMaster> masters;
    const pugi::xml_node list = presentation_->xml().document_element().child("p:sldMasterIdLst");
    // partsOfIdList skips entries that lead nowhere, so a dangling master entry is left out rather
    // than reported.
    for (Part* master : partsOfIdList(*presentation_, list))
        masters.emplace_back(*master);
    return masters;
}

Slide PresentationDocument::addSlide(std::size_t index, int layoutCode) {
    const std::vector<SlideMaster> all = masters();
    if (all.empty())
        throw PresentationError("The presentation " + path_.string() + " has no slide master");
    // Only the first master's layouts are searched for the layout code.
    return addSlide(index, layoutForCode(all.front(), layoutCode));
}

Slide PresentationDocument::addSlide(std::size_t index, const SlideLayout& layout) {
    // An index equal to the slide count is allowed and appends.
    if (index > slides_.size())
        throw PresentationError("Slide index " + std::to_string(index) +
                                " out of range: a slide can go at 0 to " +
                                std::to_string(slides_.size()));
    // A layout counts as this presentation's only when this package's part of that name is the
    // very same object.
    if (package_->part(layout.part().name()) != &layout.part())
        throw PresentationError("The slide layout " + layout.part().name() +
                                " belongs to another presentation");
    // The slide part, its layout relationship, the presentation's relationship and the list entry
    // all come before the record. reindexSlides runs last, so the lookups see the shifted
    // positions.
    const std::uint32_t id = newSlideId();
    const std::string name = package_->uniquePartName("ppt/slides/slide%d.xml");
    Part& part = package_->addPart(name, contenttype::slide, newSlideXml(layout));
    part.addRelationship(reltype::typeFor(*presentation_, reltype::slideLayout),
                         part.relativeTarget(layout.part().name()));
    const std::string relationshipId = presentation_->addRelationship(
        reltype::typeFor(*presentation_, reltype::slide), presentation_->relativeTarget(name));
    insertSlideId(index, id, relationshipId);
    // The name is generated for the new 1-based position, checked against the names held before
    // the insertion.
    std::string slideName =
        generatedSlideName(index + 1, [this](std::string_view n) { return isNameTaken(n); });
    slides_.insert(slides_.begin() + static_cast<std::ptrdiff_t>(index),
                   {id, &part, std::move(slideName)});
    reindexSlides();
    return Slide(*this, part);
}

void PresentationDocument::deleteSlide(const Slide& slide) {
    if (&slide.document() != this)
        throw PresentationError("The slide \"" + slide.name() +
                                "\" belongs to another presentation");
    // Only a slide still in the position table can be deleted; a handle to a slide already removed
    // throws.
    const auto found = positionByPart_.find(&slide.part());
    if (found == positionByPart_.end())
        throw PresentationError("The slide is no longer in the presentation");
    const std::size_t index = found->second;
    Part& part = *slides_[index].part;
    // The notes slide is found before the slide part goes, since it is reached through that part's
    // relationships.
    Part* notes = relatedByType(part, reltype::notesSlide);
    const std::vector<Reference> references = referencesTo(*package_, part);
    // Every part to change is parsed before the first change, so one that cannot be read leaves
    // the presentation whole.
    for (const Reference& reference : references)
        reference.source->xml();

    for (const Reference& reference : references)
        dropReferringElements(reference);
    // Section entries name the slide by id, so they are dropped using the record's id before the
    // record is erased.
    dropFromSections(presentation_->xml().document_element(), slides_[index].id);
    // The names are copied: the parts they belong to are destroyed in the removal.
    package_->removePart(std::string(part.name()));
    // Checked after the slide part is removed, so the slide's own relationship no longer counts.
    // Notes that another part still refers to stay.
    if (notes && referencesTo(*package_, *notes).empty())
        package_->removePart(std::string(notes->name()));
    slides_.erase(slides_.begin() + static_cast<std::ptrdiff_t>(index));
    // largestSlideId_ keeps the deleted id, so newSlideId does not hand it out again while the
    // largest id stays below the upper bound.
    reindexSlides();
}

std::uint32_t PresentationDocument::newSlideId() const {
    // At least 255, so the first id is 256. With a largest id of 300, the next is 301.
    const std::uint32_t largest = std::max(kFirstSlideId - 1, largestSlideId_);
    if (largest < kLastSlideId)
        return largest + 1;
    // Only when the largest id reaches the upper bound are ids scanned from 256 for the first one
    // no slide holds.
    for (std::uint32_t id = kFirstSlideId;; ++id) {
        if (std::none_of(slides_.begin(), slides_.end(),
                         [id](const SlideRecord& record) { return record.id == id; }))
            return id;
    }
}

void PresentationDocument::insertSlideId(std::size_t index, std::uint32_t id,
                                         const std::string& relationshipId) {
    const pugi::xml_node root = presentation_->xml().document_element();
    ensureRelationshipPrefix(root, xml::namespaceUri(root, "p") == ns::strictPresentationML);
    pugi::xml_node list = xml::childOrInsert(root, "p:sldIdLst");
    // Walks past index existing entries. With fewer entries than index, the new one is appended.
    pugi::xml_node before = list.child("p:sldId");
    for (std::size_t i = 0; i < index && before; ++i)
        before = before.next_sibling("p:sldId");
    pugi::xml_node entry =
        before ? list.insert_child_before("p:sldId", before) : list.append_child("p:sldId");
    entry.append_attribute("id") = id;
    entry.append_attribute("r:id") = relationshipId.c_str();
}

} // namespace office
