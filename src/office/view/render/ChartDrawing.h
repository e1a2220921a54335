#pragma once

// What the parts of a chart drawing share: its text, the colours of its series and data points,
// and the drawing of one plot into its area.

#include "office/view/render/ChartData.h"
#include "office/view/render/Fills.h"
#include "office/view/render/Lines.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace office::render {

struct RenderContext;

struct ChartText {
    double size = 10; // points
    QColor color = QColor(64, 64, 64);
    QString family;
};

QSizeF measureLabel(const QString& text, const ChartText& style);
// Draws `text` aligned by `flags` (Qt::Alignment) in `rect`.
void drawLabel(QPainter& painter, const QRectF& rect, int flags, const QString& text,
               const ChartText& style);

// The fill and outline of a series, or of one of its data points (`point` >= 0, for pies and
// charts that vary colours by point): c:dPt over c:ser over the default palette.
struct SeriesLook {
    Fill fill;
    Line line;
};
SeriesLook seriesLook(const ChartPlot& plot, const ChartSeries& series, int point,
                      const RenderContext& context);

// The default colour of the n-th series or data point in a chart style: the accents in turn
// (darker and lighter past six), shades of one accent, or greys, as the style's column says.
QColor paletteColor(int n, int style, const RenderContext& context);

// Draws one plot into its plot area (axes and labels included for the kinds that have them).
void drawPlot(QPainter& painter, const ChartModel& model, const ChartPlot& plot, const QRectF& area,
              const ChartText& text, RenderContext& context);

} // namespace office::render
