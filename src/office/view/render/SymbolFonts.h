#pragma once

// The characters of symbol fonts (Wingdings, Wingdings 2 and 3, Webdings, Symbol, Monotype
// Sorts) as the Unicode characters that look the same. Decks name these fonts for bullets and
// symbols, but the fonts are seldom installed where the slides are drawn: a letter drawn in a
// text font would show "u" where its author chose a triangle.

#include <QString>

#include <optional>

namespace office::render {

bool isSymbolFont(const QString& typeface);

// The Unicode character for `code` (a symbol font's own code from 0x20 to 0xFF, or the same
// moved to the private use area at U+F020 to U+F0FF) in `typeface`; none for a font that is
// not a symbol font or a code our table does not know.
std::optional<char32_t> unicodeOfSymbol(const QString& typeface, char32_t code);

} // namespace office::render
