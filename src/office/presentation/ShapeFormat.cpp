/*
 * Copies a shape's format from one shape to others through a detached XML document. pickUp
 * gathers, under separate holders, the fill, line, effect and 3-D children of the shape
 * properties, the p:style, and the text's body, list, first-paragraph and first-run properties. It
 * then records each relationship the copy refers to, with the content of any part that
 * relationship leads to. applyTo replaces the matching children of the target in schema order
 * while keeping each paragraph's outline level and each run's hyperlinks. Through IdMapper it adds
 * carried parts and relationships to the target's part only when a copied attribute names them.
 */
#include "office/presentation/ShapeFormat.h"

#include "office/opc/Package.h"
#include "office/presentation/PresentationError.h"
#include "office/presentation/SchemaOrder.h"
#include "office/presentation/Shape.h"
#include "office/presentation/XmlUtil.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <pugixml.hpp>
#include <string_view>

namespace office {
namespace {

// The children of p:spPr (or p:grpSpPr) that make up a shape's format.
constexpr std::string_view kShapeFormatElements[] = {
    "a:noFill", "a:solidFill", "a:gradFill",  "a:blipFill", "a:pattFill", "a:grpFill",
    "a:ln",     "a:effectLst", "a:effectDag", "a:scene3d",  "a:sp3d"};

bool isShapeFormatElement(std::string_view name) {
    return std::ranges::find(kShapeFormatElements, name) != std::ranges::end(kShapeFormatElements);
}

// A relationship that the picked-up XML refers to, with the part it leads to.
struct CarriedRelationship {
    std::string type;
    bool external = false;
    std::string target; // the external target, or the name the part had
    std::string contentType;
    // The target part's full content, kept so the format outlives changes to the source; empty for
    // external links.
    std::string bytes;
};

// p:spPr wins when both exist; with neither the result is null, and pickUp then records no shape
// holder.
pugi::xml_node shapePropertiesOf(pugi::xml_node element) {
    const pugi::xml_node spPr = element.child("p:spPr");
    return spPr ? spPr : element.child("p:grpSpPr");
}

// The first a:r or a:fld of a text body, whose run properties stand for the text's.
pugi::xml_node firstRun(pugi::xml_node body) {
    // Line breaks are passed over; null when no paragraph has a run or field.
    for (pugi::xml_node paragraph : body.children("a:p")) {
        for (pugi::xml_node item : paragraph.children()) {
            const std::string_view name = item.name();
            if (name == "a:r" || name == "a:fld")
                return item;
        }
    }
    return {};
}

void keepCopy(pugi::xml_node holder, pugi::xml_node source, const char* asName = nullptr) {
    if (!source)
        return;
    // Renaming lets an a:endParaRPr serve as a:rPr, and the reverse.
    pugi::xml_node copy = holder.append_copy(source);
    if (asName)
        copy.set_name(asName);
    // The copy has left the source document, so the namespaces its names use are declared on the
    // copy itself.
    xml::declareUsedNamespaces(copy, source);
}

// Hyperlinks are content, not format.
void dropHyperlinks(pugi::xml_node runProperties) {
    while (pugi::xml_node link = runProperties.child("a:hlinkClick"))
        runProperties.remove_child(link);
    while (pugi::xml_node link = runProperties.child("a:hlinkMouseOver"))
        runProperties.remove_child(link);
}

// Turns a part name into a numbered pattern by dropping the stem's trailing digits:
// /ppt/media/image12.png gives /ppt/media/image%d.png. A name without an extension gets %d at its
// end.
std::string partNamePattern(const std::string& name) {
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    std::size_t stemEnd = (dot == std::string::npos || dot < slash + 1) ? name.size() : dot;
    std::size_t digits = stemEnd;
    while (digits > slash + 1 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    return name.substr(0, digits) + "%d" + name.substr(stemEnd);
}

std::string existingRelationship(const Part& part, const CarriedRelationship& carried,
                                 const std::string& partName) {
    // A relationship of the same type and kind is reused when it points at the same place: the
    // literal target for external links, the resolved part name otherwise. Applying twice
    // therefore adds no duplicate.
    for (const Relationship& relationship : part.relationships()) {
        if (relationship.type != carried.type || relationship.external != carried.external)
            continue;
        if (carried.external ? relationship.target == carried.target
                             : part.resolveTarget(relationship) == partName)
            return relationship.id;
    }
    return {};
}

std::string relate(Part& part, Package& package, const CarriedRelationship& carried) {
    std::string partName = carried.target;
    if (!carried.external) {
        const Part* existing = package.part(partName);
        // A part of the same name with identical bytes is shared. A missing part, or one with
        // different content, gets a new part under a unique name built from partNamePattern, so
        // the package's part of that name is never overwritten.
        if (!existing || existing->bytes() != carried.bytes) {
            partName = package.uniquePartName(partNamePattern(carried.target));
            package.addPart(partName, carried.contentType, carried.bytes);
        }
    }
    std::string id = existingRelationship(part, carried, partName);
    if (id.empty())
        id = carried.external ? part.addRelationship(carried.type, carried.target, true)
                              : part.addRelationship(carried.type, part.relativeTarget(partName));
    return id;
}

// Gives the target part, on first use, the relationships that the picked-up XML refers to.
class IdMapper {
public:
    IdMapper(Part* part, Package& package,
             const std::map<std::string, CarriedRelationship>& carried)
        : part_(part), package_(package), carried_(carried) {}

    // Attributes whose id was not carried keep their value. Each carried id is related once per
    // mapper, and later references reuse the result, so two references to one picture share one
    // relationship.
    void remap(pugi::xml_attribute attribute) {
        const auto found = carried_.find(attribute.value());
        if (found == carried_.end())
            return;
        // part_ is dereferenced only after a carried id matches, and applyTo throws before that
        // can happen with a null part.
        auto [mapped, isNew] = mapped_.try_emplace(found->first);
        if (isNew)
            mapped->second = relate(*part_, package_, found->second);
        attribute.set_value(mapped->second.c_str());
    }

private:
    Part* part_;
    Package& package_;
    const std::map<std::string, CarriedRelationship>& carried_;
    std::map<std::string, std::string> mapped_;
};

} // namespace

struct ShapeFormat::Copy {
    // <format><shape>...</shape><style>...</style><text>...</text></format>; a missing holder
    // means the source had nothing of that kind to say.
    pugi::xml_document document;
    // Keyed by the relationship ids of the source part, which the copied attributes still carry.
    std::map<std::string, CarriedRelationship> relationships;

    pugi::xml_node holder(const char* name) const {
        return document.document_element().child(name);
    }
};

namespace {

void carryRelationships(pugi::xml_node root, const Part* part,
                        std::map<std::string, CarriedRelationship>& carried) {
    xml::forEachRelationshipAttribute(root, [&](pugi::xml_attribute attribute) {
        const std::string id = attribute.value();
        // Ids with no relationship in the source part, or with no part at all, are not carried,
        // and an id seen twice is recorded once.
        const Relationship* relationship = part ? part->relationship(id) : nullptr;
        if (!relationship || carried.contains(id))
            return;
        CarriedRelationship entry{
            relationship->type, relationship->external, relationship->target, {}, {}};
        if (!relationship->external) {
            const Part* target = part->related(id);
            // A relationship whose part is missing is not carried; its attribute then keeps the
            // source id when applied.
            if (!target)
                return;
            entry.target = target->name();
            entry.contentType = target->contentType();
            entry.bytes = target->bytes();
        }
        carried.emplace(id, std::move(entry));
    });
}

// Inserts a copy of `replacement` (if any) for the child `name` of `parent`, with its
// relationship ids mapped to the target's.
pugi::xml_node replaceChild(pugi::xml_node parent, const char* name, pugi::xml_node replacement,
                            IdMapper& ids) {
    // Every existing child of that name is removed first, so a format element the source lacked is
    // removed from the target rather than left in place.
    while (pugi::xml_node old = parent.child(name))
        parent.remove_child(old);
    // A parent missing from the schema table, or one with no place for the name (a:ln or a:sp3d in
    // p:grpSpPr), gets nothing back after the removal.
    if (!replacement || !xml::schemaAllows(parent, name))
        return {};
    pugi::xml_node inserted = xml::insertChildCopy(parent, replacement);
    xml::dropRedundantDeclarations(inserted);
    // Remapping works on the inserted copy, never on the shared picked-up XML, which must stay
    // unchanged for later targets.
    xml::forEachRelationshipAttribute(inserted,
                                      [&](pugi::xml_attribute attribute) { ids.remap(attribute); });
    return inserted;
}

void applyShapeProperties(pugi::xml_node properties, pugi::xml_node picked, IdMapper& ids) {
    // All eleven names are visited, so an empty shape holder clears every format element of the
    // target.
    for (std::string_view name : kShapeFormatElements) {
        const std::string element(name);
        replaceChild(properties, element.c_str(), picked.child(element.c_str()), ids);
    }
}

// Paragraph properties follow the source except for the paragraph's outline level.
void applyParagraphProperties(pugi::xml_node paragraph, pugi::xml_node picked, IdMapper& ids) {
    // Read before replaceChild removes the old pPr. Example: a target pPr with lvl="2" and a
    // source pPr with algn give the source's pPr with lvl set to 2. With no source pPr, the result
    // is a pPr holding only lvl.
    const std::string level = paragraph.child("a:pPr").attribute("lvl").value();
    pugi::xml_node properties = replaceChild(paragraph, "a:pPr", picked, ids);
    // A target without lvl takes the source's pPr as it is, including the source's lvl.
    if (level.empty())
        return;
    if (!properties)
        properties = xml::insertChild(paragraph, "a:pPr");
    pugi::xml_attribute lvl = properties.attribute("lvl");
    (lvl ? lvl : properties.prepend_attribute("lvl")).set_value(level.c_str());
}

// A run's hyperlinks are its content, not its format: they stay when the run takes another format.
void applyRunProperties(pugi::xml_node run, pugi::xml_node picked, IdMapper& ids) {
    // The links are copied out first because replaceChild deletes the a:rPr they live in. They
    // already use the target part's ids, so they bypass IdMapper.
    pugi::xml_document links;
    for (pugi::xml_node child : run.child("a:rPr").children()) {
        const std::string_view name = child.name();
        if (name == "a:hlinkClick" || name == "a:hlinkMouseOver")
            links.append_copy(child);
    }
    pugi::xml_node properties = replaceChild(run, "a:rPr", picked, ids);
    if (!links.first_child())
        return;
    if (!properties)
        properties = xml::insertChild(run, "a:rPr");
    for (pugi::xml_node link : links.children())
        xml::insertChildCopy(properties, link);
}

void applyText(pugi::xml_node body, pugi::xml_node picked, IdMapper& ids) {
    // A target keeps its own bodyPr when the source recorded none, unlike a:lstStyle, which is
    // then removed.
    if (picked.child("a:bodyPr"))
        replaceChild(body, "a:bodyPr", picked.child("a:bodyPr"), ids);
    replaceChild(body, "a:lstStyle", picked.child("a:lstStyle"), ids);
    for (pugi::xml_node paragraph : body.children("a:p")) {
        // Every paragraph gets the first paragraph's pPr, and every run, field and break gets the
        // first run's rPr.
        applyParagraphProperties(paragraph, picked.child("a:pPr"), ids);
        for (pugi::xml_node item : paragraph.children()) {
            const std::string_view name = item.name();
            if (name == "a:r" || name == "a:fld" || name == "a:br")
                applyRunProperties(item, picked.child("a:rPr"), ids);
        }
        replaceChild(paragraph, "a:endParaRPr", picked.child("a:endParaRPr"), ids);
    }
}

} // namespace

ShapeFormat ShapeFormat::pickUp(const Shape& source) {
    auto copy = std::make_shared<Copy>();
    pugi::xml_node root = copy->document.append_child("format");
    const pugi::xml_node element = source.element();

    // A source without shape properties or a style (a table frame, a group's style) has no
    // say on the target's.
    if (const pugi::xml_node properties = shapePropertiesOf(element)) {
        pugi::xml_node shape = root.append_child("shape");
        for (pugi::xml_node child : properties.children()) {
            if (isShapeFormatElement(child.name()))
                keepCopy(shape, child);
        }
    }
    // True only for parents whose sequence has p:style (p:sp, p:pic, p:cxnSp). For these the style
    // holder is kept even when the source has no style, so applying it removes the target's.
    if (xml::schemaAllows(element, "p:style"))
        keepCopy(root.append_child("style"), element.child("p:style"));

    if (const pugi::xml_node body = source.textBody()) {
        pugi::xml_node text = root.append_child("text");
        keepCopy(text, body.child("a:bodyPr"));
        keepCopy(text, body.child("a:lstStyle"));
        const pugi::xml_node firstParagraph = body.child("a:p");
        keepCopy(text, firstParagraph.child("a:pPr"));
        const pugi::xml_node run = firstRun(body);
        const pugi::xml_node endProperties = firstParagraph.child("a:endParaRPr");
        // Each role falls back on the other: run properties come from the first run or else the
        // first paragraph's end properties, and end properties the reverse. A body with only an
        // empty paragraph therefore still passes on its character format.
        keepCopy(text, run ? run.child("a:rPr") : endProperties, "a:rPr");
        keepCopy(text, endProperties ? endProperties : run.child("a:rPr"), "a:endParaRPr");
        dropHyperlinks(text.child("a:rPr"));
        dropHyperlinks(text.child("a:endParaRPr"));
    }
    // Scans the whole copy, so a picture fill's reference in the shape holder and any ids in the
    // text are carried alike.
    carryRelationships(root, source.part(), copy->relationships);
    return ShapeFormat(std::move(copy));
}

void ShapeFormat::applyTo(const Shape& target, Package& package) const {
    Part* part = target.part();
    // Relationships can only be added to a part. A target outside a package is still served when
    // nothing needs carrying.
    if (!part && !copy_->relationships.empty())
        throw PresentationError("The shape " + target.name() + " is in no part of a package");
    IdMapper ids(part, package, copy_->relationships);

    const pugi::xml_node element = target.element();
    const pugi::xml_node properties = shapePropertiesOf(element);
    // Shape properties are applied only where the target already has some. Text needs a text body
    // already written, since none is created.
    if (const pugi::xml_node picked = copy_->holder("shape"); picked && properties)
        applyShapeProperties(properties, picked, ids);
    // replaceChild's schema check keeps shapes whose parent entry has no place for p:style, such
    // as groups and frames, from receiving one.
    if (const pugi::xml_node picked = copy_->holder("style"); picked)
        replaceChild(element, "p:style", picked.child("p:style"), ids);
    if (const pugi::xml_node text = copy_->holder("text"); text && target.textBody())
        applyText(target.textBody(), text, ids);
}

} // namespace office
