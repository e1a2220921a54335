#pragma once

// DrawingML colours: the theme's colour scheme seen through a colour map, the colour elements
// (srgbClr, schemeClr, sysClr, prstClr, hslClr, scrgbClr) and their modifiers (lumMod, tint,
// alpha ...).

#include <QColor>

#include <pugixml.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace office::render {

class ColorScheme {
public:
    // The colours of the office suite's default theme, mapped the usual way.
    ColorScheme();

    // Reads the a:clrScheme of a theme (a:theme element); colours it lacks keep their defaults.
    void readTheme(pugi::xml_node theme);
    // Applies a colour map (p:clrMap or a:overrideClrMapping): bg1="lt1" tx1="dk1" ...
    void applyMap(pugi::xml_node colorMap);

    // A scheme colour by the name a shape uses ("tx1", "accent2", "dk1"); black when unknown.
    QColor scheme(std::string_view name) const;

    // The colour a colour element stands for, modifiers applied; `placeholder` is what phClr
    // means where a style reference supplies it.
    QColor resolve(pugi::xml_node colorElement, const QColor& placeholder = Qt::black) const;

    // The colour of the first colour element among the children of `parent`.
    std::optional<QColor> colorIn(pugi::xml_node parent,
                                  const QColor& placeholder = Qt::black) const;

private:
    enum Slot { Dk1, Lt1, Dk2, Lt2, Accent1, Hlink = Accent1 + 6, FolHlink, SlotCount };
    static std::optional<int> slotOf(std::string_view name);

    std::array<QColor, SlotCount> colors_;
    // Where each name that shapes use points: indexed by slot of the name as written, so that
    // bg1/tx1/bg2/tx2 occupy the slots of lt1/dk1/lt2/dk2 before mapping.
    std::array<int, SlotCount> map_;
};

bool isColorElement(pugi::xml_node node);

} // namespace office::render
