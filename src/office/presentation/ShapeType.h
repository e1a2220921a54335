#pragma once

// What kind of shape an element is, by the type codes the office suite's object model reports
// (Shape.Type).

#include <pugixml.hpp>

#include <string_view>

namespace office {

enum class ShapeType : int {
    // A graphic frame whose content this engine does not know.
    Unknown = -2,
    AutoShape = 1,
    Callout = 2,
    Chart = 3,
    Freeform = 5,
    Group = 6,
    EmbeddedOleObject = 7,
    Line = 9,
    LinkedOleObject = 10,
    Picture = 13,
    Placeholder = 14,
    Media = 16,
    TextBox = 17,
    Table = 19,
    // The legacy diagrams (organisation charts) kept as VML behind a compatibility frame.
    Diagram = 21,
    Ink = 22,
    SmartArt = 24,
};

// True for the elements that are shapes of a shape tree: p:sp, p:pic, p:graphicFrame,
// p:grpSp, p:cxnSp and content parts (ink).
bool isShapeElement(pugi::xml_node node);

// The type code of a shape element.
ShapeType shapeTypeOf(pugi::xml_node shape);

// What the a:graphicData of a graphic frame holds, by its uri in either vocabulary.
enum class GraphicKind { None, Table, Chart, Ole, Diagram, Compatibility, Other };

GraphicKind graphicKindOf(pugi::xml_node shape);

// The a:graphicData of a graphic frame; null for other elements.
pugi::xml_node graphicDataOf(pugi::xml_node shape);

// The p:oleObj of a graphic frame holding an OLE object (also inside mc:AlternateContent), or the
// mark of a chart frame that is an embedded chart program's object (see OleObjects.h); both
// carry the object's progId.
pugi::xml_node oleObjectOf(pugi::xml_node shape);

// The non-visual properties (p:nvSpPr, p:nvPicPr, ...) of a shape element.
pugi::xml_node nonVisualPropertiesOf(pugi::xml_node shape);

} // namespace office
