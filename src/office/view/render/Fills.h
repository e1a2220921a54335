#pragma once

// Fills of shapes, backgrounds, lines and text: none, solid, gradient, pattern and picture, read
// from DrawingML and painted into a path.

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace office {
class Part;
}

namespace office::render {

class ColorScheme;
struct RenderContext;

struct GradientStop {
    double position = 0; // 0 to 1
    QColor color;
};

struct Fill {
    enum class Kind { None, Solid, Gradient, Pattern, Picture, Group };
    Kind kind = Kind::None;
    QColor color;      // solid; the foreground of a pattern
    QColor background; // of a pattern
    std::string pattern;
    std::vector<GradientStop> stops;
    double angle = 0; // of a linear gradient, degrees clockwise from +x
    bool scaled = false;
    std::string path; // "circle", "rect" or "shape" for path gradients; empty when linear
    QRectF focus{0.5, 0.5, 0, 0}; // fillToRect of a path gradient, as fractions of the box
    pugi::xml_node blipFill;      // of a picture fill
    Part* part = nullptr;         // whose relationships a picture fill names

    static Fill solid(const QColor& color) {
        Fill fill;
        fill.kind = Kind::Solid;
        fill.color = color;
        return fill;
    }

    bool isVisible() const { return kind != Kind::None; }
    // One colour that stands for the fill where only a colour can be used (text, markers).
    QColor representativeColor() const;
};

// True for noFill, solidFill, gradFill, pattFill, blipFill and grpFill.
bool isFillElement(pugi::xml_node node);

// The fill element among the children of `properties` (spPr, bgPr, tcPr, rPr ...); nothing when
// none is written. `placeholder` is what phClr means; `part` resolves picture fills.
std::optional<Fill> readFill(pugi::xml_node properties, const ColorScheme& colors,
                             const QColor& placeholder = Qt::black, Part* part = nullptr);

// One fill element.
Fill readFillElement(pugi::xml_node element, const ColorScheme& colors,
                     const QColor& placeholder = Qt::black, Part* part = nullptr);

// A brush for solid, gradient and pattern fills laid over `box`; picture fills give their
// representative colour.
QBrush brushOf(const Fill& fill, const QRectF& box);

// Paints `path` with the fill; `box` is the shape's box that gradients and pictures stretch over.
void paintFill(QPainter& painter, const QPainterPath& path, const Fill& fill, const QRectF& box,
               RenderContext& context);

} // namespace office::render
