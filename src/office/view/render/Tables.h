#pragma once

// Tables (a:tbl): the grid's columns and rows, rows grown to fit their text, merged cells, cell
// fills and borders from the table style and the cells' own properties, and the cells' text.

#include <QRectF>

#include <pugixml.hpp>

class QPainter;

namespace office {
class Part;
}

namespace office::render {

struct RenderContext;

// Draws the table with its top-left corner at that of `box` (points).
void drawTable(QPainter& painter, pugi::xml_node table, const QRectF& box, RenderContext& context,
               Part* part);

} // namespace office::render
