/*
 * Lays out chart axes. drawAxes measures the category and value labels, takes room for them out of
 * the area, and chooses the value scale (plus a bottom scale for scatter charts) through
 * chooseScale. It then draws gridlines, tick labels and axis lines, and returns the plot rect and
 * scales so the series can be mapped into them. chooseScale tries steps of 1, 2 and 5 times a
 * power of ten, from finest to coarsest, and keeps the first that fits.
 */
#include "office/view/render/ChartAxes.h"

#include "office/view/render/Lines.h"
#include "office/view/render/NumberFormat.h"
#include "office/view/render/PainterState.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace office::render {
namespace {

// At most this many intervals between ticks on a value axis.
constexpr int kMaxIntervals = 10;

// The range with the room the office suite leaves beyond the extreme values, and zero in it
// unless the values lie far from zero.
ValueRange padded(ValueRange range) {
    if (range.percent) {
        // A percent-stacked range goes to -100 only when some value is negative, and to 100 only
        // when some value is positive.
        range.low = range.low < 0 ? -100 : 0;
        range.high = range.high > 0 ? 100 : 0;
        return range;
    }
    // Zero is left out only when every value is positive and the spread is at most a sixth of the
    // largest. For example, 90..100 gives 0.1 and keeps its low end; 50..100 gives 0.5 and starts
    // at zero. low <= 0 is tested first, so high is positive when it is divided by.
    const bool nearZero = range.low <= 0 || (range.high - range.low) / range.high > 1.0 / 6;
    if (nearZero) {
        range.low = std::min(range.low, 0.0);
        range.high = std::max(range.high, 0.0);
    }
    // A range of one value gets a span of one, so the step below has something to work from.
    if (range.high - range.low < 1e-12)
        range.high = range.low + 1;
    const double span = range.high - range.low;
    // 5% headroom is added only on sides away from zero; for example, 0..100 becomes 0..105.
    if (range.high > 0)
        range.high += span * 0.05;
    if (range.low < 0)
        range.low -= span * 0.05;
    return range;
}

Scale chooseScale(const ValueRange& range, const ChartAxis& axis, double length,
                  const std::function<double(const Scale&)>& labelExtent) {
    ValueRange r = padded(range);
    r.low = axis.min.value_or(r.low);
    r.high = axis.max.value_or(r.high);
    if (r.high <= r.low)
        r.high = r.low + 1;
    const double span = r.high - r.low;
    // The finest step is the power of ten at or below a tenth of the span; for example, span 105
    // gives 10.
    double step = std::pow(10, std::floor(std::log10(span / kMaxIntervals)));
    constexpr double kMultipliers[] = {1, 2, 5};
    Scale scale;
    // Candidates run 1, 2, 5 times four decades, for example 10, 20, 50, 100, ... 5000. If none
    // fits, the last and coarsest one is returned.
    for (int decade = 0; decade < 4; ++decade, step *= 10) {
        for (double multiplier : kMultipliers) {
            const double candidate = step * multiplier;
            // Ends are rounded out to multiples of the step unless the axis fixes them. The
            // epsilon keeps an end already on a multiple from moving a further step. For example,
            // 0..105 with step 20 gives 0..120 in 6 intervals.
            scale = {axis.min.value_or(std::floor(r.low / candidate + 1e-9) * candidate),
                     axis.max.value_or(std::ceil(r.high / candidate - 1e-9) * candidate),
                     candidate};
            // The axis may fix both ends; an inverted or zero span gets one step so intervals stay
            // positive.
            if (scale.max <= scale.min)
                scale.max = scale.min + candidate;
            const double intervals = (scale.max - scale.min) / candidate;
            // The space all labels need (intervals times one label's extent) must fit in the axis
            // length.
            if (intervals <= kMaxIntervals && intervals * labelExtent(scale) <= length)
                return scale;
        }
    }
    return scale;
}

Line plainLine(const QColor& color) {
    Line line;
    line.fill = Fill::solid(color);
    line.width = 0.75;
    return line;
}

double widestLabel(const Scale& scale, const ValueRange& range, const ChartText& text) {
    double widest = 0;
    for (double value : scale.ticks())
        widest = std::max(widest, measureLabel(tickLabel(value, scale, range), text).width());
    return widest;
}

Scale horizontalScale(const ValueRange& range, const ChartAxis& axis, double length,
                      const ChartText& text) {
    // Labels along a horizontal axis sit side by side, so each needs its width plus one text size
    // of space. The width is measured per candidate because the labels change with the step.
    return chooseScale(range, axis, length, [&](const Scale& candidate) {
        return widestLabel(candidate, range, text) + text.size;
    });
}

void drawValueTicks(QPainter& painter, const ChartAxis& axis, const Scale& scale,
                    const ValueRange& range, bool alongBottom, const QRectF& plot,
                    const ChartText& text) {
    // Both measures follow the font size; at 10 pt the gap is 4 and the line is 14.
    const double gap = text.size * 0.4, lineHeight = text.size * 1.4;
    for (double value : scale.ticks()) {
        const QString label = tickLabel(value, scale, range);
        if (alongBottom) {
            const double x = scale.map(value, plot.left(), plot.right());
            if (axis.gridlines)
                drawSegment(painter, {x, plot.top()}, {x, plot.bottom()}, kGridColor);
            if (axis.labels)
                drawLabel(
                    painter,
                    QRectF(x - plot.width(), plot.bottom() + gap, plot.width() * 2, lineHeight),
                    Qt::AlignHCenter | Qt::AlignTop, label, text);
        } else {
            const double y = scale.map(value, plot.bottom(), plot.top());
            if (axis.gridlines)
                drawSegment(painter, {plot.left(), y}, {plot.right(), y}, kGridColor);
            if (axis.labels)
                drawLabel(painter,
                          QRectF(plot.left() - gap - plot.width(), y - lineHeight / 2, plot.width(),
                                 lineHeight),
                          Qt::AlignRight | Qt::AlignVCenter, label, text);
        }
    }
}

// Category labels along the plot: beside the bars of a bar chart, under the columns of others,
// slanted when they are wider than their columns; labels that would overlap are thinned out to
// every n-th.
void drawCategoryLabels(QPainter& painter, const std::vector<QString>& categories, bool horizontal,
                        bool slanted, const QRectF& plot, double labelWidth,
                        const ChartText& text) {
    const double gap = text.size * 0.4, lineHeight = text.size * 1.4;
    const double length = horizontal ? plot.height() : plot.width();
    // Width of one category's band; the max with 1 avoids a division by zero when there are no
    // categories.
    const double band = length / double(std::max<std::size_t>(categories.size(), 1));
    const double need = horizontal ? lineHeight : (slanted ? lineHeight * 1.4 : labelWidth + gap);
    // How many bands one label needs. For example, labels 60 wide plus a gap of 4, in bands of 20,
    // give 4, so every 4th label is drawn.
    const auto every = std::size_t(std::max(1.0, std::ceil(need / std::max(band, 1e-6))));
    for (std::size_t i = 0; i < categories.size(); i += every) {
        const double middle = (double(i) + 0.5) * band;
        if (horizontal) {
            drawLabel(painter,
                      QRectF(plot.left() - gap - labelWidth,
                             plot.bottom() - middle - lineHeight / 2, labelWidth, lineHeight),
                      Qt::AlignRight | Qt::AlignVCenter, categories[i], text);
        } else if (slanted) {
            const PainterState state(painter);
            // A slanted label turns about a point under its band's middle, so its right end sits
            // at the tick and the text runs up to the left.
            painter.translate(plot.left() + middle, plot.bottom() + gap);
            painter.rotate(-45);
            drawLabel(painter, QRectF(-labelWidth, -lineHeight / 2, labelWidth, lineHeight),
                      Qt::AlignRight | Qt::AlignVCenter, categories[i], text);
        } else {
            drawLabel(painter,
                      QRectF(plot.left() + middle - band * double(every) / 2, plot.bottom() + gap,
                             band * double(every), lineHeight),
                      Qt::AlignHCenter | Qt::AlignTop, categories[i], text);
        }
    }
}

// Narrows the plot so that the labels at both ends of a horizontal value axis stay inside
// `area`, and chooses the scale again for the narrower plot.
Scale roomForEndLabels(PlotFrame& frame, const ValueRange& range, const ChartAxis& axis,
                       const QRectF& area, const ChartText& text) {
    // End labels are centred on the plot's edges, so half the widest label must fit beyond each
    // end. The plot is only ever narrowed, and the scale is chosen again for the shorter length.
    const double half = widestLabel(frame.values, range, text) / 2;
    frame.plot.setLeft(std::max(frame.plot.left(), area.left() + half));
    frame.plot.setRight(std::min(frame.plot.right(), area.right() - half));
    return horizontalScale(range, axis, frame.plot.width(), text);
}

} // namespace

std::vector<double> Scale::ticks() const {
    std::vector<double> values;
    // Capped at 1001 ticks. The tolerance keeps a maximum that accumulated steps reach only
    // approximately.
    for (int i = 0; i <= 1000; ++i) {
        const double value = min + step * i;
        if (value > max + step * 1e-6)
            break;
        values.push_back(value);
    }
    return values;
}

Scale scaleFor(const ValueRange& range, const ChartAxis& axis, double length, double labelExtent) {
    return chooseScale(range, axis, length, [&](const Scale&) { return labelExtent; });
}

QString tickLabel(double value, const Scale& scale, const ValueRange& range) {
    // A value within a billionth of a step of zero is shown as 0, so rounding noise is never
    // labelled "-0".
    const double shown = std::abs(value) < scale.step * 1e-9 ? 0.0 : value;
    if (!range.percent && !range.format.empty())
        return formatNumber(shown, range.format);
    // Decimals follow the step: step 0.05 gives floor(-1.3) = -2, so 2 decimals; step 20 gives -1,
    // clamped to 0.
    const int decimals = std::clamp(int(-std::floor(std::log10(scale.step) + 1e-9)), 0, 6);
    const QString text = QString::number(shown, 'f', decimals);
    return range.percent ? text + QLatin1Char('%') : text;
}

void drawSegment(QPainter& painter, QPointF from, QPointF to, const QColor& color) {
    QPainterPath path(from);
    path.lineTo(to);
    strokePath(painter, path, plainLine(color), QRectF(from, to).normalized());
}

PlotFrame drawAxes(QPainter& painter, const ChartModel& model, const AxesRequest& request,
                   const QRectF& area, const ChartText& text) {
    const double gap = text.size * 0.4, lineHeight = text.size * 1.4;
    const bool categoryLabels = model.categoryAxis.labels;
    double categoryWidth = 0;
    for (const QString& label : request.categories)
        categoryWidth = std::max(categoryWidth, measureLabel(label, text).width());
    // Category labels are measured once and capped at a third of the area width.
    categoryWidth = std::min(categoryWidth, area.width() / 3);

    PlotFrame frame;
    frame.plot = area;
    // Bar charts put value labels along the bottom. Other charts put category labels there, or the
    // x values of a scatter chart.
    const bool bottomLabels =
        request.horizontal ? model.valueAxis.labels : (categoryLabels || request.xValues);
    const double band = area.width() / double(std::max<std::size_t>(request.categories.size(), 1));
    // Labels slant when the widest one plus a gap exceeds its band.
    const bool slanted = !request.horizontal && categoryLabels && categoryWidth + gap > band;
    if (slanted)
        frame.plot.setBottom(
            area.bottom() - std::min(area.height() / 3, (categoryWidth + lineHeight) * 0.71) - gap);
    else if (bottomLabels)
        frame.plot.setBottom(area.bottom() - lineHeight - gap);
    if (request.horizontal) {
        if (categoryLabels)
            frame.plot.setLeft(area.left() + categoryWidth + gap);
        // The bar-chart value scale is chosen for the plot width left after the category labels.
        frame.values = horizontalScale(request.values, model.valueAxis, frame.plot.width(), text);
        if (model.valueAxis.labels)
            frame.values = roomForEndLabels(frame, request.values, model.valueAxis, area, text);
    } else {
        // On a vertical value axis each label needs one line height, whatever its width.
        frame.values = scaleFor(request.values, model.valueAxis, frame.plot.height(), lineHeight);
        if (model.valueAxis.labels)
            frame.plot.setLeft(area.left() + widestLabel(frame.values, request.values, text) + gap);
    }
    // When the labels leave no room for a plot, nothing is drawn and the frame goes back with its
    // scales as chosen.
    if (frame.plot.width() <= 0 || frame.plot.height() <= 0)
        return frame;
    drawValueTicks(painter, model.valueAxis, frame.values, request.values, request.horizontal,
                   frame.plot, text);
    if (request.xValues) {
        frame.xValues =
            horizontalScale(*request.xValues, model.categoryAxis, frame.plot.width(), text);
        if (model.categoryAxis.labels) {
            // A copy holds the plot and the x scale, so roomForEndLabels can narrow it; the
            // narrowed plot then becomes the frame's.
            PlotFrame inset{frame.plot, frame.xValues, {}};
            frame.xValues =
                roomForEndLabels(inset, *request.xValues, model.categoryAxis, area, text);
            frame.plot = inset.plot;
        }
        drawValueTicks(painter, model.categoryAxis, frame.xValues, *request.xValues, true,
                       frame.plot, text);
    } else if (categoryLabels) {
        drawCategoryLabels(painter, request.categories, request.horizontal, slanted, frame.plot,
                           categoryWidth, text);
    }
    const QRectF& plot = frame.plot;
    const Scale& values = frame.values;
    // The category axis line crosses at value zero, or at the nearer end of the scale when zero
    // lies outside it.
    const double zero = std::clamp(0.0, values.min, values.max);
    if (model.categoryAxis.shown) {
        if (request.horizontal) {
            const double x = values.map(zero, plot.left(), plot.right());
            drawSegment(painter, {x, plot.top()}, {x, plot.bottom()}, kAxisColor);
        } else {
            const double y = values.map(zero, plot.bottom(), plot.top());
            drawSegment(painter, {plot.left(), y}, {plot.right(), y}, kAxisColor);
        }
    }
    if (model.valueAxis.shown) {
        // The value axis line runs along the bottom for bar charts and along the left edge
        // otherwise.
        if (request.horizontal)
            drawSegment(painter, plot.bottomLeft(), plot.bottomRight(), kAxisColor);
        else
            drawSegment(painter, plot.topLeft(), plot.bottomLeft(), kAxisColor);
    }
    return frame;
}

} // namespace office::render
