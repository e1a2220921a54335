#pragma once

// Outlines: a:ln with its fill, width, dash, cap, join and line ends (arrow heads), merged over
// the line a style reference gives, and stroked along a path.

#include "office/view/render/Fills.h"

#include <QPainterPath>
#include <QVector>

#include <pugixml.hpp>

#include <string>

class QPainter;

namespace office::render {

class ColorScheme;

struct LineEnd {
    std::string type = "none"; // triangle, stealth, diamond, oval, arrow
    int width = 1;             // 0 small, 1 medium, 2 large
    int length = 1;
    bool isVisible() const { return type != "none" && !type.empty(); }
};

struct Line {
    Fill fill;             // None: no line
    double width = 0.75;   // points; 0 draws the thinnest line the device can show
    QVector<qreal> dashes; // in line widths; empty for solid
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    LineEnd head;
    LineEnd tail;

    bool isVisible() const { return fill.isVisible(); }
};

// `base` with what `ln` writes laid over it; a null `ln` leaves it as it is.
Line readLine(pugi::xml_node ln, const Line& base, const ColorScheme& colors,
              const QColor& placeholder = Qt::black);

// The pen a line draws with over `box` (for gradient lines).
QPen penOf(const Line& line, const QRectF& box);

// Strokes `path` and draws its line ends: the head at the start of its first subpath, the tail
// at the end of its last, when that subpath is open.
void strokePath(QPainter& painter, const QPainterPath& path, const Line& line, const QRectF& box);

} // namespace office::render
