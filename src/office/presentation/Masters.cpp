/*
 * Wraps master and layout parts as non-owning handles. Every query reads the part's XML or
 * relationships afresh and caches nothing, so it reflects the part as it stands. A layout reaches
 * its master through a slideMaster relationship, and a master lists its layouts through
 * p:sldLayoutIdLst.
 */
#include "office/presentation/Masters.h"

#include "office/opc/Package.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/PartLinks.h"
#include "office/presentation/PresentationError.h"

namespace office {

std::string SlideLayout::name() const {
    return std::string(commonSlideNameOf(*part_));
}

std::string SlideLayout::type() const {
    const pugi::xml_attribute type = part_->xml().document_element().attribute("type");
    return type ? type.value() : "cust";
}

std::vector<Shape> SlideLayout::shapes() const {
    return shapesOf(shapeTreeOf(*part_), part_);
}

std::vector<Shape> SlideLayout::placeholders() const {
    return placeholdersAmong(shapes());
}

// Scans every shape on the layout and skips those without a placeholder key. The type must match
// exactly, so "body" does not match "obj".
bool SlideLayout::hasPlaceholder(std::string_view type) const {
    for (const Shape& shape : shapes()) {
        if (const auto key = shape.placeholder(); key && key->type == type)
            return true;
    }
    return false;
}

SlideMaster SlideLayout::master() const {
    const std::optional<SlideMaster> master = findMaster();
    if (!master)
        throw PresentationError("The slide layout " + part_->name() + " has no slide master");
    return *master;
}

std::optional<SlideMaster> SlideLayout::findMaster() const {
    // A missing relationship gives nullopt rather than an error; master() turns that case into a
    // PresentationError.
    Part* master = relatedByType(*part_, reltype::slideMaster);
    return master ? std::optional<SlideMaster>(*master) : std::nullopt;
}

std::string SlideMaster::name() const {
    return std::string(commonSlideNameOf(*part_));
}

std::vector<SlideLayout> SlideMaster::layouts() const {
    std::vector<SlideLayout> layouts;
    const pugi::xml_node list = part_->xml().document_element().child("p:sldLayoutIdLst");
    // Each part found for the list becomes one handle, in the order in which they are returned.
    for (Part* layout : partsOfIdList(*part_, list))
        layouts.emplace_back(*layout);
    return layouts;
}

std::vector<Shape> SlideMaster::shapes() const {
    return shapesOf(shapeTreeOf(*part_), part_);
}

Part* SlideMaster::themePart() const {
    return relatedByType(*part_, reltype::theme);
}

std::string SlideMaster::themeName() const {
    Part* theme = themePart();
    // Both a missing theme part and a theme without a name attribute give an empty string.
    return theme ? theme->xml().document_element().attribute("name").value() : "";
}

} // namespace office
