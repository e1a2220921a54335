#pragma once

// A shape of a slide, layout or master: a light handle on its element in the part's XML. It owns
// nothing and holds no state; copies are cheap, and two handles are equal when they wrap the
// same element. Handles stay valid while the element is in the document.
//
// Elements are found by namespace, not by prefix, so the same handle serves the shapes of the
// drawings saved with diagrams (dsp:) and of the drawings on charts (cdr:).

#include "office/presentation/Placeholder.h"
#include "office/presentation/ShapeType.h"
#include "office/presentation/Transform.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <span>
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
    // p:cNvPr/@hidden: a hidden shape is not shown, and a click passes through it.
    bool hidden() const;

    ShapeType type() const;
    std::optional<PlaceholderKey> placeholder() const;

    // Where the shape stands on the slide, in points: its own transform mapped through its
    // groups, or what a placeholder inherits from its layout and master; zero when neither.
    PointRect bounds() const;

    // Where the shape stands in the space its group's members are written in (the slide's for a
    // shape of the tree itself): its own transform or, for a placeholder without one, the box it
    // inherits through `chain`; nothing when neither gives a box.
    std::optional<ShapePlacement> placement(std::span<const InheritanceLevel> chain) const;
    // The same, inheriting through the layout and master of the shape's own part.
    std::optional<ShapePlacement> placement() const;
    // The group that holds the shape; a null handle for a shape at the top of its tree.
    Shape group() const;
    // The space a group's members are written in (a:chOff, a:chExt); nothing for other shapes.
    std::optional<EmuRect> childSpace() const;

    // The text body as written (p:txBody); null where none is written. Whether the object model
    // gives a shape a text frame is the server's question (every p:sp has one there, written
    // or not).
    pugi::xml_node textBody() const;
    bool hasTextBody() const { return static_cast<bool>(textBody()); }
    std::string text() const;
    bool hasText() const { return !text().empty(); }

    // The p:oleObj of an OLE object frame and its ProgID; null and empty for other shapes.
    pugi::xml_node oleObject() const;
    std::string progId() const;

    // The picture fill of a picture (p:blipFill, alternatives resolved); null for other shapes.
    pugi::xml_node blipFill() const;
    // The image a picture shows (p:blipFill/a:blip/@r:embed); null when linked or missing.
    Part* imagePart() const;
    // The picture older files keep of an OLE object in the legacy VML drawing of the slide, on
    // the VML shape that the object's spid names; null when there is none.
    Part* legacyPreviewPart() const;
    // The data part of a diagram frame, and the drawing its program saved of it; null when the
    // frame is no diagram or the part is missing.
    Part* diagramDataPart() const;
    Part* diagramDrawingPart() const;
    // The a:tbl of a table frame.
    pugi::xml_node table() const;
    // The chart part of a chart frame.
    Part* chartPart() const;

    // The members of a group, in z-order; empty for other shapes.
    std::vector<Shape> children() const;
    bool isGroup() const;

private:
    // Its own offset and extent or those it inherits from its layout or master.
    std::optional<EmuRect> effectiveBox() const;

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
