#include "office/view/render/Fonts.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <span>
#include <string_view>

namespace office::render {
namespace {

bool isSymbolFont(const QString& typeface) {
    return typeface.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive) ||
           typeface.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
           typeface.startsWith(QLatin1String("Monotype Sorts"), Qt::CaseInsensitive);
}

// Symbol fonts are also written with their characters moved to the private use area (U+F0xx).
char16_t symbolCode(const QString& character) {
    const char16_t code = character.isEmpty() ? u'\0' : character.at(0).unicode();
    return code >= 0xF020 && code <= 0xF0FF ? char16_t(code - 0xF000) : code;
}

char16_t mappedSymbol(const QString& typeface, char16_t code) {
    struct Entry {
        char16_t code;
        char16_t unicode;
    };
    static constexpr Entry kWingdings[] = {
        {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x75, 0x25C6},
        {0x76, 0x2756}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xE0, 0x2192},
        {0xE8, 0x2794}, {0xF0, 0x21E8}, {0xFB, 0x2717}, {0xFC, 0x2714}, {0x9F, 0x2022},
    };
    static constexpr Entry kSymbol[] = {{0xB7, 0x2022}, {0x2D, 0x2212}, {0xAE, 0x2192}};
    const bool symbol = typeface.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
    for (const Entry& entry :
         symbol ? std::span<const Entry>(kSymbol) : std::span<const Entry>(kWingdings)) {
        if (entry.code == code)
            return entry.unicode;
    }
    return u'\x2022';
}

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

QString alphabetic(int number, bool upper) {
    // a ... z, then aa ... zz, as the office suite counts.
    const QChar letter(QLatin1Char(char((upper ? 'A' : 'a') + (number - 1) % 26)));
    return QString((number - 1) / 26 + 1, letter);
}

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

} // namespace

QFont runFont(const RunStyle& run, double size) {
    QFont font;
    QStringList families;
    for (const QString& face : {run.latin, run.eastAsian, run.complex}) {
        if (!face.isEmpty() && !families.contains(face))
            families << face;
    }
    if (!families.isEmpty())
        font.setFamilies(families);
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
    if (bullet.kind == Bullet::Kind::Picture)
        return QString(QChar(0x25A0));
    if (bullet.kind != Bullet::Kind::Character || bullet.character.isEmpty())
        return {};
    if (isSymbolFont(bullet.typeface))
        return QString(QChar(mappedSymbol(bullet.typeface, symbolCode(bullet.character))));
    return bullet.character;
}

QString bulletTypeface(const Bullet& bullet) {
    return isSymbolFont(bullet.typeface) ? QString() : bullet.typeface;
}

} // namespace office::render
