#pragma once

// A theme's fonts and formatting styles: what "+mn-lt" names, and the fills, lines and
// background fills that style references (p:style, p:bgRef) pick by index.

#include <QString>

#include <pugixml.hpp>

#include <string_view>

namespace office::render {

class Theme {
public:
    Theme() = default;
    // `theme` is the a:theme element; a null node gives an empty theme.
    explicit Theme(pugi::xml_node theme);

    // The typeface a text property names: theme references ("+mj-lt", "+mn-ea" ...) resolved
    // to the theme's fonts; other names as written.
    QString typeface(std::string_view written) const;
    // The minor ("body") or major ("heading") latin font, for idx="minor" and idx="major".
    QString font(std::string_view idx) const;

    // The fill a fillRef or bgRef index chooses: 1, 2, 3 from the fill styles, 1001 and up from
    // the background fill styles; null for 0 and out-of-range indexes.
    pugi::xml_node fillStyle(int index) const;
    // The a:ln of a lnRef index (1-based); null for 0 and out-of-range indexes.
    pugi::xml_node lineStyle(int index) const;
    // The a:effectLst of an effectRef index (1-based); null for 0 and out-of-range indexes.
    pugi::xml_node effectStyle(int index) const;

private:
    pugi::xml_node fontScheme_;
    pugi::xml_node formatScheme_;
};

} // namespace office::render
