#pragma once

// Charts drawn from the values cached in their chart part: column, bar, line, area, pie,
// doughnut, scatter and radar plots, simply, with their axes, gridlines, title and legend.

#include <QRectF>

class QPainter;

namespace office {
class Part;
}

namespace office::render {

struct RenderContext;

// Draws the chart of a chart part into `box`; false when the part holds no plot this renderer
// can draw, so that the caller shows a stand-in instead.
bool drawChart(QPainter& painter, Part& chartPart, const QRectF& box, RenderContext& context);

} // namespace office::render
