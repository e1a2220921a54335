#pragma once

// The arithmetic of DrawingML colour modifiers: hue, saturation and luminance in HSL, tint and
// shade and the channel modifiers in linear RGB, alpha on its own.

#include <QColor>

#include <pugixml.hpp>

namespace office::render {

// A colour from HSL: hue in degrees, saturation and luminance as fractions.
QColor fromHsl(double hue, double saturation, double luminance);

// A colour from linear (scRGB) channels as fractions.
QColor fromLinear(double red, double green, double blue);

// `base` with the modifiers written as children of `colorElement`, in their order.
QColor applyModifiers(const QColor& base, pugi::xml_node colorElement);

} // namespace office::render
