// The plots of a chart: bars, columns, lines and areas over a category axis, pies and
// doughnuts, scatter plots over two value axes, and radar plots.

#include "office/view/render/ChartAxes.h"
#include "office/view/render/ChartDrawing.h"
#include "office/view/render/NumberFormat.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace office::render {
namespace {

using Kind = ChartPlot::Kind;

// The number of categories is the longest value or category list of any series, so a shorter
// series just has gaps at its end; a plot without series has none.
std::size_t categoryCount(const ChartPlot& plot) {
    std::size_t count = 0;
    for (const ChartSeries& series : plot.series)
        count = std::max({count, series.values.size(), series.categories.size()});
    return count;
}

// The names come from the first series that has any, padded with empty strings where it has fewer
// than `count`; only if no series names its categories are they numbered from 1. For example, with
// count 3 and a second series holding {"A", "B"}, the labels are {"A", "B", ""}.
std::vector<QString> categoryLabels(const ChartPlot& plot, std::size_t count) {
    std::vector<QString> labels(count);
    for (const ChartSeries& series : plot.series) {
        if (series.categories.empty())
            continue;
        for (std::size_t i = 0; i < count && i < series.categories.size(); ++i)
            labels[i] = series.categories[i];
        return labels;
    }
    for (std::size_t i = 0; i < count; ++i)
        labels[i] = QString::number(i + 1);
    return labels;
}

// A missing value, or one past the end of the series, reads as 0, so stacks and radar shapes treat
// gaps as zero.
double valueAt(const ChartSeries& series, std::size_t i) {
    return i < series.values.size() ? series.values[i].value_or(0) : 0;
}

// The values as drawn: stacked plots add up, percent-stacked ones share out 100.
struct Stacks {
    std::vector<std::vector<double>> low; // by series, by category
    std::vector<std::vector<double>> high;
    // Both bounds start at 0, so the range they give the axis always takes in zero, even when
    // every value is positive.
    double min = 0;
    double max = 0;
};

// For example, with a percent-stacked plot whose two series hold 3 and -1 in one category, the
// total is 4 and the values become 75 and -25. The first series then spans 0 to 75 on the positive
// stack and the second 0 to -25 on the negative one, giving min -25 and max 75. Unstacked plots
// simply run each value from 0.
Stacks stackValues(const ChartPlot& plot, std::size_t count) {
    Stacks stacks;
    // Positive and negative values stack separately from zero, so a negative value hangs below the
    // axis instead of eating into the positive stack.
    std::vector<double> positive(count, 0), negative(count, 0), totals(count, 0);
    for (const ChartSeries& series : plot.series)
        for (std::size_t i = 0; i < count; ++i)
            totals[i] += std::abs(valueAt(series, i));
    for (const ChartSeries& series : plot.series) {
        std::vector<double> low(count), high(count);
        for (std::size_t i = 0; i < count; ++i) {
            double value = valueAt(series, i);
            if (plot.isPercent())
                value = totals[i] > 0 ? value / totals[i] * 100 : 0;
            if (!plot.isStacked()) {
                low[i] = 0;
                high[i] = value;
            } else {
                // `base` is a reference, so adding to it raises the running top of that sign's
                // stack for the next series.
                double& base = value >= 0 ? positive[i] : negative[i];
                low[i] = base;
                base += value;
                high[i] = base;
            }
            stacks.min = std::min({stacks.min, low[i], high[i]});
            stacks.max = std::max({stacks.max, low[i], high[i]});
        }
        stacks.low.push_back(std::move(low));
        stacks.high.push_back(std::move(high));
    }
    return stacks;
}

void drawMarker(QPainter& painter, QPointF at, const SeriesLook& look, RenderContext& context) {
    // The marker is a 5 by 5 square centred on the point.
    const QRectF square(at - QPointF(2.5, 2.5), QSizeF(5, 5));
    QPainterPath path;
    path.addRect(square);
    // A visible outline lends its colour, so the markers match the line they sit on.
    Fill fill = look.line.isVisible() ? look.line.fill : look.fill;
    paintFill(painter, path, fill, square, context);
}

// A data label, drawn after the plot so that no bar or line covers it.
struct PointLabel {
    QRectF rect;
    int flags = Qt::AlignCenter;
    QString text;
};

QString valueLabel(const ChartSeries& series, double value) {
    return formatNumber(value, series.labels.format.empty() ? series.format : series.labels.format);
}

// A label of `size` just outside `point` in the direction `side` (an alignment flag).
PointLabel labelBeside(QPointF point, Qt::Alignment side, const QString& text, double size) {
    // For example, with a text size of 10 the box is 200 wide and 14 high, and left or right
    // labels stand 3 off the point. The box is wide so that long numbers are not cut short.
    const double width = size * 20, height = size * 1.4;
    switch (side) {
    case Qt::AlignTop:
        return {QRectF(point.x() - width / 2, point.y() - height, width, height),
                int(Qt::AlignHCenter | Qt::AlignBottom), text};
    case Qt::AlignBottom:
        return {QRectF(point.x() - width / 2, point.y(), width, height),
                int(Qt::AlignHCenter | Qt::AlignTop), text};
    case Qt::AlignLeft:
        return {QRectF(point.x() - width - size * 0.3, point.y() - height / 2, width, height),
                int(Qt::AlignRight | Qt::AlignVCenter), text};
    default:
        return {QRectF(point.x() + size * 0.3, point.y() - height / 2, width, height),
                int(Qt::AlignLeft | Qt::AlignVCenter), text};
    }
}

void drawLabels(QPainter& painter, const std::vector<PointLabel>& labels, const ChartText& text) {
    for (const PointLabel& label : labels)
        drawLabel(painter, label.rect, label.flags, label.text, text);
}

// The label of a bar: inside the middle of a stacked segment, else beyond its end.
PointLabel barLabel(const QRectF& bar, bool horizontal, bool stacked, double value,
                    const QString& text, double size) {
    if (stacked)
        return {bar.adjusted(-size * 10, 0, size * 10, 0), Qt::AlignCenter, text};
    if (horizontal)
        return value >= 0 ? labelBeside({bar.right(), bar.center().y()}, Qt::AlignRight, text, size)
                          : labelBeside({bar.left(), bar.center().y()}, Qt::AlignLeft, text, size);
    return value >= 0 ? labelBeside({bar.center().x(), bar.top()}, Qt::AlignTop, text, size)
                      : labelBeside({bar.center().x(), bar.bottom()}, Qt::AlignBottom, text, size);
}

void drawBars(QPainter& painter, const ChartPlot& plot, const Stacks& stacks, const Scale& scale,
              const QRectF& area, std::size_t count, const ChartText& text,
              RenderContext& context) {
    std::vector<PointLabel> labels;
    const bool horizontal = plot.kind == Kind::Bar;
    const double length = horizontal ? area.height() : area.width();
    // Each category gets an equal band along the category axis; a count of 0 is taken as 1 so the
    // division stays defined.
    const double band = length / double(std::max<std::size_t>(count, 1));
    // The gap between groups is measured in bar widths.
    const double n = plot.isStacked() ? 1 : double(std::max<std::size_t>(plot.series.size(), 1));
    const double overlap = plot.isStacked() ? 1 : plot.overlap;
    // A band holds n bar widths, less the overlapped parts, plus the gap. For example, with a band
    // of 100, two series, no overlap and a gap of 1.5, width is 100 / 3.5 ≈ 28.6 and the group is
    // ≈ 57.1. That leaves ≈ 21.4 on each side.
    const double width = band / (n - overlap * (n - 1) + plot.gapWidth);
    const double group = width * (n - overlap * (n - 1));
    for (std::size_t s = 0; s < plot.series.size(); ++s) {
        const ChartSeries& series = plot.series[s];
        // Each series moves along by width × (1 − overlap), so a negative overlap spreads the bars
        // apart and an overlap of 1 lays them over one another.
        const double offset = plot.isStacked() ? 0 : double(s) * width * (1 - overlap);
        for (std::size_t i = 0; i < count; ++i) {
            // A missing value draws no bar, though the stacks counted it as zero.
            if (i >= series.values.size() || !series.values[i])
                continue;
            // The group is centred in its category's band.
            const double start = double(i) * band + (band - group) / 2 + offset;
            QRectF bar;
            if (horizontal) {
                const double a = scale.map(stacks.low[s][i], area.left(), area.right());
                const double b = scale.map(stacks.high[s][i], area.left(), area.right());
                // Categories of horizontal bars run up from the bottom of the area, so `start` is
                // measured from area.bottom().
                bar = QRectF(QPointF(a, area.bottom() - start - width),
                             QPointF(b, area.bottom() - start));
            } else {
                const double a = scale.map(stacks.low[s][i], area.bottom(), area.top());
                const double b = scale.map(stacks.high[s][i], area.bottom(), area.top());
                bar = QRectF(QPointF(area.left() + start, b),
                             QPointF(area.left() + start + width, a));
            }
            // A negative value maps its high end below its low end, so the rectangle is turned the
            // right way round.
            bar = bar.normalized();
            const SeriesLook look = seriesLook(
                plot, series, plot.varyColors && plot.series.size() == 1 ? int(i) : -1, context);
            QPainterPath path;
            path.addRect(bar);
            paintFill(painter, path, look.fill, bar, context);
            strokePath(painter, path, look.line, bar);
            if (series.labels.value)
                labels.push_back(barLabel(bar, horizontal, plot.isStacked(), *series.values[i],
                                          valueLabel(series, *series.values[i]), text.size));
        }
    }
    drawLabels(painter, labels, text);
}

void drawLinesOrAreas(QPainter& painter, const ChartPlot& plot, const Stacks& stacks,
                      const Scale& scale, const QRectF& area, std::size_t count,
                      const ChartText& text, RenderContext& context) {
    std::vector<PointLabel> labels;
    const bool areas = plot.kind == Kind::Area;
    const double band = area.width() / double(std::max<std::size_t>(count, 1));
    // Areas run from edge to edge, while lines sit in the middle of each band, as bars do. For
    // example, with a width of 300 and 4 categories, area points fall at 0, 100, 200 and 300, and
    // line points at 37.5, 112.5, 187.5 and 262.5; a single area point is centred.
    const auto xAt = [&](std::size_t i) {
        if (areas)
            return count > 1 ? area.left() + double(i) * area.width() / double(count - 1)
                             : area.center().x();
        return area.left() + (double(i) + 0.5) * band;
    };
    const auto yAt = [&](double v) { return scale.map(v, area.bottom(), area.top()); };
    // Areas that overlap stand the first series in front, as the office suites draw them.
    const bool firstInFront = areas && !plot.isStacked();
    const std::size_t seriesCount = plot.series.size();
    for (std::size_t drawn = 0; drawn < seriesCount; ++drawn) {
        // Drawing in reverse order paints series 0 last, so it ends up on top.
        const std::size_t s = firstInFront ? seriesCount - 1 - drawn : drawn;
        const ChartSeries& series = plot.series[s];
        const SeriesLook look = seriesLook(plot, series, -1, context);
        QPainterPath path;
        for (std::size_t i = 0; i < count; ++i) {
            const bool missing = i >= series.values.size() || !series.values[i];
            // Lines skip a missing point and join its neighbours. Areas keep it at its stacked
            // base, so the top edge stays in step with the low edge traced back below.
            if (missing && !areas)
                continue;
            // The top of each stack is used, so stacked lines sit on the running total.
            const QPointF point(xAt(i), yAt(stacks.high[s][i]));
            if (path.elementCount() == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
            if (!missing && series.labels.value)
                labels.push_back(labelBeside(point, Qt::AlignTop,
                                             valueLabel(series, *series.values[i]), text.size));
        }
        if (areas && count > 0) {
            // The outline returns right to left along the low edge. For unstacked areas that edge
            // is value zero.
            for (std::size_t i = count; i-- > 0;)
                path.lineTo(xAt(i), yAt(stacks.low[s][i]));
            path.closeSubpath();
            paintFill(painter, path, look.fill, area, context);
            strokePath(painter, path, look.line, area);
            continue;
        }
        strokePath(painter, path, look.line, area);
        if (series.markers) {
            // The markers go at each point the line passed through, so missing points get none.
            for (int e = 0; e < path.elementCount(); ++e)
                drawMarker(painter, path.elementAt(e), look, context);
        }
    }
    drawLabels(painter, labels, text);
}

// The number format of the value axis' labels: its own, else that of the data.
std::string valueFormat(const ChartModel& model, const ChartPlot& plot) {
    if (!model.valueAxis.format.empty() || plot.series.empty())
        return model.valueAxis.format;
    // With no axis format, the first series' format stands for all the data. The result is empty
    // when there is neither a format nor a series.
    return plot.series.front().format;
}

void drawCategoryPlot(QPainter& painter, const ChartModel& model, const ChartPlot& plot,
                      const QRectF& area, const ChartText& text, RenderContext& context) {
    // The stacks are worked out before the axes, so the value axis spans the stacked totals and
    // negative stacks.
    const std::size_t count = categoryCount(plot);
    const Stacks stacks = stackValues(plot, count);
    AxesRequest request;
    request.values = {stacks.min, stacks.max, plot.isPercent(), valueFormat(model, plot)};
    request.categories = categoryLabels(plot, count);
    request.horizontal = plot.kind == Kind::Bar;
    // The axes take their room from `area`, and the bars and lines are then drawn in the plot
    // rectangle the axes leave, on the value scale they chose.
    const PlotFrame frame = drawAxes(painter, model, request, area, text);
    if (frame.plot.width() <= 0 || frame.plot.height() <= 0)
        return;
    if (plot.kind == Kind::Column || plot.kind == Kind::Bar)
        drawBars(painter, plot, stacks, frame.values, frame.plot, count, text, context);
    else
        drawLinesOrAreas(painter, plot, stacks, frame.values, frame.plot, count, text, context);
}

// A slice's label in the middle of the slice's ring, at its middle angle.
PointLabel sliceLabel(const ChartSeries& series, double value, double share, const QRectF& outer,
                      double hole, double middleAngle, double size) {
    const QString text =
        series.labels.percent
            ? formatNumber(share, series.labels.format.empty() ? "0%" : series.labels.format)
            : valueLabel(series, value);
    // Labels sit halfway across a doughnut's ring, at (1 + hole) / 2 of the radius (0.75 for a
    // hole of 0.5), and at 0.65 of the radius on a pie.
    const double radius = outer.width() / 2 * (hole > 0 ? (1 + hole) / 2 : 0.65);
    const double radians = middleAngle * std::numbers::pi / 180;
    // The sine is negated because Qt's y grows downwards while the angle turns counter-clockwise.
    const QPointF at = outer.center() + QPointF(std::cos(radians), -std::sin(radians)) * radius;
    return {QRectF(at.x() - size * 10, at.y() - size, size * 20, size * 2), Qt::AlignCenter, text};
}

void drawPie(QPainter& painter, const ChartPlot& plot, const QRectF& area, const ChartText& text,
             RenderContext& context) {
    // Only the first series is drawn. Negative and missing values count as zero and get no slice,
    // and a total of zero draws nothing.
    if (plot.series.empty())
        return;
    const ChartSeries& series = plot.series.front();
    double total = 0;
    for (const auto& value : series.values)
        total += std::max(0.0, value.value_or(0));
    if (total <= 0)
        return;
    // The pie is a square of 90% of the area's shorter side, centred in it.
    const double side = std::min(area.width(), area.height()) * 0.9;
    const QRectF outer(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const double hole = plot.kind == Kind::Doughnut ? plot.holeSize : 0;
    const QRectF inner(outer.center() - QPointF(side * hole / 2, side * hole / 2),
                       QSizeF(side * hole, side * hole));
    // Slices run clockwise from twelve o'clock; Qt measures angles counter-clockwise from three.
    double start = 90 - plot.firstSliceAngle;
    std::vector<PointLabel> labels;
    for (std::size_t i = 0; i < series.values.size(); ++i) {
        const double value = std::max(0.0, series.values[i].value_or(0));
        if (value <= 0)
            continue;
        // A negative sweep turns clockwise in Qt. For example, with firstSliceAngle 0 and values 1
        // and 3, the first slice starts at 90° and sweeps −90° to three o'clock. The second then
        // sweeps −270° from 0°.
        const double sweep = -360 * value / total;
        QPainterPath slice;
        if (hole > 0) {
            // A ring segment runs along the outer arc, then back along the inner arc the other
            // way.
            slice.arcMoveTo(outer, start);
            slice.arcTo(outer, start, sweep);
            slice.arcTo(inner, start + sweep, -sweep);
        } else {
            slice.moveTo(outer.center());
            slice.arcTo(outer, start, sweep);
        }
        slice.closeSubpath();
        // The point index is the value's position, so a skipped zero still uses up its place in
        // the palette.
        const SeriesLook look = seriesLook(plot, series, int(i), context);
        paintFill(painter, slice, look.fill, outer, context);
        strokePath(painter, slice, look.line, outer);
        if (series.labels.value || series.labels.percent)
            labels.push_back(sliceLabel(series, value, value / total, outer, hole,
                                        start + sweep / 2, text.size));
        start += sweep;
    }
    drawLabels(painter, labels, text);
}

double xValueAt(const ChartSeries& series, std::size_t i) {
    // A missing x value falls back to the point's 1-based position.
    return i < series.xValues.size() && series.xValues[i] ? *series.xValues[i] : double(i + 1);
}

void drawScatter(QPainter& painter, const ChartModel& model, const ChartPlot& plot,
                 const QRectF& area, const ChartText& text, RenderContext& context) {
    ValueRange xs, ys;
    for (const ChartSeries& series : plot.series) {
        for (std::size_t i = 0; i < series.values.size(); ++i) {
            xs.low = std::min(xs.low, xValueAt(series, i));
            xs.high = std::max(xs.high, xValueAt(series, i));
            // A missing y value still widens the range as 0, though no point is drawn for it.
            ys.low = std::min(ys.low, series.values[i].value_or(0));
            ys.high = std::max(ys.high, series.values[i].value_or(0));
        }
    }
    AxesRequest request;
    request.values = ys;
    request.xValues = xs;
    const PlotFrame frame = drawAxes(painter, model, request, area, text);
    const QRectF& plotArea = frame.plot;
    if (plotArea.width() <= 0 || plotArea.height() <= 0)
        return;
    const bool markersOnly =
        std::string_view(child(plot.element, "scatterStyle").attribute("val").value()) == "marker";
    for (const ChartSeries& series : plot.series) {
        const SeriesLook look = seriesLook(plot, series, -1, context);
        QPainterPath path;
        for (std::size_t i = 0; i < series.values.size(); ++i) {
            if (!series.values[i])
                continue;
            const QPointF point(
                frame.xValues.map(xValueAt(series, i), plotArea.left(), plotArea.right()),
                frame.values.map(*series.values[i], plotArea.bottom(), plotArea.top()));
            if (path.elementCount() == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        if (!markersOnly)
            strokePath(painter, path, look.line, plotArea);
        // Markers are drawn at every point whatever the series' marker setting.
        for (int e = 0; e < path.elementCount(); ++e)
            drawMarker(painter, path.elementAt(e), look, context);
    }
}

void drawRadar(QPainter& painter, const ChartModel& model, const ChartPlot& plot,
               const QRectF& area, const ChartText& text, RenderContext& context) {
    const std::size_t count = categoryCount(plot);
    // Fewer than three categories cannot make a polygon, so nothing is drawn.
    if (count < 3)
        return;
    ValueRange range;
    for (const ChartSeries& series : plot.series)
        for (const auto& value : series.values)
            range.high = std::max(range.high, value.value_or(0));
    // The radius is 45% of the area's shorter side, with the value scale stretched along it.
    const double radius = std::min(area.width(), area.height()) * 0.45;
    const Scale scale = scaleFor(range, model.valueAxis, radius, text.size);
    const QPointF center = area.center();
    const auto pointAt = [&](std::size_t i, double value) {
        // The angle starts at −π/2, straight up, and y grows downwards, so categories go
        // clockwise. With 4 categories they fall at the top, right, bottom and left in turn.
        const double angle =
            2 * std::numbers::pi * double(i) / double(count) - std::numbers::pi / 2;
        // Clamping keeps values outside the scale on the web, at its centre or rim.
        const double r = scale.map(std::clamp(value, scale.min, scale.max), 0, radius);
        return center + QPointF(std::cos(angle), std::sin(angle)) * r;
    };
    // A spoke runs from the centre to each category at the scale's maximum.
    for (std::size_t i = 0; i < count; ++i)
        drawSegment(painter, center, pointAt(i, scale.max), kGridColor);
    // Each tick value gets a ring of straight segments joining neighbouring spokes, the last back
    // to the first.
    for (double value : scale.ticks()) {
        for (std::size_t i = 0; i < count; ++i)
            drawSegment(painter, pointAt(i, value), pointAt((i + 1) % count, value), kGridColor);
    }
    const bool filled =
        std::string_view(child(plot.element, "radarStyle").attribute("val").value()) == "filled";
    for (const ChartSeries& series : plot.series) {
        const SeriesLook look = seriesLook(plot, series, -1, context);
        // Missing values read as 0, so every series closes a polygon across all categories.
        QPainterPath path(pointAt(0, valueAt(series, 0)));
        for (std::size_t i = 1; i < count; ++i)
            path.lineTo(pointAt(i, valueAt(series, i)));
        path.closeSubpath();
        if (filled)
            paintFill(painter, path, look.line.isVisible() ? look.line.fill : look.fill, area,
                      context);
        strokePath(painter, path, look.line, area);
    }
}

} // namespace

void drawPlot(QPainter& painter, const ChartModel& model, const ChartPlot& plot, const QRectF& area,
              const ChartText& text, RenderContext& context) {
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // Columns, bars, lines and areas all go through the category-axis path.
    switch (plot.kind) {
    case Kind::Pie:
    case Kind::Doughnut:
        drawPie(painter, plot, area, text, context);
        break;
    case Kind::Scatter:
        drawScatter(painter, model, plot, area, text, context);
        break;
    case Kind::Radar:
        drawRadar(painter, model, plot, area, text, context);
        break;
    default:
        drawCategoryPlot(painter, model, plot, area, text, context);
    }
}

} // namespace office::render
