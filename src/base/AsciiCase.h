#pragma once

// Comparing identifiers that are ASCII by definition (ProgIDs, class and property names, file
// extensions) without regard to case. Only A to Z fold: such names never hold other letters,
// and folding by the locale would make the same name match differently on different machines.

#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>

namespace base {

template <class Char>
concept AsciiCodeUnit = std::same_as<Char, char> || std::same_as<Char, char16_t>;

template <AsciiCodeUnit Char>
constexpr Char lowerAscii(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

template <AsciiCodeUnit Char>
std::basic_string<Char> lowerAsciiText(std::basic_string_view<Char> text) {
    std::basic_string<Char> lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](Char c) { return lowerAscii(c); });
    return lower;
}

inline std::string lowerAscii(std::string_view text) {
    return lowerAsciiText(text);
}

inline std::u16string lowerAscii(std::u16string_view text) {
    return lowerAsciiText(text);
}

template <AsciiCodeUnit Char>
constexpr bool equalIgnoringAsciiCaseText(std::basic_string_view<Char> a,
                                          std::basic_string_view<Char> b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return equalIgnoringAsciiCaseText(a, b);
}

constexpr bool equalIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return equalIgnoringAsciiCaseText(a, b);
}

constexpr bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

constexpr bool startsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           equalIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

} // namespace base
