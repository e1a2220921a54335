#pragma once

// A name or value as error texts show it: in double quotes, so that blanks at its ends and an
// empty name stay visible.

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

inline std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

// Only for a path itself: text converts to a path as well as to a string view.
template <std::same_as<std::filesystem::path> Path>
std::string quoted(const Path& path) {
    return quoted(std::string_view(path.string()));
}

} // namespace base
