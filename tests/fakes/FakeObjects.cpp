/*
 * Formats arguments for the fake server's call log and resolves collection indexes, by 1-based
 * position or by name. When nothing matches, it throws EOleException with the member name in the
 * message.
 */
#include "FakeObjects.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

#include <sstream>

namespace fakes::detail {

std::string quoted(std::u16string_view text) {
    return '"' + automation::toAnsi(text) + '"';
}

std::string describe(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string describe(const automation::OleVariant& value) {
    using Type = automation::OleVariant::Type;
    switch (value.type()) {
    case Type::Integer:
        return std::to_string(value.toInt());
    case Type::Double:
        // Doubles go through the float overload, so they log in the same form as floats, with the
        // stream's default six significant digits: 1234567.0 logs as "1.23457e+06".
        return describe(static_cast<float>(value.toDouble()));
    case Type::Bool:
        return value.toBool() ? "true" : "false";
    case Type::WideString:
        return quoted(value.toWideString());
    case Type::Missing:
        return "<missing>";
    default:
        return '<' + value.typeName() + '>';
    }
}

// A string index returns the first item with that exact name. An integer or double is read with
// toInt. With count 3, index 2 gives 1, while 4 throws "Slides.Item: 4 is not in the valid range
// of 1 to 3". With count 0, every number throws.
std::size_t pickPosition(std::size_t count,
                         const std::function<std::u16string_view(std::size_t)>& nameAt,
                         const automation::OleVariant& index, std::string_view member) {
    const std::string where(member);
    if (index.isString()) {
        const std::u16string name = index.toWideString();
        for (std::size_t i = 0; i < count; ++i)
            if (nameAt(i) == name)
                return i;
        throw automation::EOleException(where + ": the item " + quoted(name) + " was not found");
    }
    using Type = automation::OleVariant::Type;
    if (index.type() != Type::Integer && index.type() != Type::Double)
        throw automation::EOleException(where + ": type mismatch (" + index.typeName() + ")");
    const int32_t position = index.toInt();
    if (position < 1 || static_cast<std::size_t>(position) > count)
        throw automation::EOleException(where + ": " + std::to_string(position) +
                                        " is not in the valid range of 1 to " +
                                        std::to_string(count));
    return static_cast<std::size_t>(position - 1);
}

} // namespace fakes::detail
