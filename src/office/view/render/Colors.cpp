/*
 * Resolves DrawingML colours against a theme. ColorScheme holds twelve slot colours, starting from
 * built-in defaults and overwritten by readTheme, plus map_, which redirects the four aliases tx1,
 * bg1, tx2 and bg2 as applyMap sets them. map_ stores slot indices rather than colours, so
 * readTheme and applyMap can run in either order. resolve picks a base colour by element kind,
 * then hands it to applyModifiers for the element's children. Unknown names, kinds and unparsable
 * values fall back to black, except sysClr names on the light list, which give white.
 */
#include "office/view/render/Colors.h"

#include "office/view/render/ColorModel.h"
#include "office/view/render/Xml.h"

#include <QString>

#include <algorithm>
#include <string>

namespace office::render {
namespace {

// The order matches the Slot enum, so an index here is the slot number slotOf returns.
constexpr std::string_view kSlotNames[] = {"dk1",     "lt1",     "dk2",     "lt2",
                                           "accent1", "accent2", "accent3", "accent4",
                                           "accent5", "accent6", "hlink",   "folHlink"};

// The usual aliases: what bg1, tx1, bg2 and tx2 point to unless a colour map says otherwise.
struct Alias {
    std::string_view name;
    std::string_view slot;
};
constexpr Alias kAliases[] = {{"tx1", "dk1"}, {"bg1", "lt1"}, {"tx2", "dk2"}, {"bg2", "lt2"}};

bool isAlias(std::string_view name) {
    return std::any_of(std::begin(kAliases), std::end(kAliases),
                       [&](const Alias& alias) { return alias.name == name; });
}

// The value is parsed as "#" plus the attribute text; anything QColor rejects becomes black.
QColor fromHex(std::string_view hex) {
    const QColor color = QColor::fromString(QString::fromLatin1("#") +
                                            QString::fromLatin1(hex.data(), qsizetype(hex.size())));
    return color.isValid() ? color : QColor(Qt::black);
}

QColor presetColor(std::string_view name) {
    // The preset names are the SVG ones, with "dk", "lt" and "med" abbreviated.
    std::string svg(name);
    for (auto [shortForm, longForm] :
         {std::pair<const char*, const char*>{"dk", "dark"}, {"lt", "light"}, {"med", "medium"}}) {
        if (svg.starts_with(shortForm)) {
            svg = longForm + svg.substr(std::string_view(shortForm).size());
            break;
        }
    }
    const QColor color = QColor::fromString(QString::fromStdString(svg));
    return color.isValid() ? color : QColor(Qt::black);
}

QColor systemColor(pugi::xml_node element) {
    // A recorded lastClr takes precedence over the system colour name.
    if (const pugi::xml_attribute last = element.attribute("lastClr"))
        return fromHex(last.value());
    const std::string_view name = element.attribute("val").value();
    const bool light = name == "window" || name == "btnHighlight" || name == "highlightText" ||
                       name == "menu" || name == "infoBk" || name == "3dLight";
    return light ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

ColorScheme::ColorScheme() {
    constexpr std::string_view kOffice[] = {"000000", "FFFFFF", "1F497D", "EEECE1",
                                            "4F81BD", "C0504D", "9BBB59", "8064A2",
                                            "4BACC6", "F79646", "0000FF", "800080"};
    for (int i = 0; i < SlotCount; ++i) {
        colors_[i] = fromHex(kOffice[i]);
        // The identity map means that, before applyMap, each alias reads the slot of its default
        // target.
        map_[i] = i;
    }
}

// An alias resolves to its default slot, for example "bg2" to lt2, slot 3. That is the map_ entry
// scheme() then redirects.
std::optional<int> ColorScheme::slotOf(std::string_view name) {
    for (int i = 0; i < SlotCount; ++i) {
        if (kSlotNames[i] == name)
            return i;
    }
    for (const Alias& alias : kAliases) {
        if (alias.name == name)
            return slotOf(alias.slot);
    }
    return std::nullopt;
}

void ColorScheme::readTheme(pugi::xml_node theme) {
    const pugi::xml_node scheme = child(theme, "themeElements", "clrScheme");
    for (pugi::xml_node entry : scheme.children()) {
        // Only children named like a slot and holding a colour element overwrite that slot; any
        // other child is ignored.
        const std::optional<int> slot = slotOf(localName(entry));
        if (!slot)
            continue;
        if (const std::optional<QColor> color = colorIn(entry))
            colors_[*slot] = *color;
    }
}

// For example, bg1="dk1" gives from = slotOf("bg1") = 1 (Lt1) and to = 0, so map_[1] = 0 and
// scheme("bg1") then returns dk1. Attributes with unknown names or values are skipped.
void ColorScheme::applyMap(pugi::xml_node colorMap) {
    for (pugi::xml_attribute attribute : colorMap.attributes()) {
        const std::optional<int> from = slotOf(attribute.name());
        const std::optional<int> to = slotOf(attribute.value());
        if (!from || !to)
            continue;
        // bg1/tx1/bg2/tx2 are the names a map redirects; accents map to themselves.
        if (isAlias(attribute.name()))
            map_[*from] = *to;
    }
}

// Only alias names pass through map_; "lt1" always reads slot 1 directly, even after bg1 has been
// remapped.
QColor ColorScheme::scheme(std::string_view name) const {
    const std::optional<int> slot = slotOf(name);
    if (!slot)
        return Qt::black;
    return colors_[isAlias(name) ? map_[*slot] : *slot];
}

// An unknown element kind keeps the black base, but its modifiers are still applied. phClr takes
// `placeholder` instead of a scheme colour.
QColor ColorScheme::resolve(pugi::xml_node element, const QColor& placeholder) const {
    const std::string_view kind = localName(element);
    QColor base(Qt::black);
    if (kind == "srgbClr") {
        base = fromHex(element.attribute("val").value());
    } else if (kind == "schemeClr") {
        const std::string_view name = element.attribute("val").value();
        base = name == "phClr" ? placeholder : scheme(name);
    } else if (kind == "sysClr") {
        base = systemColor(element);
    } else if (kind == "prstClr") {
        base = presetColor(element.attribute("val").value());
    } else if (kind == "hslClr") {
        base = fromHsl(degrees(element, "hue").value_or(0), fraction(element, "sat").value_or(0),
                       fraction(element, "lum").value_or(0));
    } else if (kind == "scrgbClr") {
        base = fromLinear(fraction(element, "r").value_or(0), fraction(element, "g").value_or(0),
                          fraction(element, "b").value_or(0));
    }
    return applyModifiers(base, element);
}

std::optional<QColor> ColorScheme::colorIn(pugi::xml_node parent, const QColor& placeholder) const {
    // Only the first colour child counts; any later colour children are ignored.
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (isColorElement(node))
            return resolve(node, placeholder);
    }
    return std::nullopt;
}

bool isColorElement(pugi::xml_node node) {
    const std::string_view name = localName(node);
    return name == "srgbClr" || name == "schemeClr" || name == "sysClr" || name == "prstClr" ||
           name == "hslClr" || name == "scrgbClr";
}

} // namespace office::render
