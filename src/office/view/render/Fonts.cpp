/*
 * Turns run and bullet properties into what the text layout draws with. runFont builds a QFont in
 * layout units. For its families it asks for each of the run's Latin, East Asian and complex
 * faces, each followed by its metric-compatible substitute from a fixed table, with empty and
 * duplicate names dropped case-insensitively. bulletText renders automatic numbers through
 * numberText, which picks roman, alphabetic or decimal digits from the scheme's prefix, and then
 * adds the punctuation the scheme's suffix names. Character bullets in symbol fonts are mapped to
 * Unicode, and in that case bulletTypeface gives no face, so the mapped character is drawn in the
 * text's font.
 */
#include "office/view/render/Fonts.h"

#include "office/view/render/SymbolFonts.h"

#include <QStringList>

#include <cmath>
#include <string_view>

namespace office::render {
namespace {

// Greedy conversion: each value is subtracted as often as it fits, largest first, and the
// two-letter pairs give the subtractive forms. For example, 1994 gives m, cm, xc, iv, which is
// "mcmxciv". A number of zero or less gives an empty string.
QString roman(int number, bool upper) {
    static constexpr std::pair<int, const char*> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto& [value, digits] : kDigits) {
        while (number >= value) {
            text += QLatin1String(digits);
            number -= value;
        }
    }
    return upper ? text.toUpper() : text;
}

// Letters repeat instead of counting in base 26, and number is taken as 1-based. For example, 28
// picks letter (27 % 26) = 1, which is 'b', and repeats it 27 / 26 + 1 = 2 times, giving "bb".
QString alphabetic(int number, bool upper) {
    // a ... z, then aa ... zz, as the office suite counts.
    const QChar letter(QLatin1Char(char((upper ? 'A' : 'a') + (number - 1) % 26)));
    return QString((number - 1) / 26 + 1, letter);
}

// Only the scheme's prefix is matched here; bulletText handles the suffix (Period, ParenR and so
// on). Any other prefix falls back to decimal digits.
QString numberText(std::string_view scheme, int number) {
    if (scheme.starts_with("romanUc"))
        return roman(number, true);
    if (scheme.starts_with("romanLc"))
        return roman(number, false);
    if (scheme.starts_with("alphaUc"))
        return alphabetic(number, true);
    if (scheme.starts_with("alphaLc"))
        return alphabetic(number, false);
    return QString::number(number);
}

struct Substitute {
    const char* face;
    const char* metricCompatible;
};

// Each face maps to one free font. substituteOf takes the first case-insensitive match, so the
// order matters only if a face name were listed twice.
constexpr Substitute kSubstitutes[] = {
    {"Calibri", "Carlito"},
    {"Calibri Light", "Carlito"},
    {"Cambria", "Caladea"},
    {"Cambria Math", "Caladea"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Georgia", "DejaVu Serif"},
    {"Consolas", "DejaVu Sans Mono"},
    {"MS Gothic", "Noto Sans CJK JP"},
    {"MS PGothic", "Noto Sans CJK JP"},
    {"Meiryo", "Noto Sans CJK JP"},
    {"Meiryo UI", "Noto Sans CJK JP"},
    {"Yu Gothic", "Noto Sans CJK JP"},
    {"MS Mincho", "Noto Serif CJK JP"},
    {"MS PMincho", "Noto Serif CJK JP"},
    {"Yu Mincho", "Noto Serif CJK JP"},
    {"SimSun", "Noto Serif CJK SC"},
    {"SimHei", "Noto Sans CJK SC"},
    {"Microsoft YaHei", "Noto Sans CJK SC"},
    {"DengXian", "Noto Sans CJK SC"},
    {"PMingLiU", "Noto Serif CJK TC"},
    {"MingLiU", "Noto Serif CJK TC"},
    {"Microsoft JhengHei", "Noto Sans CJK TC"},
    {"Malgun Gothic", "Noto Sans CJK KR"},
    {"Batang", "Noto Serif CJK KR"},
    {"Gulim", "Noto Sans CJK KR"},
};

// A linear, case-insensitive search. An unknown face gives an empty string, which the add lambda
// in withSubstitutes skips.
QString substituteOf(const QString& face) {
    for (const Substitute& substitute : kSubstitutes) {
        if (face.compare(QLatin1String(substitute.face), Qt::CaseInsensitive) == 0)
            return QLatin1String(substitute.metricCompatible);
    }
    return {};
}

} // namespace

QStringList withSubstitutes(const QStringList& faces) {
    QStringList families;
    // Drops empty names (unset run faces) and names already listed in any case, so Calibri
    // followed by Calibri Light adds Carlito only once.
    const auto add = [&](const QString& face) {
        if (!face.isEmpty() && !families.contains(face, Qt::CaseInsensitive))
            families << face;
    };
    for (const QString& face : faces) {
        add(face);
        add(substituteOf(face));
    }
    return families;
}

QFont runFont(const RunStyle& run, double size) {
    QFont font;
    // When all three faces are empty, families stays empty and the font keeps QFont's default
    // family.
    const QStringList families = withSubstitutes({run.latin, run.eastAsian, run.complex});
    if (!families.isEmpty())
        font.setFamilies(families);
    // The size is converted to layout units, rounded and kept at least 1. For example, 12 pt gives
    // 192, and 0.02 pt gives 0.32, which rounds to 0 and becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(size * kTextScale))));
    font.setBold(run.bold);
    font.setItalic(run.italic);
    font.setUnderline(run.underline);
    font.setStrikeOut(run.strike);
    if (run.caps == RunStyle::Caps::Small)
        font.setCapitalization(QFont::SmallCaps);
    if (run.spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, run.spacing * kTextScale);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString bulletText(const Bullet& bullet, int number) {
    if (bullet.kind == Bullet::Kind::AutoNumber) {
        const std::string_view scheme = bullet.scheme;
        const QString text = numberText(scheme, number);
        // For example, "alphaLcParenBoth" with number 3 gives "(c)". A suffix that none of these
        // checks match leaves the bare text.
        if (scheme.ends_with("ParenBoth"))
            return QLatin1Char('(') + text + QLatin1Char(')');
        if (scheme.ends_with("ParenR"))
            return text + QLatin1Char(')');
        if (scheme.ends_with("Period"))
            return text + QLatin1Char('.');
        if (scheme.ends_with("Minus"))
            return text + QLatin1Char('-');
        return text;
    }
    // A picture bullet shows U+25A0 as a character in place of its image.
    if (bullet.kind == Bullet::Kind::Picture)
        return QString(QChar(0x25A0));
    if (bullet.kind != Bullet::Kind::Character || bullet.character.isEmpty())
        return {};
    // Only the first character of a symbol-font bullet is looked up in the symbol table.
    if (!isSymbolFont(bullet.typeface))
        return bullet.character;
    // A symbol our table does not know still shows as a bullet, never as a stray letter.
    const char32_t shown =
        unicodeOfSymbol(bullet.typeface, bullet.character.at(0).unicode()).value_or(U'\x2022');
    return QString::fromUcs4(&shown, 1);
}

QString bulletTypeface(const Bullet& bullet) {
    return isSymbolFont(bullet.typeface) ? QString() : bullet.typeface;
}

} // namespace office::render
