#pragma once

// A geometry as DrawingML writes it, before anything is checked: every value is still the text
// of its attribute, so presets and custom geometry from a document share one reader of the
// vocabulary (`compileGeometry`). An absent attribute is the empty text.

#include <optional>
#include <string>
#include <vector>

namespace office::geometry {

// A named formula of avLst or gdLst: fmla="*/ h adj1 100000".
struct GuideDefinition {
    std::string name;
    std::string formula;

    bool operator==(const GuideDefinition&) const = default;
};

// A cxn: its angle and its position, each a guide name or a number.
struct ConnectionSiteDefinition {
    std::string angle;
    std::string x;
    std::string y;

    bool operator==(const ConnectionSiteDefinition&) const = default;
};

struct TextRectDefinition {
    std::string left;
    std::string top;
    std::string right;
    std::string bottom;

    bool operator==(const TextRectDefinition&) const = default;
};

// A path command by its element name ("moveTo", "lnTo", "arcTo", "quadBezTo", "cubicBezTo",
// "close") with its operands in document order: the x and y of each point, or an arc's wR, hR,
// stAng and swAng.
struct PathCommandDefinition {
    std::string kind;
    std::vector<std::string> operands;

    bool operator==(const PathCommandDefinition&) const = default;
};

// A path with its attributes w, h, fill, stroke and extrusionOk as written.
struct PathDefinition {
    std::string width;
    std::string height;
    std::string fill;
    std::string stroke;
    std::string extrusionOk;
    std::vector<PathCommandDefinition> commands;

    bool operator==(const PathDefinition&) const = default;
};

struct GeometryDefinition {
    std::vector<GuideDefinition> adjusts;
    std::vector<GuideDefinition> guides;
    std::vector<ConnectionSiteDefinition> connectionSites;
    std::optional<TextRectDefinition> textRect;
    std::vector<PathDefinition> paths;

    bool operator==(const GeometryDefinition&) const = default;
};

} // namespace office::geometry
