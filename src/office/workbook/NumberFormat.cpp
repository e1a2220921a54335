#include "office/workbook/NumberFormat.h"

#include "base/AsciiCase.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace office::workbook {

namespace {

struct BuiltinFormat {
    std::uint32_t id;
    std::string_view code;
};

constexpr std::array kBuiltinFormats{
    BuiltinFormat{0, "General"},
    BuiltinFormat{1, "0"},
    BuiltinFormat{2, "0.00"},
    BuiltinFormat{3, "#,##0"},
    BuiltinFormat{4, "#,##0.00"},
    BuiltinFormat{5, "\"$\"#,##0_);(\"$\"#,##0)"},
    BuiltinFormat{6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
    BuiltinFormat{7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
    BuiltinFormat{8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
    BuiltinFormat{9, "0%"},
    BuiltinFormat{10, "0.00%"},
    BuiltinFormat{11, "0.00E+00"},
    BuiltinFormat{12, "# ?/?"},
    BuiltinFormat{13, "# ?\?/??"},
    BuiltinFormat{14, "m/d/yyyy"},
    BuiltinFormat{15, "d-mmm-yy"},
    BuiltinFormat{16, "d-mmm"},
    BuiltinFormat{17, "mmm-yy"},
    BuiltinFormat{18, "h:mm AM/PM"},
    BuiltinFormat{19, "h:mm:ss AM/PM"},
    BuiltinFormat{20, "h:mm"},
    BuiltinFormat{21, "h:mm:ss"},
    BuiltinFormat{22, "m/d/yyyy h:mm"},
    BuiltinFormat{37, "#,##0 ;(#,##0)"},
    BuiltinFormat{38, "#,##0 ;[Red](#,##0)"},
    BuiltinFormat{39, "#,##0.00;(#,##0.00)"},
    BuiltinFormat{40, "#,##0.00;[Red](#,##0.00)"},
    BuiltinFormat{45, "mm:ss"},
    BuiltinFormat{46, "[h]:mm:ss"},
    BuiltinFormat{47, "mmss.0"},
    BuiltinFormat{48, "##0.0E+0"},
    BuiltinFormat{49, "@"},
};

// Built-in numbers that East Asian versions give to their own date formats.
bool isBuiltinEastAsianDate(std::uint32_t id) {
    return (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// The sections of a code, split at semicolons outside quotes and escapes.
std::vector<std::string_view> sectionsOf(std::string_view code) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"')
            quoted = !quoted;
        else if (!quoted && code[i] == '\\')
            ++i;
        else if (!quoted && code[i] == ';') {
            sections.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(code.substr(start));
    return sections;
}

// A section's pieces: literal text, or one formatting token.
struct Token {
    enum Kind { Literal, Part } kind;
    std::string text; // the literal, or the token in lower case ("yyyy", "mm", "0.00")
};

bool isDateLetter(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'y':
    case 'm':
    case 'd':
    case 'h':
    case 's':
        return true;
    default:
        return false;
    }
}

// Splits a section into literals and tokens; colour and condition brackets vanish, elapsed
// time brackets ("[h]") become their token.
std::vector<Token> tokenize(std::string_view section) {
    std::vector<Token> tokens;
    auto literal = [&](std::string_view text) {
        if (!tokens.empty() && tokens.back().kind == Token::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Token::Literal, std::string(text)});
    };
    for (std::size_t i = 0; i < section.size();) {
        const char c = section[i];
        if (c == '"') {
            const std::size_t end = section.find('"', i + 1);
            literal(section.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
            i = end == std::string_view::npos ? section.size() : end + 1;
        } else if (c == '\\' && i + 1 < section.size()) {
            literal(section.substr(i + 1, 1));
            i += 2;
        } else if (c == '_' && i + 1 < section.size()) {
            literal(" ");
            i += 2;
        } else if (c == '*' && i + 1 < section.size()) {
            i += 2;
        } else if (c == '[') {
            const std::size_t end = section.find(']', i);
            const std::string inside = base::lowerAscii(section.substr(
                i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
            if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'm' || inside[0] == 's'))
                tokens.push_back({Token::Part, "[" + inside + "]"});
            i = end == std::string_view::npos ? section.size() : end + 1;
        } else if (base::startsWithIgnoringAsciiCase(section.substr(i), "AM/PM")) {
            tokens.push_back({Token::Part, "am/pm"});
            i += 5;
        } else if (base::startsWithIgnoringAsciiCase(section.substr(i), "A/P")) {
            tokens.push_back({Token::Part, "a/p"});
            i += 3;
        } else if (isDateLetter(c)) {
            std::size_t end = i;
            while (end < section.size() && std::tolower(static_cast<unsigned char>(section[end])) ==
                                               std::tolower(static_cast<unsigned char>(c)))
                ++end;
            tokens.push_back({Token::Part, base::lowerAscii(section.substr(i, end - i))});
            i = end;
        } else if (c == '0' || c == '#' || c == '?' || c == '.' || c == ',' || c == '%' ||
                   ((c == 'E' || c == 'e') && i + 1 < section.size() &&
                    (section[i + 1] == '+' || section[i + 1] == '-'))) {
            std::size_t end = i;
            while (end < section.size() &&
                   std::string_view("0#?.,%Ee+-").find(section[end]) != std::string_view::npos)
                ++end;
            tokens.push_back({Token::Part, std::string(section.substr(i, end - i))});
            i = end;
        } else {
            literal(section.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

bool hasDateParts(const std::vector<Token>& tokens) {
    for (const Token& token : tokens)
        if (token.kind == Token::Part &&
            (isDateLetter(token.text[0]) || token.text[0] == '[' || token.text == "am/pm"))
            return true;
    return false;
}

// Days from 1 March 0000 in the proleptic Gregorian calendar to the 1900 system's day 0,
// 30 December 1899.
constexpr std::int64_t kSerialEpoch = 693899;

struct DateTime {
    int year, month, day, weekday, hour, minute, second;
};

// A 1900-system serial as a calendar date and time, with the office suite's fictitious
// 29 February 1900 kept so that serials of January and February 1900 read as it shows them.
DateTime dateTimeOf(double serial) {
    auto days = static_cast<std::int64_t>(std::floor(serial));
    auto seconds = static_cast<std::int64_t>(std::llround((serial - std::floor(serial)) * 86400));
    if (seconds >= 86400)
        ++days, seconds -= 86400;
    DateTime result{};
    result.weekday = static_cast<int>(((days % 7) + 7 + 6) % 7); // serial 1 was a Sunday
    if (days == 60) {
        result.year = 1900, result.month = 2, result.day = 29;
    } else {
        // Serials before the fictitious day count one day late.
        const std::int64_t z = days + (days < 60 ? 1 : 0) + kSerialEpoch;
        const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const std::int64_t doe = z - era * 146097;
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const std::int64_t mp = (5 * doy + 2) / 153;
        result.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        result.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        result.year = static_cast<int>(yoe + era * 400 + (result.month <= 2 ? 1 : 0));
    }
    result.hour = static_cast<int>(seconds / 3600);
    result.minute = static_cast<int>(seconds / 60 % 60);
    result.second = static_cast<int>(seconds % 60);
    return result;
}

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

// "m" and "mm" mean minutes right after an hour or right before a second.
bool isMinute(const std::vector<Token>& tokens, std::size_t index) {
    for (std::size_t i = index; i-- > 0;)
        if (tokens[i].kind == Token::Part)
            return tokens[i].text[0] == 'h' || tokens[i].text.starts_with("[h");
    for (std::size_t i = index + 1; i < tokens.size(); ++i)
        if (tokens[i].kind == Token::Part)
            return tokens[i].text[0] == 's';
    return false;
}

std::string formatDate(double serial, const std::vector<Token>& tokens) {
    const DateTime t = dateTimeOf(serial);
    bool twelveHour = false;
    for (const Token& token : tokens)
        twelveHour |= token.kind == Token::Part && (token.text == "am/pm" || token.text == "a/p");
    std::string text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& part = tokens[i].text;
        if (tokens[i].kind == Token::Literal) {
            text += part;
            continue;
        }
        const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
        const int hour = twelveHour ? hour12 : t.hour;
        if (part[0] == 'y')
            text += part.size() <= 2 ? twoDigits(t.year % 100) : std::to_string(t.year);
        else if (part[0] == 'm' && part.size() <= 2 && isMinute(tokens, i))
            text += part.size() == 2 ? twoDigits(t.minute) : std::to_string(t.minute);
        else if (part[0] == 'm')
            text += part.size() == 1   ? std::to_string(t.month)
                    : part.size() == 2 ? twoDigits(t.month)
                    : part.size() == 3 ? std::string(kMonths[t.month - 1].substr(0, 3))
                    : part.size() == 5 ? std::string(kMonths[t.month - 1].substr(0, 1))
                                       : std::string(kMonths[t.month - 1]);
        else if (part[0] == 'd')
            text += part.size() == 1   ? std::to_string(t.day)
                    : part.size() == 2 ? twoDigits(t.day)
                    : part.size() == 3 ? std::string(kWeekdays[t.weekday].substr(0, 3))
                                       : std::string(kWeekdays[t.weekday]);
        else if (part[0] == 'h')
            text += part.size() == 2 ? twoDigits(hour) : std::to_string(hour);
        else if (part[0] == 's')
            text += part.size() == 2 ? twoDigits(t.second) : std::to_string(t.second);
        else if (part.starts_with("[h"))
            text += std::to_string(static_cast<std::int64_t>(std::floor(serial * 24)));
        else if (part.starts_with("[m"))
            text += std::to_string(static_cast<std::int64_t>(std::floor(serial * 1440)));
        else if (part.starts_with("[s"))
            text += std::to_string(static_cast<std::int64_t>(std::llround(serial * 86400)));
        else if (part == "am/pm")
            text += t.hour < 12 ? "AM" : "PM";
        else if (part == "a/p")
            text += t.hour < 12 ? "A" : "P";
        else
            text += part; // punctuation such as ", " that reads like a number's
    }
    return text;
}

std::string stripTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The General format: at most eleven characters, switching to scientific notation for numbers
// too large or too small to show that way.
std::string formatGeneral(double value) {
    if (value == 0)
        return "0";
    const double magnitude = std::fabs(value);
    char text[64];
    if (magnitude >= 1e11 || magnitude < 1e-9) {
        std::snprintf(text, sizeof text, "%.5E", magnitude);
        std::string mantissa(text, std::string_view(text).find('E'));
        std::string exponent(std::string_view(text).substr(std::string_view(text).find('E')));
        std::string result = value < 0 ? "-" : "";
        result += stripTrailingZeros(mantissa);
        result += exponent;
        return result;
    }
    const int integerDigits = std::max(1, static_cast<int>(std::floor(std::log10(magnitude))) + 1);
    const int decimals = std::max(0, 10 - integerDigits);
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return stripTrailingZeros(text);
}

std::string groupThousands(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// One numeric placeholder run ("#,##0.00", "0%", "0.00E+00") applied to a magnitude.
std::string formatPlaceholders(double magnitude, const std::string& pattern) {
    const std::size_t exponent = pattern.find_first_of("Ee");
    const std::size_t point = pattern.find('.');
    const std::string integerPart = pattern.substr(0, std::min(point, exponent));
    const std::string fraction = point == std::string::npos
                                     ? std::string()
                                     : pattern.substr(point + 1, exponent - point - 1);
    int decimals = 0;
    int requiredDecimals = 0;
    for (const char c : fraction) {
        decimals += c == '0' || c == '#' || c == '?';
        requiredDecimals += c == '0';
    }
    char text[400];
    if (pattern.find_first_of("Ee") != std::string::npos) {
        std::snprintf(text, sizeof text, "%.*E", decimals, magnitude);
        return text;
    }
    int minimumDigits = 0;
    for (const char c : integerPart)
        minimumDigits += c == '0';
    const bool thousands = integerPart.find(',') != std::string::npos;
    std::snprintf(text, sizeof text, "%.*f", decimals, magnitude);
    std::string number = text;
    const std::size_t dot = number.find('.');
    std::string digits = number.substr(0, dot);
    std::string decimalsText = dot == std::string::npos ? std::string() : number.substr(dot);
    // Optional places ("#") show only digits that are not trailing zeros.
    while (static_cast<int>(decimalsText.size()) - 1 > requiredDecimals &&
           decimalsText.back() == '0')
        decimalsText.pop_back();
    if (digits == "0" && minimumDigits == 0)
        digits.clear();
    while (static_cast<int>(digits.size()) < minimumDigits)
        digits.insert(digits.begin(), '0');
    return (thousands ? groupThousands(digits) : digits) + decimalsText;
}

std::string formatNumberSection(double value, const std::vector<Token>& tokens) {
    bool percent = false;
    for (const Token& token : tokens)
        percent |= token.kind == Token::Part && token.text.find('%') != std::string::npos;
    const double magnitude = std::fabs(value) * (percent ? 100 : 1);
    std::string text;
    bool placed = false;
    for (const Token& token : tokens) {
        if (token.kind == Token::Literal) {
            text += token.text;
        } else if (!placed) {
            std::string pattern = token.text;
            std::erase(pattern, '%');
            text += formatPlaceholders(magnitude, pattern);
            if (percent)
                text += '%';
            placed = true;
        }
    }
    return text;
}

} // namespace

double dateSerial(int year, int month, int day, double secondsOfDay) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = era * 146097 + doe - kSerialEpoch;
    return static_cast<double>(days) + secondsOfDay / 86400;
}

std::string_view builtinNumberFormat(std::uint32_t id) {
    for (const auto& format : kBuiltinFormats)
        if (format.id == id)
            return format.code;
    return isBuiltinEastAsianDate(id) ? "m/d/yyyy" : "General";
}

bool isDateFormat(std::string_view code) {
    if (code.empty() || base::equalIgnoringAsciiCase(code, "General"))
        return false;
    return hasDateParts(tokenize(sectionsOf(code).front()));
}

std::string displayNumber(double value, std::string_view code, bool date1904) {
    const auto sections = sectionsOf(code);
    std::size_t index = 0;
    if (value < 0 && sections.size() >= 2)
        index = 1;
    else if (value == 0 && sections.size() >= 3)
        index = 2;
    const std::string_view section = sections[index];
    if (section.empty() || base::equalIgnoringAsciiCase(section, "General") || section == "@")
        return formatGeneral(value);
    const auto tokens = tokenize(section);
    if (hasDateParts(tokens)) {
        const double serial = date1904 ? value + 1462 : value;
        if (serial < 0)
            return formatGeneral(value);
        return formatDate(serial, tokens);
    }
    bool hasPlaceholder = false;
    for (const Token& token : tokens)
        hasPlaceholder |= token.kind == Token::Part;
    if (!hasPlaceholder)
        return tokens.empty() ? formatGeneral(value) : tokens.front().text;
    // A section of its own for negatives shows them without the sign, as its literals say.
    const std::string text = formatNumberSection(value, tokens);
    return value < 0 && index == 0 ? "-" + text : text;
}

} // namespace office::workbook
