/*
 * Reads DrawingML preset and custom geometry elements into plain text structures, copying each
 * attribute's text unchanged. The helpers in the anonymous namespace each walk the children of one
 * list element and keep only those with the expected local name. An absent list yields an empty
 * vector, and an absent attribute yields empty text. readPresetGeometry turns its adjust values
 * into numbers itself; readCustomGeometry leaves every check of a custom geometry to
 * compileGeometry.
 */
#include "office/geometry/GeometryXml.h"

#include "base/Quoted.h"

#include "office/geometry/Formula.h"
#include "office/xml/Names.h"

#include <string_view>

namespace office::geometry {

namespace {

using xml::child;
using xml::isNamed;
using xml::localName;

// pugixml gives an empty value for a missing attribute or a null node, so absence becomes the
// empty text that GeometryDefinition expects.
std::string text(pugi::xml_node node, const char* attribute) {
    return node.attribute(attribute).value();
}

std::vector<GuideDefinition> readGuides(pugi::xml_node list) {
    std::vector<GuideDefinition> guides;
    for (pugi::xml_node gd : list.children()) {
        // Any other child, such as a comment or an element of another name, is skipped.
        if (isNamed(gd, "gd"))
            guides.push_back({text(gd, "name"), text(gd, "fmla")});
    }
    return guides;
}

std::vector<ConnectionSiteDefinition> readConnectionSites(pugi::xml_node list) {
    std::vector<ConnectionSiteDefinition> sites;
    for (pugi::xml_node cxn : list.children()) {
        if (!isNamed(cxn, "cxn"))
            continue;
        const pugi::xml_node pos = child(cxn, "pos");
        sites.push_back({text(cxn, "ang"), text(pos, "x"), text(pos, "y")});
    }
    return sites;
}

PathCommandDefinition readCommand(pugi::xml_node command) {
    // The kind is the local name, so "a:lnTo" and "lnTo" both give "lnTo".
    PathCommandDefinition definition{std::string(localName(command)), {}};
    // An arc always gets exactly four operands in the fixed order wR, hR, stAng, swAng; a missing
    // attribute still pushes an empty operand.
    if (definition.kind == "arcTo") {
        for (const char* attribute : {"wR", "hR", "stAng", "swAng"})
            definition.operands.push_back(text(command, attribute));
        return definition;
    }
    // Every other kind takes the x then the y of each pt child. A cubicBezTo with three points
    // gets six operands, and close gets none.
    for (pugi::xml_node pt : command.children()) {
        if (isNamed(pt, "pt")) {
            definition.operands.push_back(text(pt, "x"));
            definition.operands.push_back(text(pt, "y"));
        }
    }
    return definition;
}

std::vector<PathDefinition> readPaths(pugi::xml_node list) {
    std::vector<PathDefinition> paths;
    for (pugi::xml_node path : list.children()) {
        if (!isNamed(path, "path"))
            continue;
        PathDefinition definition{text(path, "w"),           text(path, "h"),
                                  text(path, "fill"),        text(path, "stroke"),
                                  text(path, "extrusionOk"), {}};
        for (pugi::xml_node command : path.children()) {
            // Every element child becomes a command whatever its name; judging unknown kinds is
            // left to compileGeometry.
            if (command.type() == pugi::node_element)
                definition.commands.push_back(readCommand(command));
        }
        paths.push_back(std::move(definition));
    }
    return paths;
}

} // namespace

Result<PresetShape> readPresetGeometry(pugi::xml_node prstGeom) {
    if (!isNamed(prstGeom, "prstGeom"))
        return GeometryError{"not a preset geometry element"};
    PresetShape shape{text(prstGeom, "prst"), {}};
    if (shape.name.empty())
        return GeometryError{"preset geometry without a preset name"};
    for (const GuideDefinition& gd : readGuides(child(prstGeom, "avLst"))) {
        const Result<FormulaTokens> tokens = splitFormula(gd.formula);
        const std::optional<double> value = tokens && tokens->op == Operator::Value
                                                ? parseNumber(tokens->operands[0])
                                                : std::nullopt;
        // One bad adjust fails the whole preset.
        if (gd.name.empty() || !value) {
            return GeometryError{"invalid adjust value " + base::quoted(gd.name) + " = " +
                                 base::quoted(gd.formula) + " of preset " + shape.name};
        }
        // For a repeated name, the later value replaces the earlier one.
        shape.adjusts.insert_or_assign(gd.name, *value);
    }
    return shape;
}

GeometryDefinition readCustomGeometryDefinition(pugi::xml_node custGeom) {
    GeometryDefinition definition;
    // Unlike preset adjusts, these stay as unparsed formula text.
    definition.adjusts = readGuides(child(custGeom, "avLst"));
    definition.guides = readGuides(child(custGeom, "gdLst"));
    definition.connectionSites = readConnectionSites(child(custGeom, "cxnLst"));
    // Without a rect child, textRect stays empty, which the outline treats as the whole box.
    if (const pugi::xml_node rect = child(custGeom, "rect")) {
        definition.textRect =
            TextRectDefinition{text(rect, "l"), text(rect, "t"), text(rect, "r"), text(rect, "b")};
    }
    definition.paths = readPaths(child(custGeom, "pathLst"));
    return definition;
}

Result<Geometry> readCustomGeometry(pugi::xml_node custGeom) {
    if (!isNamed(custGeom, "custGeom"))
        return GeometryError{"not a custom geometry element"};
    // readCustomGeometryDefinition does not check the element name, so the check is made here
    // first.
    return compileGeometry(readCustomGeometryDefinition(custGeom));
}

} // namespace office::geometry
