#include "office/view/render/Xml.h"

#include "office/presentation/Transform.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace office::render {

std::optional<double> number(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    const char* text = attribute.value();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> points(pugi::xml_node node, const char* name) {
    const std::optional<double> emu = number(node, name);
    return emu ? std::optional<double>(*emu / kEmuPerPoint) : std::nullopt;
}

std::optional<double> fraction(pugi::xml_node node, const char* name) {
    const std::optional<double> value = number(node, name);
    if (!value)
        return std::nullopt;
    if (std::strchr(node.attribute(name).value(), '%'))
        return *value / 100.0;
    return *value / 100000.0;
}

std::optional<double> degrees(pugi::xml_node node, const char* name) {
    const std::optional<double> value = number(node, name);
    return value ? std::optional<double>(*value / 60000.0) : std::nullopt;
}

} // namespace office::render
