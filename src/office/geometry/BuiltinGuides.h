#pragma once

// The guides every geometry may use without defining them: the shape's box (w, h, l, t, r, b,
// hc, vc), its fractions (wd2 ... wd32, hd2 ... hd32), its short and long sides (ss, ls,
// ssd2 ... ssd32) and fractions of a circle (cd2, cd4, 3cd4, ...).

#include <span>
#include <string_view>

namespace office::geometry {

struct BuiltinGuide {
    std::string_view name;
    double (*value)(double width, double height);
};

std::span<const BuiltinGuide> builtinGuides();

} // namespace office::geometry
