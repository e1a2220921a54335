#pragma once

// The axes of charts: scales chosen the way the office suite chooses them (room above the
// largest value, round steps as dense as the labels allow), gridlines, tick labels and axis
// lines, and the plot area they leave inside.

#include "office/view/render/ChartDrawing.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace office::render {

struct Scale {
    double min = 0;
    double max = 1;
    double step = 0.2;
    // Where `value` falls between `from` (at the minimum) and `to` (at the maximum).
    double map(double value, double from, double to) const {
        return from + (value - min) / (max - min) * (to - from);
    }
    std::vector<double> ticks() const;
};

struct ValueRange {
    double low = 0;
    double high = 0;
    bool percent = false; // percent-stacked: exactly 0 to 100, labelled with "%"
    std::string format;   // the number format of the values' labels; empty for round steps
};

// A scale for `range` on an axis `length` points long whose labels need `labelExtent` points
// each; the axis' own minimum and maximum win where written.
Scale scaleFor(const ValueRange& range, const ChartAxis& axis, double length, double labelExtent);

QString tickLabel(double value, const Scale& scale, const ValueRange& range);

void drawSegment(QPainter& painter, QPointF from, QPointF to, const QColor& color);

inline const QColor kGridColor(179, 179, 179);
inline const QColor kAxisColor(134, 134, 134);

struct AxesRequest {
    ValueRange values;
    std::vector<QString> categories;
    std::optional<ValueRange> xValues; // scatter charts: values along the bottom
    bool horizontal = false;           // bar charts: values run left to right
};

struct PlotFrame {
    QRectF plot;
    Scale values;
    Scale xValues;
};

// Lays out and draws the axes in `area`; returns the plot area inside them and their scales.
PlotFrame drawAxes(QPainter& painter, const ChartModel& model, const AxesRequest& request,
                   const QRectF& area, const ChartText& text);

} // namespace office::render
