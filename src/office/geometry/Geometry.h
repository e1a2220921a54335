#pragma once

// A geometry compiled for evaluation: every name is resolved and every attribute checked, so
// evaluating it at any size cannot fail. Built from a preset (Presets.h) or from custom
// geometry in a document (GeometryXml.h).

#include "office/geometry/Formula.h"
#include "office/geometry/GeometryDefinition.h"
#include "office/geometry/Outline.h"
#include "office/geometry/Result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace office::geometry {

// A value in a formula or an attribute: a slot of the evaluated values, or a constant.
struct Operand {
    static constexpr std::uint32_t kConstant = UINT32_MAX;
    std::uint32_t slot = kConstant;
    double constant = 0;
};

struct CompiledFormula {
    Operator op = Operator::Value;
    std::array<Operand, 3> operands;
};

enum class PathCommandKind : std::uint8_t {
    MoveTo,
    LineTo,
    ArcTo,
    QuadBezierTo,
    CubicBezierTo,
    Close
};

// Operands as the definition orders them: points as x, y pairs; an arc's wR, hR, stAng, swAng.
struct CompiledCommand {
    PathCommandKind kind = PathCommandKind::Close;
    std::array<Operand, 6> operands;
};

struct CompiledPath {
    double width = 0; // the path's own coordinate space; 0 means the shape's
    double height = 0;
    FillMode fill = FillMode::Norm;
    bool stroke = true;
    bool extrusionOk = true;
    std::vector<CompiledCommand> commands;
};

struct CompiledConnectionSite {
    Operand angle;
    Operand x;
    Operand y;
};

// Slots hold the built-in guides first, then one per adjust value and guide formula in their
// order: `formulas[i]` computes slot builtinGuides().size() + i. A name refers to its latest
// definition before the point of use, so a guide may redefine an earlier one.
struct Geometry {
    std::vector<std::string> adjustNames; // the first adjustNames.size() formulas
    std::vector<CompiledFormula> formulas;
    std::map<std::string, std::uint32_t, std::less<>> slotsByName; // every name's final slot
    std::vector<CompiledConnectionSite> connectionSites;
    std::optional<std::array<Operand, 4>> textRect; // left, top, right, bottom
    std::vector<CompiledPath> paths;
};

// Checks and resolves a definition; the error names the first problem found.
Result<Geometry> compileGeometry(const GeometryDefinition& definition);

} // namespace office::geometry
