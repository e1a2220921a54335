/*
 * Checks guide formulas: compileGeometry turns a GeometryDefinition of named adjusts and guides
 * into a Geometry, and evaluateGuides computes every value for a box size and optional adjust
 * values, returning a lookup by name. The helpers define guides g1..gn, compile them, and read
 * their values back in a 400 x 300 box, reporting compile errors as test failures. The tests cover
 * each operator, the built-in box guides, non-finite results, operand counts, definition order and
 * redefinition, error messages, number tokens, adjust overrides and invalid sizes.
 */
#include "office/geometry/Formula.h"
#include "office/geometry/Evaluate.h"
#include "office/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace office::geometry;

namespace {

// Width and height differ, so ss (300) and ls (400) and the w-based and h-based guides can be told
// apart.
constexpr double kWidth = 400;
constexpr double kHeight = 300;

// Index 0 becomes "g1", so formulas may refer to earlier guides as g1, g2 and so on.
std::string guideName(std::size_t index) {
    std::string name = "g";
    name += std::to_string(index + 1);
    return name;
}

// The values of guides g1..gn with the given formulas, evaluated in a 400 x 300 box; empty when
// they do not compile.
std::vector<double> guideValues(const std::vector<std::string>& formulas) {
    GeometryDefinition definition;
    for (std::size_t i = 0; i < formulas.size(); ++i)
        definition.guides.push_back({guideName(i), formulas[i]});
    const Result<Geometry> geometry = compileGeometry(definition);
    if (!geometry) {
        ADD_FAILURE() << geometry.error();
        return {};
    }
    const Result<GuideValues> values = evaluateGuides(*geometry, kWidth, kHeight);
    std::vector<double> result;
    for (std::size_t i = 0; i < formulas.size(); ++i)
        result.push_back(values->find(guideName(i)).value());
    return result;
}

double valueOf(const std::string& formula) {
    const std::vector<double> values = guideValues({formula});
    // NAN makes any following EXPECT_NEAR fail when compiling failed.
    return values.empty() ? NAN : values[0];
}

std::string compileError(const GeometryDefinition& definition) {
    const Result<Geometry> geometry = compileGeometry(definition);
    EXPECT_FALSE(geometry.ok());
    return geometry.error();
}

struct Case {
    const char* formula;
    double expected;
};

} // namespace

TEST(Formula, EachOperatorComputesItsValue) {
    const Case cases[] = {
        {"*/ 6 4 3", 8},
        {"+- 6 4 3", 7},
        {"+/ 6 4 5", 2},
        {"?: 1 10 20", 10},
        {"?: 0 10 20", 20},
        {"?: -1 10 20", 20},
        {"abs -7", 7},
        {"abs 7", 7},
        {"at2 1 1", 2700000},
        {"at2 0 1", 5400000},
        {"at2 -1 0", 10800000},
        {"at2 0 -1", -5400000},
        {"cat2 10 3 4", 6},
        {"sat2 10 3 4", 8},
        {"cos 10 3600000", 5},
        {"cos 10 5400000", 0},
        {"cos 10 -10800000", -10},
        {"sin 10 1800000", 5},
        {"sin 10 16200000", -10},
        {"sin 10 21600000", 0},
        {"max 3 -4", 3},
        {"min 3 -4", -4},
        {"mod 2 3 6", 7},
        {"pin 0 150 100", 100},
        {"pin 0 -5 100", 0},
        {"pin 0 50 100", 50},
        {"sqrt 16", 4},
        {"tan 10 2700000", 10},
        {"val -5400000", -5400000},
        {"val 0.25", 0.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(valueOf(c.formula), c.expected, 1e-9) << c.formula;
}

TEST(Formula, OperandsNameBuiltInGuidesOfTheBox) {
    const Case cases[] = {
        {"val w", 400},        {"val h", 300},         {"val l", 0},
        {"val t", 0},          {"val r", 400},         {"val b", 300},
        {"val hc", 200},       {"val vc", 150},        {"val ss", 300},
        {"val ls", 400},       {"val wd2", 200},       {"val wd32", 12.5},
        {"val hd3", 100},      {"val hd10", 30},       {"val ssd8", 37.5},
        {"val ssd32", 9.375},  {"val cd2", 10800000},  {"val cd3", 7200000},
        {"val cd4", 5400000},  {"val cd8", 2700000},   {"val 3cd4", 16200000},
        {"val 3cd8", 8100000}, {"val 5cd8", 13500000}, {"val 7cd8", 18900000},
        {"*/ w 3 100", 12},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(valueOf(c.formula), c.expected) << c.formula;
}

// A zero-width shape divides by zero in many presets; the result must stay a usable number.
TEST(Formula, ArithmeticWithoutAFiniteResultGivesZero) {
    // These are division by zero, the root of a negative number, tan at 90°, a product of 1e600,
    // and at2 of the origin.
    for (const char* formula :
         {"*/ 1 2 0", "+/ 1 2 0", "sqrt -4", "tan 10 5400000", "*/ 1e300 1e300 1", "at2 0 0"})
        EXPECT_EQ(valueOf(formula), 0) << formula;
}

// The standard's own circularArrow writes "+- xH 0 dxB 0".
TEST(Formula, IgnoresOperandsBeyondTheOperatorsCount) {
    // +- takes three operands: 5 + 0 - 2 = 3, and the fourth is ignored. Tabs and surrounding
    // spaces around the tokens are also accepted.
    EXPECT_EQ(valueOf("+- 5 0 2 0"), 3);
    EXPECT_EQ(valueOf("  val\t7  "), 7);
}

TEST(Formula, GuidesSeeOnlyEarlierDefinitionsAndTheLatestOneWins) {
    // Each guide reads the one before it: g2 = g1 = 1, and g3 = g2 * 10 / 1 = 10.
    EXPECT_EQ(guideValues({"val 1", "+- g1 0 0", "*/ g2 10 1"}), (std::vector<double>{1, 1, 10}));

    GeometryDefinition redefined;
    // b reads a before it is redefined and gets 1. The second a is 1 + 10 = 11, and c and the
    // final lookup of a both see 11. An unknown name has no value.
    redefined.guides = {{"a", "val 1"}, {"b", "val a"}, {"a", "+- a 10 0"}, {"c", "val a"}};
    const Result<Geometry> compiled = compileGeometry(redefined);
    ASSERT_TRUE(compiled.ok()) << compiled.error();
    const Result<GuideValues> redefinedValues = evaluateGuides(*compiled, 1, 1);
    EXPECT_EQ(redefinedValues->find("b"), 1);
    EXPECT_EQ(redefinedValues->find("c"), 11);
    EXPECT_EQ(redefinedValues->find("a"), 11);
    EXPECT_FALSE(redefinedValues->find("nosuch").has_value());
}

TEST(Formula, MalformedFormulasAreErrorsThatSayWhy) {
    // A forward reference like "val y" before y is defined is an unknown guide, and a token that
    // is not a number, like "1.5.2", is taken as a guide name.
    const std::pair<std::vector<GuideDefinition>, const char*> cases[] = {
        {{{"x", "foo 1 2"}}, "unknown operator in formula \"foo 1 2\""},
        {{{"x", ""}}, "unknown operator"},
        {{{"x", "*/ 1 2"}}, "too few operands in formula \"*/ 1 2\""},
        {{{"x", "*/ w nosuch 1"}}, "unknown guide \"nosuch\""},
        {{{"x", "val y"}, {"y", "val 1"}}, "unknown guide \"y\""},
        {{{"x", "val 1.5.2"}}, "unknown guide \"1.5.2\""},
        {{{"", "val 1"}}, "a guide without a name"},
    };
    for (const auto& [guides, message] : cases) {
        GeometryDefinition definition;
        definition.guides = guides;
        EXPECT_NE(compileError(definition).find(message), std::string::npos)
            << compileError(definition);
    }
}

TEST(Formula, NumbersAreTokensThatReadWhollyAsFiniteNumbers) {
    // The whole token must read as a finite number: a trailing unit, a name like 3cd4, infinity,
    // NaN, the overflowing 1e999, and doubled signs all give nullopt.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12", 12},
        {"-5400000", -5400000},
        {"+5", 5},
        {"0.5", 0.5},
        {"1e3", 1000},
        {"3cd4", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"", std::nullopt},
        {"1e999", std::nullopt},
        {"12px", std::nullopt},
    };
    for (const auto& [token, expected] : cases)
        EXPECT_EQ(parseNumber(token), expected) << token;
}

TEST(Formula, AdjustValuesOfTheShapeReplaceTheDefaultsByName) {
    GeometryDefinition definition;
    // Adjusts are defined before the guides, and adjustNames keeps their order. x = adj * 2 is 200
    // by default and 14 with adj = 7, and the unknown name zz is ignored. half defaults to w / 2 =
    // 25 in the 50-wide box unless given as 3.
    definition.adjusts = {{"adj", "val 100"}, {"half", "*/ w 1 2"}};
    definition.guides = {{"x", "*/ adj 2 1"}, {"y", "val half"}};
    const Result<Geometry> geometry = compileGeometry(definition);
    ASSERT_TRUE(geometry.ok()) << geometry.error();
    EXPECT_EQ(geometry->adjustNames, (std::vector<std::string>{"adj", "half"}));

    const auto x = [&](const AdjustValues& adjusts) {
        return evaluateGuides(*geometry, 50, 10, adjusts)->find("x");
    };
    EXPECT_EQ(x({}), 200);
    EXPECT_EQ(x({{"adj", 7}}), 14);
    EXPECT_EQ(x({{"zz", 7}}), 200);
    EXPECT_EQ(evaluateGuides(*geometry, 50, 10)->find("y"), 25);
    EXPECT_EQ(evaluateGuides(*geometry, 50, 10, {{"half", 3}})->find("y"), 3);
}

TEST(Formula, RefusesSizesAndAdjustValuesThatAreNotNumbers) {
    // An empty geometry in a 0 x 0 box is accepted. Negative, NaN and infinite sizes, or a NaN
    // adjust value, are refused by evaluateGuides, and a negative size is refused by evaluate too.
    const Result<Geometry> geometry = compileGeometry({});
    ASSERT_TRUE(geometry.ok());
    EXPECT_TRUE(evaluateGuides(*geometry, 0, 0).ok());
    for (const auto& [w, h] :
         std::vector<std::pair<double, double>>{{-1, 10}, {10, -1}, {NAN, 10}, {10, INFINITY}}) {
        const Result<GuideValues> values = evaluateGuides(*geometry, w, h);
        EXPECT_FALSE(values.ok());
        EXPECT_NE(values.error().find("invalid shape size"), std::string::npos);
    }
    EXPECT_FALSE(evaluateGuides(*geometry, 1, 1, {{"adj", NAN}}).ok());
    EXPECT_FALSE(evaluate(*geometry, -1, 1).ok());
}
