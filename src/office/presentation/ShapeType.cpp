/*
 * Sorts shape elements into the object model's type codes and answers questions about graphic
 * frames. traitsOf reads each fact the sorting needs from the shape's XML into a ShapeTraits once.
 * shapeTypeOf then walks the ordered kTypeRules table and returns the type of the first rule that
 * applies, so an earlier rule overrides all later ones. graphicKindOf maps the uri of a frame's
 * a:graphicData to a GraphicKind, which both the rules and oleObjectOf rely on.
 */
#include "office/presentation/ShapeType.h"

#include "office/presentation/AlternateContent.h"
#include "office/presentation/Namespaces.h"
#include "office/presentation/OleObjects.h"
#include "office/presentation/XmlUtil.h"

#include <algorithm>
#include <array>
#include <string>

namespace office {
namespace {

// What the type of a shape is decided by, gathered once from its XML.
struct ShapeTraits {
    std::string_view element; // local name: "sp", "pic", "graphicFrame", ...
    bool placeholder = false;
    bool textBox = false;
    bool customGeometry = false;
    // The prst value of a:prstGeom. It is empty when the shape has none, and then no preset rule
    // matches.
    std::string_view preset;
    bool media = false;
    // Set for a shape that is the fallback of ink offered as a content part; see isInkFallback.
    bool inkAlternative = false;
    GraphicKind graphic = GraphicKind::None;
    // linkedOle can be true only for OLE frames and embeddedChart only for chart frames; traitsOf
    // leaves both false for every other kind.
    bool linkedOle = false;
    bool embeddedChart = false;
};

// Exact, case-sensitive match against the twelve line-callout presets. Any other preset, including
// other callout shapes, is left to the later rules.
bool isLineCallout(std::string_view preset) {
    static constexpr std::array<std::string_view, 12> kLineCallouts = {"callout1",
                                                                       "callout2",
                                                                       "callout3",
                                                                       "accentCallout1",
                                                                       "accentCallout2",
                                                                       "accentCallout3",
                                                                       "borderCallout1",
                                                                       "borderCallout2",
                                                                       "borderCallout3",
                                                                       "accentBorderCallout1",
                                                                       "accentBorderCallout2",
                                                                       "accentBorderCallout3"};
    return std::ranges::find(kLineCallouts, preset) != kLineCallouts.end();
}

struct GraphicUri {
    std::string_view uri;
    GraphicKind kind;
};

// Each kind is listed under both its transitional and its strict uri, so files in either
// vocabulary are classified alike. The chartex uri also counts as Chart.
constexpr GraphicUri kGraphicUris[] = {
    {"http://schemas.openxmlformats.org/drawingml/2006/table", GraphicKind::Table},
    {"http://purl.oclc.org/ooxml/drawingml/table", GraphicKind::Table},
    {"http://schemas.openxmlformats.org/drawingml/2006/chart", GraphicKind::Chart},
    {"http://purl.oclc.org/ooxml/drawingml/chart", GraphicKind::Chart},
    {"http://schemas.microsoft.com/office/drawing/2014/chartex", GraphicKind::Chart},
    {"http://schemas.openxmlformats.org/presentationml/2006/ole", GraphicKind::Ole},
    {"http://purl.oclc.org/ooxml/presentationml/ole", GraphicKind::Ole},
    {"http://schemas.openxmlformats.org/drawingml/2006/diagram", GraphicKind::Diagram},
    {"http://purl.oclc.org/ooxml/drawingml/diagram", GraphicKind::Diagram},
    {"http://schemas.openxmlformats.org/drawingml/2006/compatibility", GraphicKind::Compatibility},
    {"http://purl.oclc.org/ooxml/drawingml/compatibility", GraphicKind::Compatibility},
};

// Only graphic frames qualify, so a graphic kind found on any other element never makes it a
// table, chart or OLE object.
bool isGraphic(const ShapeTraits& s, GraphicKind kind) {
    return s.element == "graphicFrame" && s.graphic == kind;
}

// One entry of the ordered type table: the code to report and a predicate over the gathered
// traits.
struct TypeRule {
    ShapeType type;
    bool (*applies)(const ShapeTraits&);
};

// The office suite's type codes, first matching rule wins.
constexpr TypeRule kTypeRules[] = {
    {ShapeType::Placeholder, [](const ShapeTraits& s) { return s.placeholder; }},
    {ShapeType::Group, [](const ShapeTraits& s) { return s.element == "grpSp"; }},
    {ShapeType::Ink,
     [](const ShapeTraits& s) { return s.element == "contentPart" || s.inkAlternative; }},
    {ShapeType::Media, [](const ShapeTraits& s) { return s.element == "pic" && s.media; }},
    {ShapeType::Picture, [](const ShapeTraits& s) { return s.element == "pic"; }},
    {ShapeType::Table, [](const ShapeTraits& s) { return isGraphic(s, GraphicKind::Table); }},
    {ShapeType::EmbeddedOleObject,
     [](const ShapeTraits& s) { return isGraphic(s, GraphicKind::Chart) && s.embeddedChart; }},
    {ShapeType::Chart, [](const ShapeTraits& s) { return isGraphic(s, GraphicKind::Chart); }},
    {ShapeType::LinkedOleObject,
     [](const ShapeTraits& s) { return isGraphic(s, GraphicKind::Ole) && s.linkedOle; }},
    {ShapeType::EmbeddedOleObject,
     [](const ShapeTraits& s) { return isGraphic(s, GraphicKind::Ole); }},
    {ShapeType::SmartArt, [](const ShapeTraits& s) { return isGraphic(s, GraphicKind::Diagram); }},
    {ShapeType::Diagram,
     [](const ShapeTraits& s) { return isGraphic(s, GraphicKind::Compatibility); }},
    {ShapeType::Unknown, [](const ShapeTraits& s) { return s.element == "graphicFrame"; }},
    {ShapeType::TextBox, [](const ShapeTraits& s) { return s.textBox; }},
    {ShapeType::Freeform, [](const ShapeTraits& s) { return s.customGeometry; }},
    {ShapeType::Callout, [](const ShapeTraits& s) { return isLineCallout(s.preset); }},
    {ShapeType::Line,
     [](const ShapeTraits& s) { return s.preset == "line" || s.preset == "straightConnector1"; }},
    {ShapeType::AutoShape, [](const ShapeTraits&) { return true; }},
};

// Media counts when nvPr holds one of the five legacy media references, or an extension child
// whose local name is media in any namespace.
bool hasMediaReference(pugi::xml_node nvPr) {
    for (const char* media :
         {"a:videoFile", "a:audioFile", "a:wavAudioFile", "a:quickTimeFile", "a:audioCd"}) {
        if (nvPr.child(media))
            return true;
    }
    for (pugi::xml_node ext : nvPr.child("p:extLst").children("p:ext")) {
        for (pugi::xml_node content = ext.first_child(); content; content = content.next_sibling())
            if (xml::localName(content) == "media")
                return true;
    }
    return false;
}

// Ink written for newer readers: a choice holding a content part whose fallback we read.
bool isInkFallback(pugi::xml_node shape) {
    // Only a direct child of mc:Fallback qualifies, and only when some sibling mc:Choice holds a
    // contentPart as a direct child. A Fallback without such a Choice is treated as ordinary
    // content.
    const pugi::xml_node branch = shape.parent();
    if (std::string_view(branch.name()) != "mc:Fallback")
        return false;
    for (pugi::xml_node choice : branch.parent().children("mc:Choice")) {
        for (pugi::xml_node content = choice.first_child(); content;
             content = content.next_sibling()) {
            if (xml::localName(content) == "contentPart")
                return true;
        }
    }
    return false;
}

ShapeTraits traitsOf(pugi::xml_node shape) {
    ShapeTraits traits;
    traits.element = xml::localName(shape);
    const pugi::xml_node nv = nonVisualPropertiesOf(shape);
    const pugi::xml_node nvPr = xml::shapeChild(nv, "nvPr");
    traits.placeholder = static_cast<bool>(xml::shapeChild(nvPr, "ph"));
    // txBox is read from cNvSpPr only, so only elements with that child can be text boxes. A
    // missing attribute reads as false.
    traits.textBox = xml::shapeChild(nv, "cNvSpPr").attribute("txBox").as_bool();
    const pugi::xml_node spPr = xml::shapeChild(shape, "spPr");
    traits.customGeometry = static_cast<bool>(xml::drawingChild(spPr, "custGeom"));
    traits.preset = xml::drawingChild(spPr, "prstGeom").attribute("prst").value();
    traits.media = hasMediaReference(nvPr);
    traits.inkAlternative = isInkFallback(shape);
    traits.graphic = graphicKindOf(shape);
    // oleObjectOf returns the chart mark for chart frames and p:oleObj for OLE frames, so both
    // flags test for the same node. An OLE object with no p:embed child counts as linked.
    const pugi::xml_node ole = oleObjectOf(shape);
    traits.embeddedChart = traits.graphic == GraphicKind::Chart && ole;
    traits.linkedOle = traits.graphic == GraphicKind::Ole && ole && !ole.child("p:embed");
    return traits;
}

} // namespace

// contentPart is accepted on its local name alone. The other five names must also be elements in
// the shape-tree namespace.
bool isShapeElement(pugi::xml_node node) {
    const std::string_view name = xml::localName(node);
    if (name == "contentPart")
        return true;
    const bool shapeName = name == "sp" || name == "pic" || name == "graphicFrame" ||
                           name == "grpSp" || name == "cxnSp";
    return shapeName && node.type() == pugi::node_element &&
           ns::isShapeTreeML(xml::namespaceOf(node));
}

ShapeType shapeTypeOf(pugi::xml_node shape) {
    const ShapeTraits traits = traitsOf(shape);
    // The order settles overlaps: a placeholder picture reports Placeholder, a chart frame with an
    // embedded mark reports EmbeddedOleObject before Chart, and a frame with any other uri reports
    // Unknown before the text-box and geometry rules are reached.
    for (const TypeRule& rule : kTypeRules) {
        if (rule.applies(traits))
            return rule.type;
    }
    // The last table rule always applies, so this return only guards the loop.
    return ShapeType::AutoShape;
}

pugi::xml_node graphicDataOf(pugi::xml_node shape) {
    return xml::drawingChild(xml::drawingChild(shape, "graphic"), "graphicData");
}

GraphicKind graphicKindOf(pugi::xml_node shape) {
    const pugi::xml_node data = graphicDataOf(shape);
    if (!data)
        return GraphicKind::None;
    // A missing uri reads as empty and, like any unlisted uri, gives Other. None means there is no
    // graphicData at all.
    const std::string_view uri = data.attribute("uri").value();
    for (const GraphicUri& entry : kGraphicUris) {
        if (entry.uri == uri)
            return entry.kind;
    }
    return GraphicKind::Other;
}

pugi::xml_node oleObjectOf(pugi::xml_node shape) {
    // Only OLE and chart frames can carry an object node; every other kind gives a null node.
    switch (graphicKindOf(shape)) {
    case GraphicKind::Ole:
        return resolvedChild(graphicDataOf(shape), "oleObj", ns::isPresentationML);
    case GraphicKind::Chart:
        return embeddedChartMarkOf(shape);
    default:
        return {};
    }
}

// Returns the first child whose local name begins with "nv", which for the shapes in the shape
// tree is their p:nvXxPr. Returns null when there is none.
pugi::xml_node nonVisualPropertiesOf(pugi::xml_node shape) {
    for (pugi::xml_node child = shape.first_child(); child; child = child.next_sibling()) {
        if (xml::localName(child).starts_with("nv"))
            return child;
    }
    return {};
}

} // namespace office
