/*
 * Holds the built-in guide values for shape geometry, each paired with a name and a function of
 * the shape's width and height, in a static array handed out as a span. Lengths are fractions of
 * w, of h, or of the shorter or longer side, in the same units as those. The cd names ignore the
 * size and give fractions of a full turn in 60000ths of a degree. l and t are 0, while r and b
 * equal w and h.
 */
#include "office/geometry/BuiltinGuides.h"

#include "office/geometry/Angles.h"

#include <algorithm>

namespace office::geometry {

namespace {

// ss and the ssd guides follow the shorter side: a 200 by 100 shape gives ss = 100, ssd4 = 25 and
// ls = 200.
double shortSide(double w, double h) {
    return std::min(w, h);
}

// A full turn is 21600000, so cd4 = 5400000 (90°) and 3cd8 = 8100000 (135°).
constexpr double kCircle = kFullTurn;

// "cd3" is not among the standard's built-in names, yet its own curvedLeftArrow uses it.
constexpr BuiltinGuide kGuides[] = {
    {"w", [](double w, double) { return w; }},
    {"h", [](double, double h) { return h; }},
    {"l", [](double, double) { return 0.0; }},
    {"t", [](double, double) { return 0.0; }},
    {"r", [](double w, double) { return w; }},
    {"b", [](double, double h) { return h; }},
    {"hc", [](double w, double) { return w / 2; }},
    {"vc", [](double, double h) { return h / 2; }},
    {"wd2", [](double w, double) { return w / 2; }},
    {"wd3", [](double w, double) { return w / 3; }},
    {"wd4", [](double w, double) { return w / 4; }},
    {"wd5", [](double w, double) { return w / 5; }},
    {"wd6", [](double w, double) { return w / 6; }},
    {"wd8", [](double w, double) { return w / 8; }},
    {"wd10", [](double w, double) { return w / 10; }},
    {"wd12", [](double w, double) { return w / 12; }},
    {"wd16", [](double w, double) { return w / 16; }},
    {"wd32", [](double w, double) { return w / 32; }},
    {"hd2", [](double, double h) { return h / 2; }},
    {"hd3", [](double, double h) { return h / 3; }},
    {"hd4", [](double, double h) { return h / 4; }},
    {"hd5", [](double, double h) { return h / 5; }},
    {"hd6", [](double, double h) { return h / 6; }},
    {"hd8", [](double, double h) { return h / 8; }},
    {"hd10", [](double, double h) { return h / 10; }},
    {"hd12", [](double, double h) { return h / 12; }},
    {"hd16", [](double, double h) { return h / 16; }},
    {"hd32", [](double, double h) { return h / 32; }},
    {"ss", [](double w, double h) { return shortSide(w, h); }},
    {"ls", [](double w, double h) { return std::max(w, h); }},
    {"ssd2", [](double w, double h) { return shortSide(w, h) / 2; }},
    {"ssd4", [](double w, double h) { return shortSide(w, h) / 4; }},
    {"ssd6", [](double w, double h) { return shortSide(w, h) / 6; }},
    {"ssd8", [](double w, double h) { return shortSide(w, h) / 8; }},
    {"ssd16", [](double w, double h) { return shortSide(w, h) / 16; }},
    {"ssd32", [](double w, double h) { return shortSide(w, h) / 32; }},
    {"cd2", [](double, double) { return kCircle / 2; }},
    {"cd3", [](double, double) { return kCircle / 3; }},
    {"cd4", [](double, double) { return kCircle / 4; }},
    {"cd8", [](double, double) { return kCircle / 8; }},
    {"3cd4", [](double, double) { return kCircle * 3 / 4; }},
    {"3cd8", [](double, double) { return kCircle * 3 / 8; }},
    {"5cd8", [](double, double) { return kCircle * 5 / 8; }},
    {"7cd8", [](double, double) { return kCircle * 7 / 8; }},
};

} // namespace

// The array is constexpr with static storage, so the span stays valid for the whole program and
// lists the entries in table order.
std::span<const BuiltinGuide> builtinGuides() {
    return kGuides;
}

} // namespace office::geometry
