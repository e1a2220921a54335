#pragma once

// A shape of a slide, layout or master: a light handle on its element in the part's XML. It owns
// nothing and holds no state; copies are cheap, and two handles are equal when they wrap the
// same element. Handles stay valid while the element is in the document.

#include "office/presentation/Placeholder.h"
#include "office/presentation/ShapeType.h"
#include "office/presentation/Transform.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace office {

class Part;

class Shape {
public:
    Shape() = default;
    // `part` is the part whose XML holds `element`; null for XML outside a package, where
    // nothing is inherited and no relationship resolves.
    Shape(pugi::xml_node element, Part* part) : element_(element), part_(part) {}

    pugi::xml_node element() const { return element_; }
    Part* part() const { return part_; }
    explicit operator bool() const { return static_cast<bool>(element_); }
    bool operator==(const Shape& other) const { return element_ == other.element_; }

    // p:cNvPr/@id and @name.
    std::uint32_t id() const;
    std::string name() const;

    ShapeType type() const;
    std::optional<PlaceholderKey> placeholder() const;

    // Where the shape stands on the slide, in points: its own transform mapped through its
    // groups, or what a placeholder inherits from its layout and master; zero when neither.
    PointRect bounds() const;

    // The text frame: shapes (p:sp) have one, other elements have none.
    pugi::xml_node textBody() const;
    bool hasTextFrame() const { return static_cast<bool>(textBody()); }
    std::string text() const;
    bool hasText() const { return !text().empty(); }

    // The p:oleObj of an OLE object frame and its ProgID; null and empty for other shapes.
    pugi::xml_node oleObject() const;
    std::string progId() const;

    // The image a picture shows (p:blipFill/a:blip/@r:embed); null when linked or missing.
    Part* imagePart() const;
    // The a:tbl of a table frame.
    pugi::xml_node table() const;
    // The chart part of a chart frame.
    Part* chartPart() const;

    // The members of a group, in z-order; empty for other shapes.
    std::vector<Shape> children() const;

private:
    pugi::xml_node element_;
    Part* part_ = nullptr;
};

// The shapes of a shape tree or group, in z-order, alternatives resolved.
std::vector<Shape> shapesOf(pugi::xml_node tree, Part* part);

// The shapes among `shapes` that are placeholders, in their order.
std::vector<Shape> placeholdersAmong(const std::vector<Shape>& shapes);

// The levels a placeholder of `part` inherits from: a slide's layout and master, a layout's
// master, nothing for a master.
std::vector<InheritanceLevel> inheritanceChainOf(Part& part);

} // namespace office
