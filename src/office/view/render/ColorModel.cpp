/*
 * Implements DrawingML colour-modifier arithmetic. applyModifiers turns the base QColor into
 * fractional sRGB channels plus alpha and applies each element child in document order by local
 * name. It then rounds the result back to 8-bit channels. tint, shade and the channel modifiers
 * move each channel into linear light, change it, clamp it and return it to gamma. The lum, sat
 * and hue modifiers take a round trip through HSL, and the alpha modifiers touch only alpha. Each
 * step ends clamped in gamma sRGB, so every modifier sees the result of the ones before it, and
 * order matters: lumMod then lumOff differs from the reverse.
 */
#include "office/view/render/ColorModel.h"

#include "office/view/render/Xml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace office::render {
namespace {

double clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// These are the sRGB transfer functions, the inverses of each other. For example, toLinear(0.5) is
// about 0.214, and toGamma(0.214) returns about 0.5.
double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toGamma(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// A colour being modified: sRGB channels and alpha as fractions.
struct Rgba {
    // The channels are gamma-encoded sRGB fractions in red, green, blue order.
    std::array<double, 3> c{};
    double alpha = 1;
};

struct Hsl {
    double h = 0; // degrees
    double s = 0;
    double l = 0;
};

// Greys (delta 0) return hue and saturation 0. Pure red (1,0,0) gives l = 0.5, s = 1 and h = 0.
// Adding 6 before fmod keeps the red-sector hue non-negative when blue exceeds green.
Hsl toHsl(const Rgba& color) {
    const auto [r, g, b] = color.c;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hsl hsl;
    hsl.l = (high + low) / 2;
    const double delta = high - low;
    if (delta <= 0)
        return hsl;
    hsl.s = hsl.l <= 0.5 ? delta / (high + low) : delta / (2 - high - low);
    if (high == r)
        hsl.h = 60 * std::fmod((g - b) / delta + 6, 6.0);
    else if (high == g)
        hsl.h = 60 * ((b - r) / delta + 2);
    else
        hsl.h = 60 * ((r - g) / delta + 4);
    return hsl;
}

double hueChannel(double p, double q, double t) {
    // t is wrapped only once, which is enough because setHsl passes h plus or minus one third with
    // h in [0,1).
    t = t < 0 ? t + 1 : (t > 1 ? t - 1 : t);
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

void setHsl(Rgba& color, Hsl hsl) {
    // The double fmod brings any hue, negative ones included, into [0,360): -30 becomes 330.
    // Saturation and luminance are clamped, so an lumOff that overshoots simply saturates at white
    // or black.
    hsl.h = std::fmod(std::fmod(hsl.h, 360.0) + 360.0, 360.0);
    hsl.s = clamp01(hsl.s);
    hsl.l = clamp01(hsl.l);
    if (hsl.s == 0) {
        color.c = {hsl.l, hsl.l, hsl.l};
        return;
    }
    const double q = hsl.l < 0.5 ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
    const double p = 2 * hsl.l - q;
    const double h = hsl.h / 360;
    color.c = {hueChannel(p, q, h + 1.0 / 3), hueChannel(p, q, h), hueChannel(p, q, h - 1.0 / 3)};
}

template <class F>
void inLinear(Rgba& color, F change) {
    // Each channel is clamped in linear space before the conversion back, so tint and shade can
    // never leave [0,1].
    for (double& c : color.c)
        c = toGamma(clamp01(change(toLinear(c))));
}

template <class F>
void onHsl(Rgba& color, F change) {
    Hsl hsl = toHsl(color);
    change(hsl);
    setHsl(color, hsl);
}

// Channel modifiers (red, redOff, redMod ...) act on one linear channel.
bool applyChannel(Rgba& color, std::string_view name, double v) {
    // A name matches by prefix first, then by suffix. "redMod" with v 0.5 halves linear red. An
    // unrecognised suffix returns false and leaves the colour unchanged.
    constexpr std::string_view kChannels[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        if (!name.starts_with(kChannels[i]))
            continue;
        const std::string_view suffix = name.substr(kChannels[i].size());
        double linear = toLinear(color.c[i]);
        if (suffix.empty())
            linear = v;
        else if (suffix == "Off")
            linear += v;
        else if (suffix == "Mod")
            linear *= v;
        else
            return false;
        color.c[i] = toGamma(clamp01(linear));
        return true;
    }
    return false;
}

void applyModifier(Rgba& color, std::string_view name, pugi::xml_node modifier) {
    // A modifier without a readable val acts with 0: for example, lumMod then gives black and
    // alpha gives full transparency.
    const double v = fraction(modifier, "val").value_or(0);
    if (name == "tint")
        inLinear(color, [&](double c) { return 1 - (1 - c) * v; });
    else if (name == "shade")
        inLinear(color, [&](double c) { return c * v; });
    else if (name == "alpha")
        color.alpha = clamp01(v);
    else if (name == "alphaOff")
        color.alpha = clamp01(color.alpha + v);
    else if (name == "alphaMod")
        color.alpha = clamp01(color.alpha * v);
    else if (name == "lumMod")
        onHsl(color, [&](Hsl& hsl) { hsl.l *= v; });
    else if (name == "lumOff")
        onHsl(color, [&](Hsl& hsl) { hsl.l += v; });
    else if (name == "lum")
        onHsl(color, [&](Hsl& hsl) { hsl.l = v; });
    else if (name == "satMod")
        onHsl(color, [&](Hsl& hsl) { hsl.s *= v; });
    else if (name == "satOff")
        onHsl(color, [&](Hsl& hsl) { hsl.s += v; });
    else if (name == "sat")
        onHsl(color, [&](Hsl& hsl) { hsl.s = v; });
    else if (name == "hue")
        onHsl(color, [&](Hsl& hsl) { hsl.h = degrees(modifier, "val").value_or(0); });
    else if (name == "hueOff")
        onHsl(color, [&](Hsl& hsl) { hsl.h += degrees(modifier, "val").value_or(0); });
    else if (name == "hueMod")
        onHsl(color, [&](Hsl& hsl) { hsl.h *= v; });
    else if (name == "comp")
        onHsl(color, [](Hsl& hsl) { hsl.h += 180; });
    else if (name == "inv")
        for (double& c : color.c)
            c = 1 - c;
    else if (name == "gray") {
        // The grey uses the Rec. 709 luma weights, applied to the gamma-encoded channels.
        const double y = 0.2126 * color.c[0] + 0.7152 * color.c[1] + 0.0722 * color.c[2];
        color.c = {y, y, y};
    } else if (name == "gamma")
        for (double& c : color.c)
            c = toGamma(c);
    else if (name == "invGamma")
        for (double& c : color.c)
            c = toLinear(c);
    else
        applyChannel(color, name, v);
}

} // namespace

// Saturation and luminance are clamped and the hue is wrapped by setHsl. The result is opaque.
QColor fromHsl(double hue, double saturation, double luminance) {
    Rgba color;
    setHsl(color, {hue, saturation, luminance});
    return QColor::fromRgbF(float(color.c[0]), float(color.c[1]), float(color.c[2]));
}

// Channels are clamped to [0,1] before gamma encoding, so scRGB values outside that range are cut
// off.
QColor fromLinear(double red, double green, double blue) {
    return QColor::fromRgbF(float(toGamma(clamp01(red))), float(toGamma(clamp01(green))),
                            float(toGamma(clamp01(blue))));
}

QColor applyModifiers(const QColor& base, pugi::xml_node colorElement) {
    // An element with no children returns `base` exactly, skipping the 8-bit rounding.
    if (!colorElement.first_child())
        return base;
    Rgba color{{base.redF(), base.greenF(), base.blueF()}, base.alphaF()};
    for (pugi::xml_node modifier : colorElement.children()) {
        // Text and comment children are skipped, so only element children count as modifiers.
        if (modifier.type() == pugi::node_element)
            applyModifier(color, localName(modifier), modifier);
    }
    const auto channel = [](double c) { return int(std::lround(clamp01(c) * 255)); };
    return QColor(channel(color.c[0]), channel(color.c[1]), channel(color.c[2]),
                  channel(color.alpha));
}

} // namespace office::render
