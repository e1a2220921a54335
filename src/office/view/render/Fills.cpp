/*
 * Turns DrawingML fill elements into Fill values and paints them. readFill finds the first fill
 * element among a properties node's children, and readFillElement builds the Fill for that kind.
 * The placeholder colour is passed to every colorIn call so that phClr resolves inside style
 * references. brushOf turns gradient, pattern and solid fills into a QBrush laid out against the
 * shape's box. paintFill is the painting entry point: it skips invisible and group fills, clips
 * picture fills to the path and hands them to paintBlipFill, and paints a pattern's background
 * before its hatch.
 */
#include "office/view/render/Fills.h"

#include "office/view/render/Colors.h"
#include "office/view/render/PainterState.h"
#include "office/view/render/Pictures.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace office::render {
namespace {

std::vector<GradientStop> readStops(pugi::xml_node gradFill, const ColorScheme& colors,
                                    const QColor& placeholder) {
    std::vector<GradientStop> stops;
    for (pugi::xml_node gs : child(gradFill, "gsLst").children()) {
        if (!isNamed(gs, "gs"))
            continue;
        // Positions are clamped to [0,1], and a stop without a colour becomes black. stable_sort
        // keeps stops at equal positions in document order, so a hard colour edge keeps its two
        // colours in sequence.
        const double position = std::clamp(fraction(gs, "pos").value_or(0), 0.0, 1.0);
        stops.push_back({position, colors.colorIn(gs, placeholder).value_or(Qt::black)});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) {
        return a.position < b.position;
    });
    return stops;
}

Fill readGradient(pugi::xml_node element, const ColorScheme& colors, const QColor& placeholder) {
    Fill fill;
    fill.kind = Fill::Kind::Gradient;
    fill.stops = readStops(element, colors, placeholder);
    // A gradient without stops becomes kind None, so nothing is painted for it.
    if (fill.stops.empty()) {
        fill.kind = Fill::Kind::None;
        return fill;
    }
    if (const pugi::xml_node lin = child(element, "lin")) {
        fill.angle = degrees(lin, "ang").value_or(0);
        fill.scaled = flag(lin, "scaled").value_or(false);
    } else if (const pugi::xml_node path = child(element, "path")) {
        fill.path = path.attribute("path").value();
        const pugi::xml_node rect = child(path, "fillToRect");
        const double l = fraction(rect, "l").value_or(0), t = fraction(rect, "t").value_or(0);
        const double r = fraction(rect, "r").value_or(0), b = fraction(rect, "b").value_or(0);
        // fillToRect gives insets from each side. With all four at 0.5 the focus collapses to the
        // centre point (0.5, 0.5) with size 0.
        fill.focus = QRectF(l, t, 1 - l - r, 1 - t - b);
    } else {
        // A gradient with neither lin nor path runs at 90 degrees.
        fill.angle = 90;
    }
    return fill;
}

void setStops(QGradient& gradient, const std::vector<GradientStop>& stops, bool reversed) {
    QGradientStops qstops;
    // Reversing mirrors each position and then reverses the list, so the stops stay in ascending
    // order.
    for (const GradientStop& stop : stops)
        qstops.push_back({reversed ? 1 - stop.position : stop.position, stop.color});
    if (reversed)
        std::reverse(qstops.begin(), qstops.end());
    gradient.setStops(qstops);
}

QBrush linearBrush(const Fill& fill, const QRectF& box) {
    const double radians = fill.angle * std::numbers::pi / 180;
    const QPointF direction(std::cos(radians), std::sin(radians));
    // A scaled gradient is laid out in the unit square and stretched with the box.
    const QRectF area = fill.scaled ? QRectF(0, 0, 1, 1) : box;
    const QPointF center = area.center();
    // halfSpan projects the box onto the gradient direction. At 0° on a 100×50 box it is 50, so
    // the gradient runs from the left edge to the right edge. At 45° it is (0.707·100 +
    // 0.707·50)/2 ≈ 53.
    const double halfSpan =
        (std::abs(direction.x()) * area.width() + std::abs(direction.y()) * area.height()) / 2;
    QLinearGradient gradient(center - direction * halfSpan, center + direction * halfSpan);
    setStops(gradient, fill.stops, false);
    QBrush brush(gradient);
    // The transform stretches the unit-square gradient over the box and moves it to the box's
    // corner.
    if (fill.scaled)
        brush.setTransform(QTransform::fromScale(box.width(), box.height()) *
                           QTransform::fromTranslate(box.left(), box.top()));
    return brush;
}

QBrush pathBrush(const Fill& fill, const QRectF& box) {
    // The centre is the focus rectangle's centre mapped into the box. The radius reaches the
    // farthest corner, so the last stop covers every corner, and the 1e-6 floor keeps the radius
    // above zero for an empty box.
    const QPointF center(box.left() + fill.focus.center().x() * box.width(),
                         box.top() + fill.focus.center().y() * box.height());
    double radius = 0;
    for (const QPointF& corner :
         {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        radius = std::max(radius, std::hypot(corner.x() - center.x(), corner.y() - center.y()));
    QRadialGradient gradient(center, std::max(radius, 1e-6));
    // Path gradients run from the focus (position 0) out to the edge.
    setStops(gradient, fill.stops, false);
    return QBrush(gradient);
}

// Several presets share one Qt hatch. Any preset not listed gets Dense4Pattern.
Qt::BrushStyle patternStyle(const std::string& preset) {
    struct Entry {
        const char* name;
        Qt::BrushStyle style;
    };
    static constexpr Entry kEntries[] = {
        {"pct5", Qt::Dense7Pattern},
        {"pct10", Qt::Dense7Pattern},
        {"pct20", Qt::Dense6Pattern},
        {"pct25", Qt::Dense6Pattern},
        {"pct30", Qt::Dense5Pattern},
        {"pct40", Qt::Dense5Pattern},
        {"pct50", Qt::Dense4Pattern},
        {"pct60", Qt::Dense3Pattern},
        {"pct70", Qt::Dense3Pattern},
        {"pct75", Qt::Dense2Pattern},
        {"pct80", Qt::Dense2Pattern},
        {"pct90", Qt::Dense1Pattern},
        {"diagCross", Qt::DiagCrossPattern},
        {"dnDiag", Qt::FDiagPattern},
        {"ltDnDiag", Qt::FDiagPattern},
        {"dkDnDiag", Qt::FDiagPattern},
        {"wdDnDiag", Qt::FDiagPattern},
        {"dashDnDiag", Qt::FDiagPattern},
        {"upDiag", Qt::BDiagPattern},
        {"ltUpDiag", Qt::BDiagPattern},
        {"dkUpDiag", Qt::BDiagPattern},
        {"wdUpDiag", Qt::BDiagPattern},
        {"dashUpDiag", Qt::BDiagPattern},
        {"horz", Qt::HorPattern},
        {"ltHorz", Qt::HorPattern},
        {"dkHorz", Qt::HorPattern},
        {"narHorz", Qt::HorPattern},
        {"dashHorz", Qt::HorPattern},
        {"vert", Qt::VerPattern},
        {"ltVert", Qt::VerPattern},
        {"dkVert", Qt::VerPattern},
        {"narVert", Qt::VerPattern},
        {"dashVert", Qt::VerPattern},
        {"cross", Qt::CrossPattern},
        {"smGrid", Qt::CrossPattern},
        {"lgGrid", Qt::CrossPattern},
        {"dotGrid", Qt::CrossPattern},
    };
    for (const Entry& entry : kEntries) {
        if (preset == entry.name)
            return entry.style;
    }
    return Qt::Dense4Pattern;
}

// Blends channels and alpha linearly: share 0 gives `a`, 1 gives `b`, 0.5 the midpoint.
QColor blend(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share),
                            float(a.alphaF() * (1 - share) + b.alphaF() * share));
}

} // namespace

// Picks one colour to stand for the fill: the first stop of a gradient, an even blend of a
// pattern's two colours, grey for a picture, and transparent for any other kind.
QColor Fill::representativeColor() const {
    switch (kind) {
    case Kind::Solid:
        return color;
    case Kind::Gradient:
        return stops.empty() ? QColor(Qt::black) : stops.front().color;
    case Kind::Pattern:
        return blend(color, background, 0.5);
    case Kind::Picture:
        return QColor(Qt::gray);
    default:
        return QColor(Qt::transparent);
    }
}

bool isFillElement(pugi::xml_node node) {
    const std::string_view name = localName(node);
    return name == "noFill" || name == "solidFill" || name == "gradFill" || name == "pattFill" ||
           name == "blipFill" || name == "grpFill";
}

// Returns nullopt only when `properties` has no fill child at all. An explicit noFill instead
// yields a default-constructed Fill from readFillElement.
std::optional<Fill> readFill(pugi::xml_node properties, const ColorScheme& colors,
                             const QColor& placeholder, Part* part) {
    for (pugi::xml_node node = properties.first_child(); node; node = node.next_sibling()) {
        if (isFillElement(node))
            return readFillElement(node, colors, placeholder, part);
    }
    return std::nullopt;
}

// The part is stored only for blipFill, where it is needed to resolve the picture.
Fill readFillElement(pugi::xml_node element, const ColorScheme& colors, const QColor& placeholder,
                     Part* part) {
    const std::string_view name = localName(element);
    Fill fill;
    if (name == "solidFill") {
        fill = Fill::solid(colors.colorIn(element, placeholder).value_or(Qt::black));
    } else if (name == "gradFill") {
        fill = readGradient(element, colors, placeholder);
    } else if (name == "pattFill") {
        fill.kind = Fill::Kind::Pattern;
        fill.pattern = element.attribute("prst").value();
        fill.color = colors.colorIn(child(element, "fgClr"), placeholder).value_or(Qt::black);
        fill.background = colors.colorIn(child(element, "bgClr"), placeholder).value_or(Qt::white);
    } else if (name == "blipFill") {
        fill.kind = Fill::Kind::Picture;
        fill.blipFill = element;
        fill.part = part;
    } else if (name == "grpFill") {
        fill.kind = Fill::Kind::Group;
    }
    return fill;
}

// Solid and picture fills fall to the default case and paint their representative colour.
QBrush brushOf(const Fill& fill, const QRectF& box) {
    switch (fill.kind) {
    case Fill::Kind::Gradient:
        return fill.path.empty() ? linearBrush(fill, box) : pathBrush(fill, box);
    case Fill::Kind::Pattern:
        return QBrush(fill.color, patternStyle(fill.pattern));
    case Fill::Kind::None:
    case Fill::Kind::Group:
        return Qt::NoBrush;
    default:
        return QBrush(fill.representativeColor());
    }
}

void paintFill(QPainter& painter, const QPainterPath& path, const Fill& fill, const QRectF& box,
               RenderContext& context) {
    // Group fills are skipped here, so they paint nothing at this point.
    if (!fill.isVisible() || fill.kind == Fill::Kind::Group)
        return;
    if (fill.kind == Fill::Kind::Picture) {
        const PainterState state(painter);
        painter.setClipPath(path, Qt::IntersectClip);
        // If the picture cannot be painted, the clipped path is filled light grey instead.
        if (!paintBlipFill(painter, fill.blipFill, fill.part, box, context))
            painter.fillPath(path, QColor(Qt::lightGray));
        return;
    }
    // A Qt pattern brush leaves gaps between its hatch lines unpainted. The background colour is
    // filled first so those gaps show it.
    if (fill.kind == Fill::Kind::Pattern)
        painter.fillPath(path, fill.background);
    painter.fillPath(path, brushOf(fill, box));
}

} // namespace office::render
