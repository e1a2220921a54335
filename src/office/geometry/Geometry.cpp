/*
 * Compiles a parsed geometry definition into slots and operands that evaluation can use without
 * looking up names. A Compiler first gives the built-in guides their slots, then compiles adjust
 * defaults and guides in order. Each formula's operands are resolved against the names defined so
 * far, before its own name is defined. Connection sites, the text rectangle and paths are resolved
 * afterwards against every name's final definition. Any problem throws CompileFailure from deep in
 * these calls, and compileGeometry turns it into a GeometryError, so a definition compiles whole
 * or not at all.
 */
#include "office/geometry/Geometry.h"

#include "base/Quoted.h"
#include "office/geometry/BuiltinGuides.h"

#include <algorithm>
#include <string_view>

namespace office::geometry {

namespace {

// Carries the first problem out of the compiler's nested calls; never leaves this file.
struct CompileFailure {
    std::string message;
};

// Unwinds to the catch in compileGeometry, so the first problem stops compilation.
[[noreturn]] void fail(std::string message) {
    throw CompileFailure{std::move(message)};
}

struct CommandShape {
    std::string_view element;
    PathCommandKind kind;
    std::size_t operands;
};

// Element name, kind and the exact number of operands each path command must have.
constexpr CommandShape kCommands[] = {
    {"moveTo", PathCommandKind::MoveTo, 2},
    {"lnTo", PathCommandKind::LineTo, 2},
    {"arcTo", PathCommandKind::ArcTo, 4},
    {"quadBezTo", PathCommandKind::QuadBezierTo, 4},
    {"cubicBezTo", PathCommandKind::CubicBezierTo, 6},
    {"close", PathCommandKind::Close, 0},
};

constexpr std::pair<std::string_view, FillMode> kFillModes[] = {
    {"", FillMode::Norm},
    {"norm", FillMode::Norm},
    {"none", FillMode::None},
    {"lighten", FillMode::Lighten},
    {"lightenLess", FillMode::LightenLess},
    {"darken", FillMode::Darken},
    {"darkenLess", FillMode::DarkenLess},
};

bool readBoolean(std::string_view text, std::string_view attribute) {
    // Empty counts as true, the default for both stroke and extrusionOk, and any text other than
    // these four spellings fails.
    if (text.empty() || text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    fail("invalid " + std::string(attribute) + " value " + base::quoted(text));
}

FillMode readFillMode(std::string_view text) {
    for (const auto& [name, mode] : kFillModes) {
        if (name == text)
            return mode;
    }
    fail("unknown fill mode " + base::quoted(text));
}

double readPathSize(std::string_view text, std::string_view attribute) {
    // Empty gives 0, which evaluation treats as the shape's own coordinates, as it does a literal
    // 0. Sizes must be literal numbers, since parseNumber rejects guide names.
    if (text.empty())
        return 0;
    const std::optional<double> size = parseNumber(text);
    if (!size || *size < 0)
        fail("invalid path " + std::string(attribute) + " " + base::quoted(text));
    return *size;
}

class Compiler {
public:
    // Built-ins must be defined first so they take the lowest slots, in the same order
    // evaluateGuides fills them from builtinGuides().
    Compiler() {
        for (const BuiltinGuide& guide : builtinGuides())
            define(guide.name);
    }

    Geometry run(const GeometryDefinition& definition) {
        // Adjusts are compiled before guides so they are the first formulas, which evaluateGuides
        // relies on when it replaces them by index.
        for (const GuideDefinition& adjust : definition.adjusts) {
            addFormula(adjust);
            geometry_.adjustNames.push_back(adjust.name);
        }
        for (const GuideDefinition& guide : definition.guides)
            addFormula(guide);
        // Sites, the text rectangle and paths come after every guide, so each name they use
        // resolves to its last definition.
        for (const ConnectionSiteDefinition& site : definition.connectionSites) {
            geometry_.connectionSites.push_back({operand(site.angle, "connection site angle"),
                                                 operand(site.x, "connection site x"),
                                                 operand(site.y, "connection site y")});
        }
        if (const auto& rect = definition.textRect) {
            geometry_.textRect = {
                operand(rect->left, "text rectangle"), operand(rect->top, "text rectangle"),
                operand(rect->right, "text rectangle"), operand(rect->bottom, "text rectangle")};
        }
        for (const PathDefinition& path : definition.paths)
            geometry_.paths.push_back(compilePath(path));
        // geometry_ is moved out, so a Compiler runs once, and compileGeometry makes a new one per
        // call.
        return std::move(geometry_);
    }

private:
    void define(std::string_view name) {
        // insert_or_assign points a redefined name at its new slot, while earlier formulas keep
        // the slot they resolved. Every define takes a new slot, even for a repeated name.
        geometry_.slotsByName.insert_or_assign(std::string(name), nextSlot_++);
    }

    Operand operand(std::string_view token, std::string_view where) {
        if (token.empty())
            fail("missing value in " + std::string(where));
        // Numbers are tried first, so a token that fails parseNumber, like "3cd4", is looked up as
        // a name.
        if (const std::optional<double> number = parseNumber(token))
            return Operand{Operand::kConstant, *number};
        const auto found = geometry_.slotsByName.find(token);
        if (found == geometry_.slotsByName.end())
            fail("unknown guide " + base::quoted(token) + " in " + std::string(where));
        return Operand{found->second, 0};
    }

    void addFormula(const GuideDefinition& guide) {
        if (guide.name.empty())
            fail("a guide without a name: " + base::quoted(guide.formula));
        const Result<FormulaTokens> tokens = splitFormula(guide.formula);
        if (!tokens)
            fail(tokens.error() + " of guide " + base::quoted(guide.name));
        // Operand positions beyond the operator's count stay constant 0.
        CompiledFormula formula{tokens->op, {}};
        const std::string where = "formula " + base::quoted(guide.formula);
        // Operands are resolved before define(guide.name), so a guide that names itself reads its
        // previous definition and fails if there is none.
        for (int i = 0; i < operandCount(tokens->op); ++i) {
            const auto index = static_cast<std::size_t>(i);
            formula.operands[index] = operand(tokens->operands[index], where);
        }
        geometry_.formulas.push_back(formula);
        define(guide.name);
    }

    CompiledCommand compileCommand(const PathCommandDefinition& command) {
        const auto shape =
            std::find_if(std::begin(kCommands), std::end(kCommands),
                         [&](const CommandShape& s) { return s.element == command.kind; });
        if (shape == std::end(kCommands))
            fail("unknown path command " + base::quoted(command.kind));
        // Path commands need exactly their operand count, so extra values fail, unlike formulas,
        // whose extra tokens are ignored.
        if (command.operands.size() != shape->operands) {
            fail(command.kind + " needs " + std::to_string(shape->operands) + " values, not " +
                 std::to_string(command.operands.size()));
        }
        CompiledCommand compiled{shape->kind, {}};
        for (std::size_t i = 0; i < shape->operands; ++i)
            compiled.operands[i] = operand(command.operands[i], command.kind);
        return compiled;
    }

    CompiledPath compilePath(const PathDefinition& path) {
        CompiledPath compiled;
        compiled.width = readPathSize(path.width, "width");
        compiled.height = readPathSize(path.height, "height");
        compiled.fill = readFillMode(path.fill);
        compiled.stroke = readBoolean(path.stroke, "stroke");
        compiled.extrusionOk = readBoolean(path.extrusionOk, "extrusionOk");
        for (const PathCommandDefinition& command : path.commands)
            compiled.commands.push_back(compileCommand(command));
        return compiled;
    }

    Geometry geometry_;
    std::uint32_t nextSlot_ = 0;
};

} // namespace

Result<Geometry> compileGeometry(const GeometryDefinition& definition) {
    try {
        return Compiler().run(definition);
    } catch (const CompileFailure& failure) {
        return GeometryError{failure.message};
    }
}

} // namespace office::geometry
