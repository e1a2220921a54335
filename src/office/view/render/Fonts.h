#pragma once

// Fonts for text runs and bullets. Text is laid out in hundredths of a point, so that lines
// break the same way at every drawing size; the painter scales it down.

#include "office/view/render/TextStyle.h"

#include <QFont>
#include <QString>

namespace office::render {

// Layout units per point: fine enough for exact metrics, small enough that the largest size
// DrawingML allows (4000 pt) stays within what font engines take.
inline constexpr double kTextScale = 16;

// The font of a run at `size` points, in layout units.
QFont runFont(const RunStyle& run, double size);

// What a bullet shows: a character bullet with the characters of symbol fonts mapped to the
// Unicode characters that look the same, or an automatic number.
QString bulletText(const Bullet& bullet, int number);

// The typeface to draw a bullet's character with: none (the text's) when the character was
// mapped away from a symbol font.
QString bulletTypeface(const Bullet& bullet);

} // namespace office::render
