#include "office/view/render/Theme.h"

#include "office/view/render/Xml.h"

namespace office::render {
namespace {

pugi::xml_node nthElement(pugi::xml_node list, int index) {
    if (index < 1)
        return {};
    int at = 0;
    for (pugi::xml_node node = list.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && ++at == index)
            return node;
    }
    return {};
}

} // namespace

Theme::Theme(pugi::xml_node theme) {
    const pugi::xml_node elements = child(theme, "themeElements");
    fontScheme_ = child(elements, "fontScheme");
    formatScheme_ = child(elements, "fmtScheme");
}

QString Theme::typeface(std::string_view written) const {
    if (written.size() < 6 || written[0] != '+' || written[3] != '-')
        return QString::fromUtf8(written.data(), qsizetype(written.size()));
    const pugi::xml_node fonts =
        child(fontScheme_, written.substr(1, 2) == "mj" ? "majorFont" : "minorFont");
    const std::string_view script = written.substr(4);
    const char* element = script == "ea" ? "ea" : (script == "cs" ? "cs" : "latin");
    QString face = QString::fromUtf8(child(fonts, element).attribute("typeface").value());
    if (face.isEmpty() && script != "lt")
        face = QString::fromUtf8(child(fonts, "latin").attribute("typeface").value());
    return face;
}

QString Theme::font(std::string_view idx) const {
    if (idx == "none")
        return {};
    return typeface(idx == "major" ? "+mj-lt" : "+mn-lt");
}

pugi::xml_node Theme::fillStyle(int index) const {
    if (index >= 1001)
        return nthElement(child(formatScheme_, "bgFillStyleLst"), index - 1000);
    return nthElement(child(formatScheme_, "fillStyleLst"), index);
}

pugi::xml_node Theme::lineStyle(int index) const {
    return nthElement(child(formatScheme_, "lnStyleLst"), index);
}

pugi::xml_node Theme::effectStyle(int index) const {
    return child(nthElement(child(formatScheme_, "effectStyleLst"), index), "effectLst");
}

} // namespace office::render
