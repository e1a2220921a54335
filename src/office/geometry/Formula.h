#pragma once

// The guide formulas of DrawingML: an operator and up to three operands, each a guide name or
// a number ("*/ h adj1 100000"). Angles are in 60000ths of a degree.

#include "office/geometry/Result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace office::geometry {

enum class Operator : std::uint8_t {
    MultiplyDivide, // "*/ x y z" = x * y / z
    AddSubtract,    // "+- x y z" = x + y - z
    AddDivide,      // "+/ x y z" = (x + y) / z
    IfElse,         // "?: x y z" = x > 0 ? y : z
    Absolute,       // "abs x"
    ArcTan,         // "at2 x y" = the angle of the vector (x, y)
    CosArcTan,      // "cat2 x y z" = x * cos(at2(y, z))
    Cosine,         // "cos x y" = x * cos(y)
    Maximum,        // "max x y"
    Minimum,        // "min x y"
    Modulus,        // "mod x y z" = sqrt(x² + y² + z²)
    Pin,            // "pin x y z" = y held between x and z
    SinArcTan,      // "sat2 x y z" = x * sin(at2(y, z))
    Sine,           // "sin x y" = x * sin(y)
    SquareRoot,     // "sqrt x"
    Tangent,        // "tan x y" = x * tan(y)
    Value,          // "val x"
};

int operandCount(Operator op);

// A formula cut into its operator and operand tokens. Tokens beyond the operator's operand
// count are ignored: the standard's own preset definitions write "+- xH 0 dxB 0".
struct FormulaTokens {
    Operator op = Operator::Value;
    std::array<std::string_view, 3> operands;
};

Result<FormulaTokens> splitFormula(std::string_view formula);

// A number operand ("-5400000", "0.5"); nothing for guide names, including those that begin
// with a digit ("3cd4").
std::optional<double> parseNumber(std::string_view token);

// The formula's value. Arithmetic without a finite result (a division by zero, the square root
// of a negative number, the tangent of a right angle) gives 0, as a degenerate shape has no
// better value and every later guide stays finite.
double applyOperator(Operator op, const std::array<double, 3>& operands);

} // namespace office::geometry
