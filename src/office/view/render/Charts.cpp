/*
 * Renders a chart part with QPainter in a fixed order: drawChart reads the model, fills the
 * chart-space background, draws the title, then the legend, then passes the remaining rectangle to
 * drawPlot for each plot, and strokes the outer frame last so it sits on top. The title and the
 * legend each shrink the working `area` before any plot sees it. Labels are set in a font enlarged
 * by kTextScale on a painter scaled down by the same factor, and measureLabel and drawLabel
 * convert between those units and chart units. Series colours come from paletteColor, indexed by
 * series or by point, and seriesLook lets the series' and then the point's spPr override them; the
 * legend calls seriesLook too, so its swatches match the plot.
 */
#include "office/view/render/Charts.h"

#include "office/presentation/PartLinks.h"
#include "office/view/render/ChartDrawing.h"
#include "office/view/render/Fonts.h"
#include "office/view/render/PainterState.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace office::render {
namespace {

// The pixel size is the style size times kTextScale, at least 1. The family and its substitutes
// are set only when the style names one, otherwise Qt's default family stays. Hinting is turned
// off so glyphs are not snapped to the pixel grid at the enlarged size.
QFont labelFont(const ChartText& style) {
    QFont font;
    if (!style.family.isEmpty())
        font.setFamilies(withSubstitutes({style.family}));
    font.setPixelSize(std::max(1, int(style.size * kTextScale)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Returns the c:dPt child whose idx equals `point`, or an empty node when `point` is negative (a
// series-level request) or no dPt matches. A dPt without idx reads as -1 and never matches.
pugi::xml_node pointElement(const ChartSeries& series, int point) {
    if (point < 0)
        return {};
    for (pugi::xml_node dPt : series.element.children()) {
        if (isNamed(dPt, "dPt") && child(dPt, "idx").attribute("val").as_int(-1) == point)
            return dPt;
    }
    return {};
}

// One legend row: its text, the look its swatch copies, and whether the swatch is a line segment
// rather than a filled square.
struct LegendEntry {
    QString label;
    SeriesLook look;
    bool line = false;
};

// Pies, doughnuts and single-series plots with varyColors list one entry per category of their
// first series, each coloured as that point. All other plots list one entry per series, coloured
// as the series.
std::vector<LegendEntry> legendEntries(const ChartModel& model, const RenderContext& context) {
    std::vector<LegendEntry> entries;
    for (const ChartPlot& plot : model.plots) {
        const bool byPoint = plot.kind == ChartPlot::Kind::Pie ||
                             plot.kind == ChartPlot::Kind::Doughnut ||
                             (plot.varyColors && plot.series.size() == 1);
        const bool line = plot.kind == ChartPlot::Kind::Line ||
                          plot.kind == ChartPlot::Kind::Scatter ||
                          plot.kind == ChartPlot::Kind::Radar;
        // A by-point plot with no series falls through to the per-series loop, which then adds
        // nothing.
        if (byPoint && !plot.series.empty()) {
            const ChartSeries& series = plot.series.front();
            for (std::size_t i = 0; i < series.categories.size(); ++i)
                entries.push_back(
                    {series.categories[i], seriesLook(plot, series, int(i), context), false});
            continue;
        }
        for (const ChartSeries& series : plot.series)
            entries.push_back({series.name, seriesLook(plot, series, -1, context), line});
    }
    return entries;
}

void drawSwatch(QPainter& painter, const QRectF& swatch, const LegendEntry& entry,
                RenderContext& context) {
    // Line-style entries draw a horizontal stroke through the swatch's middle with no fill.
    if (entry.line) {
        QPainterPath path(QPointF(swatch.left(), swatch.center().y()));
        path.lineTo(swatch.right(), swatch.center().y());
        strokePath(painter, path, entry.look.line, swatch);
        return;
    }
    QPainterPath path;
    path.addRect(swatch);
    paintFill(painter, path, entry.look.fill, swatch, context);
    strokePath(painter, path, entry.look.line, swatch);
}

// Draws the legend at its side of `area` and returns what is left for the plot.
QRectF drawLegend(QPainter& painter, const ChartModel& model, const QRectF& area,
                  const ChartText& text, RenderContext& context) {
    // No entries leaves the whole area to the plot and draws nothing.
    const std::vector<LegendEntry> entries = legendEntries(model, context);
    if (entries.empty())
        return area;
    // All legend sizes scale with the text size. For example, at size 10 with a widest label of
    // 30: swatch 7, gap 4, entryWidth 7+4+30+8 = 49, entryHeight 13.
    const double swatch = text.size * 0.7, gap = text.size * 0.4;
    double widest = 0;
    for (const LegendEntry& entry : entries)
        widest = std::max(widest, measureLabel(entry.label, text).width());
    const double entryWidth = swatch + gap + widest + gap * 2;
    const double entryHeight = text.size * 1.3;
    // Only "b" and "t" lay the legend out in a row. Every other value, including an empty one,
    // makes a column on the right unless it is "l".
    const bool horizontal = model.legendPosition == "b" || model.legendPosition == "t";
    QRectF rest = area;
    QPointF at;
    if (horizontal) {
        const double total = entryWidth * double(entries.size());
        const double y = model.legendPosition == "t" ? area.top() : area.bottom() - entryHeight;
        // The row is centred on the area. With width 200 starting at 0 and three entries of 49,
        // the total is 147 and the row starts at 100 - 73.5 = 26.5. When the total exceeds the
        // width, the row starts at the area's left edge.
        at = QPointF(area.center().x() - std::min(total, area.width()) / 2, y);
        if (model.legendPosition == "t")
            rest.setTop(area.top() + entryHeight + gap);
        else
            rest.setBottom(area.bottom() - entryHeight - gap);
    } else {
        const double total = entryHeight * double(entries.size());
        const double x = model.legendPosition == "l" ? area.left() : area.right() - entryWidth;
        at = QPointF(x, area.center().y() - std::min(total, area.height()) / 2);
        if (model.legendPosition == "l")
            rest.setLeft(area.left() + entryWidth + gap);
        else
            rest.setRight(area.right() - entryWidth - gap);
    }
    for (const LegendEntry& entry : entries) {
        // The swatch is centred vertically in its row: with entryHeight 13 and swatch 7 it sits 3
        // below the row top.
        const QRectF swatchRect(at.x(), at.y() + (entryHeight - swatch) / 2, swatch, swatch);
        drawSwatch(painter, swatchRect, entry, context);
        drawLabel(painter, QRectF(at.x() + swatch + gap, at.y(), widest + gap, entryHeight),
                  Qt::AlignLeft | Qt::AlignVCenter, entry.label, text);
        // Every entry advances by one uniform entry size, so all entries share the widest label's
        // width.
        at += horizontal ? QPointF(entryWidth, 0) : QPointF(0, entryHeight);
    }
    return rest;
}

// The text size comes from the model, and the family from the theme's minor Latin font. The colour
// comes from the chart space's default run properties (txPr/p/pPr/defRPr), and only when that
// element has a fill; otherwise ChartText's own default colour stays.
ChartText chartText(const ChartModel& model, const RenderContext& context) {
    ChartText text;
    text.size = model.fontSize;
    text.family = context.theme.typeface("+mn-lt");
    const pugi::xml_node defaults =
        child(child(child(child(model.chartSpace, "txPr"), "p"), "pPr"), "defRPr");
    if (const auto fill = readFill(defaults, context.colors))
        text.color = fill->representativeColor();
    return text;
}

} // namespace

// Flags of 0 and an effectively unbounded rectangle give the unwrapped extent of the text. That
// extent is divided by kTextScale to return it in chart units.
QSizeF measureLabel(const QString& text, const ChartText& style) {
    const QFontMetricsF metrics(labelFont(style));
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 1e9, 1e9), 0, text);
    return bounds.size() / kTextScale;
}

void drawLabel(QPainter& painter, const QRectF& rect, int flags, const QString& text,
               const ChartText& style) {
    // The painter is scaled down by kTextScale while the rectangle is scaled up by it. The
    // enlarged font therefore lands exactly on `rect` in chart units.
    const PainterState state(painter);
    painter.scale(1 / kTextScale, 1 / kTextScale);
    painter.setFont(labelFont(style));
    painter.setPen(style.color);
    const QRectF scaled(rect.topLeft() * kTextScale, rect.size() * kTextScale);
    painter.drawText(scaled, flags, text);
}

QColor paletteColor(int n, int style, const RenderContext& context) {
    n = std::max(0, n);
    // Styles come in rows of eight: greys, the accents in turn, then each accent on its own.
    const int column = (style - 1) % 8;
    if (column == 0)
        return QColor::fromHsl(0, 0, std::clamp(96 + 40 * (n % 4), 0, 255));
    const int accent = column == 1 ? n % 6 + 1 : column - 1;
    const QColor base = context.colors.scheme("accent" + std::to_string(accent));
    const int variant = column == 1 ? n / 6 % 3 : n % 3;
    switch (variant) {
    case 1:
        return base.darker(150);
    case 2:
        return base.lighter(130);
    default:
        return base;
    }
}

// Line, scatter and radar series start with a 2.25-wide round-jointed line in the palette colour;
// other kinds get only a solid fill. The series spPr is applied first and the point's dPt spPr
// second, so point settings win. readLine takes the current line as its base, so attributes left
// unset keep their earlier values.
SeriesLook seriesLook(const ChartPlot& plot, const ChartSeries& series, int point,
                      const RenderContext& context) {
    const bool lines = plot.kind == ChartPlot::Kind::Line ||
                       plot.kind == ChartPlot::Kind::Scatter || plot.kind == ChartPlot::Kind::Radar;
    const QColor color = paletteColor(point >= 0 ? point : series.index, plot.style, context);
    SeriesLook look;
    look.fill = Fill::solid(color);
    if (lines) {
        look.line.fill = look.fill;
        look.line.width = 2.25;
        look.line.join = Qt::RoundJoin;
        look.line.cap = Qt::RoundCap;
    }
    for (pugi::xml_node element : {series.element, pointElement(series, point)}) {
        const pugi::xml_node spPr = child(element, "spPr");
        if (const auto fill = readFill(spPr, context.colors))
            look.fill = *fill;
        look.line = readLine(child(spPr, "ln"), look.line, context.colors);
    }
    return look;
}

bool drawChart(QPainter& painter, Part& chartPart, const QRectF& box, RenderContext& context) {
    const ChartModel model = readChart(xmlRootOf(&chartPart));
    // Returns before touching the painter, so a chart with no readable plot leaves nothing drawn.
    if (model.plots.empty())
        return false;
    const PainterState state(painter);
    // The clip is intersected with the box, so nothing the chart draws, the legend included, can
    // spill outside it.
    painter.setClipRect(box, Qt::IntersectClip);
    const pugi::xml_node spPr = child(model.chartSpace, "spPr");
    QPainterPath frame;
    frame.addRect(box);
    // The chart part is passed in so that a picture fill can resolve its image relationships.
    if (const auto fill = readFill(spPr, context.colors, Qt::black, &chartPart))
        paintFill(painter, frame, *fill, box, context);
    const ChartText text = chartText(model, context);
    // The margin is 3% of the shorter side plus 2: a 400×300 box gets 9 + 2 = 11 on each side.
    const double margin = std::min(box.width(), box.height()) * 0.03 + 2;
    QRectF area = box.adjusted(margin, margin, -margin, -margin);
    if (model.title) {
        ChartText titleText = text;
        titleText.size = text.size * 1.2;
        const double height = measureLabel(*model.title, titleText).height();
        drawLabel(painter, QRectF(area.left(), area.top(), area.width(), height),
                  Qt::AlignHCenter | Qt::AlignTop, *model.title, titleText);
        // The title takes 1.2 times the text size, plus half a text size of spacing below it, from
        // the top of the area.
        area.setTop(area.top() + height + text.size * 0.5);
    }
    if (model.legend)
        area = drawLegend(painter, model, area, text, context);
    for (const ChartPlot& plot : model.plots)
        drawPlot(painter, model, plot, area, text, context);
    // The frame is stroked after the plots so that its outline is not covered by them.
    strokePath(painter, frame, readLine(child(spPr, "ln"), Line{}, context.colors), box);
    return true;
}

} // namespace office::render
