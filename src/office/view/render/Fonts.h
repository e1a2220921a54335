#pragma once

// Fonts for text runs and bullets. Text is laid out in hundredths of a point, so that lines
// break the same way at every drawing size; the painter scales it down.

#include "office/view/render/TextStyle.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace office::render {

// Layout units per point: fine enough for exact metrics, small enough that the largest size
// DrawingML allows (4000 pt) stays within what font engines take.
inline constexpr double kTextScale = 16;

// The typefaces to ask for, in order: each of `faces` followed by the free font drawn to the
// same metrics (Carlito for Calibri, Caladea for Cambria, Liberation for Arial and Times, Noto
// CJK for the East Asian faces), so that lines break where their authors saw them break on a
// machine without the office fonts.
QStringList withSubstitutes(const QStringList& faces);

// The font of a run at `size` points, in layout units.
QFont runFont(const RunStyle& run, double size);

// What a bullet shows: a character bullet with the characters of symbol fonts mapped to the
// Unicode characters that look the same, or an automatic number.
QString bulletText(const Bullet& bullet, int number);

// The typeface to draw a bullet's character with: none (the text's) when the character was
// mapped away from a symbol font.
QString bulletTypeface(const Bullet& bullet);

} // namespace office::render
