/*
 * Parses and evaluates DrawingML guide formulas. splitFormula matches the first token against
 * kOperators and cuts off exactly as many operand tokens as that operator takes. parseNumber tells
 * literal operands from guide names, and applyOperator runs the arithmetic in compute and replaces
 * any non-finite result with 0. Nothing holds state beyond the constant operator table.
 */
#include "office/geometry/Formula.h"

#include "base/Quoted.h"

#include "office/geometry/Angles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace office::geometry {

namespace {

struct OperatorName {
    std::string_view name;
    Operator op;
    int operands;
};

// Each operator's token, enum value and operand count. Every Operator has one entry, and
// splitFormula and operandCount both search the table linearly.
constexpr OperatorName kOperators[] = {
    {"*/", Operator::MultiplyDivide, 3}, {"+-", Operator::AddSubtract, 3},
    {"+/", Operator::AddDivide, 3},      {"?:", Operator::IfElse, 3},
    {"abs", Operator::Absolute, 1},      {"at2", Operator::ArcTan, 2},
    {"cat2", Operator::CosArcTan, 3},    {"cos", Operator::Cosine, 2},
    {"max", Operator::Maximum, 2},       {"min", Operator::Minimum, 2},
    {"mod", Operator::Modulus, 3},       {"pin", Operator::Pin, 3},
    {"sat2", Operator::SinArcTan, 3},    {"sin", Operator::Sine, 2},
    {"sqrt", Operator::SquareRoot, 1},   {"tan", Operator::Tangent, 2},
    {"val", Operator::Value, 1},
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Cuts the next whitespace-separated token off the front of `text`.
std::string_view nextToken(std::string_view& text) {
    const auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto end = std::find_if(begin, text.end(), isSpace);
    const std::string_view token(begin, end);
    text.remove_prefix(static_cast<std::size_t>(end - text.begin()));
    return token;
}

// A zero divisor gives 0 rather than an infinity or NaN, so 0/0 is 0 too.
double divide(double dividend, double divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

double tangentOfAngle(double angle) {
    return divide(sinOfAngle(angle), cosOfAngle(angle));
}

double compute(Operator op, double x, double y, double z) {
    switch (op) {
    case Operator::MultiplyDivide:
        return divide(x * y, z);
    case Operator::AddSubtract:
        return x + y - z;
    case Operator::AddDivide:
        return divide(x + y, z);
    case Operator::IfElse:
        // The test is strictly positive, so an x of 0 selects z.
        return x > 0 ? y : z;
    case Operator::Absolute:
        return std::fabs(x);
    case Operator::ArcTan:
        return radiansToAngle(std::atan2(y, x));
    case Operator::CosArcTan:
        return x * std::cos(std::atan2(z, y));
    case Operator::Cosine:
        return x * cosOfAngle(y);
    case Operator::Maximum:
        return std::max(x, y);
    case Operator::Minimum:
        return std::min(x, y);
    case Operator::Modulus:
        return std::hypot(x, y, z);
    case Operator::Pin:
        // y is compared with x first: pin 0 150 100 gives 100, and pin 0 -5 100 gives 0.
        return y < x ? x : (y > z ? z : y);
    case Operator::SinArcTan:
        return x * std::sin(std::atan2(z, y));
    case Operator::Sine:
        return x * sinOfAngle(y);
    case Operator::SquareRoot:
        return x < 0 ? 0 : std::sqrt(x);
    case Operator::Tangent:
        return x * tangentOfAngle(y);
    case Operator::Value:
        return x;
    }
    return 0;
}

} // namespace

int operandCount(Operator op) {
    for (const OperatorName& entry : kOperators) {
        if (entry.op == op)
            return entry.operands;
    }
    // Every declared Operator is in the table, so 0 comes only from a value outside the enum.
    return 0;
}

Result<FormulaTokens> splitFormula(std::string_view formula) {
    std::string_view rest = formula;
    const std::string_view name = nextToken(rest);
    const auto entry = std::find_if(std::begin(kOperators), std::end(kOperators),
                                    [&](const OperatorName& e) { return e.name == name; });
    if (entry == std::end(kOperators))
        return GeometryError{"unknown operator in formula " + base::quoted(formula)};
    FormulaTokens tokens{entry->op, {}};
    for (int i = 0; i < entry->operands; ++i) {
        // Running out of text yields an empty token, which means the formula lacks operands;
        // tokens after the last needed operand are never read.
        tokens.operands[static_cast<std::size_t>(i)] = nextToken(rest);
        if (tokens.operands[static_cast<std::size_t>(i)].empty())
            return GeometryError{"too few operands in formula " + base::quoted(formula)};
    }
    return tokens;
}

std::optional<double> parseNumber(std::string_view token) {
    // from_chars accepts no leading plus, so "+5" is cut to "5", while "+-5" keeps its plus and is
    // rejected below.
    if (token.size() > 1 && token.front() == '+' && token[1] != '-')
        token.remove_prefix(1);
    // The first-character test alone does not exclude names: "3cd4" passes it, but from_chars
    // stops after "3" and the end check rejects it. Text like "1e999" fails with a range error.
    if (token.empty() || !(std::isdigit(static_cast<unsigned char>(token.front())) ||
                           token.front() == '-' || token.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double applyOperator(Operator op, const std::array<double, 3>& operands) {
    const double result = compute(op, operands[0], operands[1], operands[2]);
    return std::isfinite(result) ? result : 0;
}

} // namespace office::geometry
