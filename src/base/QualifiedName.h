#pragma once

// The parts of an XML qualified name ("p:sp"). Writers choose prefixes freely, so readers match
// elements and attributes on the local part.

#include <string_view>

namespace base {

// The name without its prefix: "sp" for "p:sp", the whole name when it has none.
constexpr std::string_view localPart(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

// The prefix of a qualified name: "p" for "p:sp", empty when there is none.
constexpr std::string_view prefixOf(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view{} : qualifiedName.substr(0, colon);
}

} // namespace base
