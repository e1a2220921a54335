/*
 * Flattens DrawingML text into the object model's string form, reading children through
 * resolvedChildren.
 */
#include "office/presentation/Text.h"

#include "office/presentation/AlternateContent.h"

#include <string_view>

namespace office {

std::string paragraphText(pugi::xml_node paragraph) {
    std::string text;
    for (pugi::xml_node item : resolvedChildren(paragraph)) {
        const std::string_view name = item.name();
        // Only runs, fields and breaks contribute; a:pPr, a:endParaRPr and any other children add
        // nothing.
        if (name == "a:r" || name == "a:fld")
            text += item.child("a:t").child_value();
        else if (name == "a:br")
            text += '\v';
    }
    return text;
}

std::string textOf(pugi::xml_node textBody) {
    std::string text;
    bool first = true;
    for (pugi::xml_node item : resolvedChildren(textBody)) {
        if (std::string_view(item.name()) != "a:p")
            continue;
        // The separator goes only between paragraphs: "A" and "B" give "A\rB", and a single empty
        // paragraph gives "".
        if (!first)
            text += '\r';
        first = false;
        text += paragraphText(item);
    }
    return text;
}

} // namespace office
