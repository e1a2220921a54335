/*
 * Implements the slide handle's queries and shape deletion. Id, name and position come from the
 * document's records for the slide part, while the layout, shape tree and shapes are read from the
 * part itself and its relationships.
 */
#include "office/presentation/Slide.h"

#include "office/opc/Package.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/PartLinks.h"
#include "office/presentation/PresentationDocument.h"
#include "office/presentation/PresentationError.h"
#include "office/presentation/ShapeTree.h"

namespace office {

std::uint32_t Slide::id() const {
    return document_->recordOf(*part_).id;
}

std::string Slide::name() const {
    return document_->recordOf(*part_).name;
}

std::size_t Slide::index() const {
    return document_->indexOf(*part_);
}

bool Slide::hidden() const {
    // A missing show attribute means the slide is visible; show="0" or "false" hides it.
    const pugi::xml_attribute show = part_->xml().document_element().attribute("show");
    return show && !show.as_bool();
}

SlideLayout Slide::layout() const {
    // A part with no slide-layout relationship makes layout throw, while findLayout reports it as
    // empty.
    const std::optional<SlideLayout> layout = findLayout();
    if (!layout)
        throw PresentationError("The slide " + part_->name() + " has no slide layout");
    return *layout;
}

std::optional<SlideLayout> Slide::findLayout() const {
    Part* layout = relatedByType(*part_, reltype::slideLayout);
    return layout ? std::optional<SlideLayout>(*layout) : std::nullopt;
}

pugi::xml_node Slide::shapeTree() const {
    return shapeTreeOf(*part_);
}

pugi::xml_node Slide::editableShapeTree() const {
    const pugi::xml_node tree = shapeTree();
    if (!tree)
        throw PresentationError("The slide " + part_->name() + " has no shape tree");
    return tree;
}

std::vector<Shape> Slide::shapes() const {
    return shapesOf(shapeTree(), part_);
}

std::vector<Shape> Slide::placeholders() const {
    return placeholdersAmong(shapes());
}

std::optional<Shape> Slide::findShape(std::string_view name) const {
    // Names are compared exactly and the first match in z-order wins, so later shapes with the
    // same name are never returned.
    for (const Shape& shape : shapes()) {
        if (shape.name() == name)
            return shape;
    }
    return std::nullopt;
}

void Slide::deleteShape(const Shape& shape) {
    // Refuses a shape that tests false, and one whose part differs from this slide's, so only
    // markup in this slide's part is removed.
    if (shape.part() != part_ || !shape)
        throw PresentationError("The shape is not on the slide " + name());
    removeShapeElement(*part_, shape.element());
}

} // namespace office
