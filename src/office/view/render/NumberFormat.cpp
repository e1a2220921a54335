/*
 * Formats a number by the first section of a spreadsheet format code, the part before any ';'.
 * Empty, General and @ give up to ten significant digits. Otherwise the number of decimals comes
 * from the 0s and #s right after the first '.', and a ',' anywhere turns on C-locale thousands
 * grouping. A '%' multiplies the value by 100 and appends a percent sign.
 */
#include "office/view/render/NumberFormat.h"

#include <QLocale>

#include <cmath>

namespace office::render {
namespace {

// The digits after the decimal point that a format section asks for.
int decimalsOf(std::string_view section) {
    const std::size_t point = section.find('.');
    if (point == std::string_view::npos)
        return 0;
    int decimals = 0;
    // Counts only the run of 0 and # directly after the point: "0.00%" gives 2, "0.0#" gives 2,
    // and "0." gives 0.
    for (std::size_t i = point + 1; i < section.size() && (section[i] == '0' || section[i] == '#');
         ++i)
        ++decimals;
    return decimals;
}

QString general(double value) {
    // Up to ten significant digits, without an exponent for ordinary magnitudes.
    QString text = QString::number(value, 'g', 10);
    // The value -0.0 prints as "-0" and is shown as 0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

QString formatNumber(double value, std::string_view formatCode) {
    const std::string_view section = formatCode.substr(0, formatCode.find(';'));
    if (section.empty() || section == "General" || section == "@")
        return general(value);
    const bool percent = section.find('%') != std::string_view::npos;
    const double shown = percent ? value * 100 : value;
    const int decimals = decimalsOf(section);
    QString text = section.find(',') != std::string_view::npos
                       ? QLocale::c().toString(shown, 'f', decimals)
                       : QString::number(shown, 'f', decimals);
    // A negative value that rounds to zero loses its minus. For example, -0.004 with "0.00" prints
    // "-0.00", and since 0.004 < 0.005 the result is "0.00".
    if (text.startsWith(QLatin1Char('-')) && std::abs(shown) < 0.5 * std::pow(10.0, -decimals))
        text.remove(0, 1);
    return percent ? text + QLatin1Char('%') : text;
}

} // namespace office::render
