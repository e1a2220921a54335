/*
 * Turns the import commands' option text into a layout kind or a grid count, raising UsageError
 * for anything else.
 */
#include "LayoutOptions.h"

#include "CliCommand.h"

#include <charconv>

namespace cli {
namespace {

constexpr int kMaxGrid = 10;

} // namespace

TLayoutKind layoutNamed(const std::map<std::string, TLayoutKind>& layouts, const std::string& name,
                        const std::string& choices) {
    const auto found = layouts.find(name);
    if (found == layouts.end())
        throw UsageError("--layout takes " + choices + ", not \"" + name + "\"");
    return found->second;
}

int gridCount(const std::string& option, const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text: "3" passes, while "", "3x", "+3", "0" and "11" fail.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxGrid)
        throw UsageError(option + " takes a whole number from 1 to " + std::to_string(kMaxGrid) +
                         ", not \"" + text + "\"");
    return value;
}

} // namespace cli
