#pragma once

// A shape's outline as painter paths: its preset or custom geometry evaluated for its box, in
// the box's own coordinates (points, origin at the top-left corner), with the text rectangle.

#include "office/geometry/Outline.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <pugixml.hpp>

#include <vector>

namespace office::render {

struct ShapePath {
    QPainterPath path;
    geometry::FillMode fill = geometry::FillMode::Norm;
    bool stroke = true;
};

struct ShapeOutline {
    std::vector<ShapePath> paths;
    QRectF textRect;
};

// The outline that the a:prstGeom or a:custGeom among the children of `spPr` describes for a
// box of `size` points; a rectangle when there is neither or when it cannot be evaluated.
ShapeOutline outlineOf(pugi::xml_node spPr, const QSizeF& size);

// The plain rectangle outline of a box.
ShapeOutline rectangleOutline(const QSizeF& size);

} // namespace office::render
