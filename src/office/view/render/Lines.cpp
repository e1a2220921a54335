/*
 * Reads DrawingML outlines into Line values and strokes them with QPainter. readLine copies the
 * base line and overrides only what ln writes. penOf turns a Line into a QPen whose brush comes
 * from the line's fill laid over the shape box. When the line has a visible head or tail and the
 * path ends open, strokePath pulls those ends back by each head's set-back and strokes the
 * shortened path. It then draws each visible head and tail at the unshortened end points, pointing
 * along the direction endOf finds.
 */
#include "office/view/render/Lines.h"

#include "office/view/render/Colors.h"
#include "office/view/render/Xml.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>
#include <optional>

namespace office::render {
namespace {

// Lengths are in line widths, as QPen dash patterns are; a name not in the table (solid, for one)
// gives an empty vector, a solid line.
QVector<qreal> presetDashes(std::string_view preset) {
    struct Entry {
        std::string_view name;
        QVector<qreal> dashes;
    };
    static const Entry kEntries[] = {
        {"sysDot", {1, 1}},
        {"sysDash", {3, 1}},
        {"sysDashDot", {3, 1, 1, 1}},
        {"sysDashDotDot", {3, 1, 1, 1, 1, 1}},
        {"dot", {1, 3}},
        {"dash", {4, 3}},
        {"lgDash", {8, 3}},
        {"dashDot", {4, 3, 1, 3}},
        {"lgDashDot", {8, 3, 1, 3}},
        {"lgDashDotDot", {8, 3, 1, 3, 1, 3}},
    };
    for (const Entry& entry : kEntries) {
        if (entry.name == preset)
            return entry.dashes;
    }
    return {};
}

QVector<qreal> customDashes(pugi::xml_node custDash) {
    QVector<qreal> dashes;
    for (pugi::xml_node ds : custDash.children()) {
        if (!isNamed(ds, "ds"))
            continue;
        // Each ds gives a dash and then a gap, read with fraction(). A missing value counts as 1,
        // and values are floored at 0.01 so that no entry is zero.
        dashes << std::max(0.01, fraction(ds, "d").value_or(1))
               << std::max(0.01, fraction(ds, "sp").value_or(1));
    }
    return dashes;
}

int sizeIndex(pugi::xml_node end, const char* attribute) {
    const std::string_view value = end.attribute(attribute).value();
    // Anything but sm or lg, including a missing value, counts as medium.
    return value == "sm" ? 0 : (value == "lg" ? 2 : 1);
}

// Only attributes that are written override the target, so a tailEnd with only a type keeps the
// sizes from the base line.
void readEnd(pugi::xml_node end, LineEnd& target) {
    if (!end)
        return;
    if (const pugi::xml_attribute type = end.attribute("type"))
        target.type = type.value();
    if (end.attribute("w"))
        target.width = sizeIndex(end, "w");
    if (end.attribute("len"))
        target.length = sizeIndex(end, "len");
}

// The point where a path ends and the direction it arrives in there.
struct EndPoint {
    QPointF at;
    QPointF direction; // unit vector pointing out of the path
};

std::optional<EndPoint> endOf(const QPainterPath& path, bool atStart) {
    const int count = path.elementCount();
    if (count < 2)
        return std::nullopt;
    // Walk from the end inwards to the first point distinct from the end point.
    const int first = atStart ? 0 : count - 1;
    const int step = atStart ? 1 : -1;
    const QPointF at = path.elementAt(first);
    // The direction runs from the neighbour to the end, so it points out of the path: a path from
    // (0,0) ending at (10,0) gives (1,0). Repeated points are skipped, and a path whose points all
    // coincide gives nothing, so no head is drawn.
    for (int i = first + step; i >= 0 && i < count; i += step) {
        const QPointF other = path.elementAt(i);
        const QPointF d = at - other;
        const double length = std::hypot(d.x(), d.y());
        if (length > 1e-9)
            return EndPoint{at, d / length};
    }
    return std::nullopt;
}

bool endsOpen(const QPainterPath& path) {
    const int count = path.elementCount();
    if (count < 2)
        return false;
    const QPointF first = path.elementAt(0), last = path.elementAt(count - 1);
    // Open means the first and last points differ or the last element is a moveTo; a rectangle
    // that returns to its start gets no line ends.
    return std::hypot(first.x() - last.x(), first.y() - last.y()) > 1e-9 ||
           path.elementAt(count - 1).isMoveTo();
}

void drawEnd(QPainter& painter, const LineEnd& end, const EndPoint& point, const Line& line,
             const QRectF& box) {
    constexpr double kFactors[] = {2, 3, 5};
    // Head sizes scale with the line width, taken as at least 0.75 pt. For example, a 2 pt line
    // with medium width and length gives a half-width of 3 × 2 / 2 = 3 pt and a length of 3 × 2 =
    // 6 pt.
    const double width = std::max(line.width, 0.75);
    const double halfWidth = kFactors[end.width] * width / 2;
    const double length = kFactors[end.length] * width;
    const QPointF d = point.direction;
    // n is d turned a quarter turn, the sideways axis of the head.
    const QPointF n(-d.y(), d.x());
    const QPointF tip = point.at;
    const QPointF back = tip - d * length;
    QPainterPath head;
    const QBrush brush = brushOf(line.fill, box);
    if (end.type == "oval") {
        QTransform turn;
        // The ellipse is built at the origin with its long axis along x, then turned to d and
        // moved so that it ends at the tip.
        turn.translate(tip.x() - d.x() * length / 2, tip.y() - d.y() * length / 2);
        turn.rotateRadians(std::atan2(d.y(), d.x()));
        head.addEllipse(QPointF(0, 0), length / 2, halfWidth);
        head = turn.map(head);
    } else if (end.type == "diamond") {
        head.moveTo(tip);
        head.lineTo(tip - d * (length / 2) + n * halfWidth);
        head.lineTo(back);
        head.lineTo(tip - d * (length / 2) - n * halfWidth);
        head.closeSubpath();
    } else if (end.type == "arrow") {
        QPainterPath open;
        open.moveTo(back + n * halfWidth);
        open.lineTo(tip);
        open.lineTo(back - n * halfWidth);
        QPen pen = penOf(line, box);
        // The open arrow is stroked with the line's own pen, but always solid.
        pen.setDashPattern(QVector<qreal>());
        painter.strokePath(open, pen);
        return;
    } else {
        // Any other type, triangle included, is a filled triangle; stealth adds an inner point at
        // 0.6 of the length, which notches the back.
        head.moveTo(tip);
        head.lineTo(back + n * halfWidth);
        if (end.type == "stealth")
            head.lineTo(tip - d * (length * 0.6));
        head.lineTo(back - n * halfWidth);
        head.closeSubpath();
    }
    painter.fillPath(head, brush);
}

// How far the stroke stops short of the end, so that a thick line does not stick out beside
// the point of its arrow head.
double setBack(const LineEnd& end, const Line& line) {
    // Triangle and stealth stop a full line width short and arrow half a width; for example, a 4
    // pt line with a triangle head stops 4 pt before its end.
    if (end.type == "triangle" || end.type == "stealth" || end.type == "arrow")
        return std::max(line.width, 0.75) * (end.type == "arrow" ? 0.5 : 1.0);
    return 0;
}

QPainterPath shortened(QPainterPath path, const Line& line) {
    const int count = path.elementCount();
    if (count < 2)
        return path;
    // Only the very first and very last elements move, so on a path with several subpaths the head
    // shortens the first subpath and the tail the last.
    if (const auto start = endOf(path, true); start && line.head.isVisible()) {
        const QPointF p = start->at - start->direction * setBack(line.head, line);
        path.setElementPositionAt(0, p.x(), p.y());
    }
    if (const auto end = endOf(path, false); end && line.tail.isVisible()) {
        const QPointF p = end->at - end->direction * setBack(line.tail, line);
        path.setElementPositionAt(count - 1, p.x(), p.y());
    }
    return path;
}

} // namespace

Line readLine(pugi::xml_node ln, const Line& base, const ColorScheme& colors,
              const QColor& placeholder) {
    Line line = base;
    if (!ln)
        return line;
    // A negative width becomes 0, which penOf draws as a cosmetic hairline.
    if (const std::optional<double> w = points(ln, "w"))
        line.width = std::max(0.0, *w);
    // A fill written in ln replaces the base fill as a whole.
    if (std::optional<Fill> fill = readFill(ln, colors, placeholder))
        line.fill = *fill;
    // prstDash wins when both are written; a line with neither keeps the base dashes.
    if (const pugi::xml_node dash = child(ln, "prstDash"))
        line.dashes = presetDashes(dash.attribute("val").value());
    else if (const pugi::xml_node custom = child(ln, "custDash"))
        line.dashes = customDashes(custom);
    // Any cap value other than rnd or sq is flat; without a cap attribute the base cap stays.
    if (const pugi::xml_attribute cap = ln.attribute("cap")) {
        const std::string_view value = cap.value();
        line.cap = value == "rnd" ? Qt::RoundCap : (value == "sq" ? Qt::SquareCap : Qt::FlatCap);
    }
    // Checked in this order, so round wins if several join elements are written; with none, the
    // base join stays.
    if (child(ln, "round"))
        line.join = Qt::RoundJoin;
    else if (child(ln, "bevel"))
        line.join = Qt::BevelJoin;
    else if (child(ln, "miter"))
        line.join = Qt::MiterJoin;
    readEnd(child(ln, "headEnd"), line.head);
    readEnd(child(ln, "tailEnd"), line.tail);
    return line;
}

QPen penOf(const Line& line, const QRectF& box) {
    QPen pen(brushOf(line.fill, box), line.width, Qt::SolidLine, line.cap, line.join);
    // A zero width gives a cosmetic pen, one device pixel at any scale, and dashes are set only on
    // lines with a width.
    if (line.width <= 0)
        pen.setCosmetic(true);
    if (!line.dashes.isEmpty() && line.width > 0)
        pen.setDashPattern(line.dashes);
    return pen;
}

void strokePath(QPainter& painter, const QPainterPath& path, const Line& line, const QRectF& box) {
    if (!line.isVisible() || path.isEmpty())
        return;
    // Line ends are drawn only on open paths; other paths are stroked unshortened.
    const bool ends = (line.head.isVisible() || line.tail.isVisible()) && endsOpen(path);
    painter.strokePath(ends ? shortened(path, line) : path, penOf(line, box));
    if (!ends)
        return;
    // Heads are placed at the unshortened ends, so their tips reach the points the shortened
    // stroke no longer does.
    if (const auto start = endOf(path, true); start && line.head.isVisible())
        drawEnd(painter, line.head, *start, line, box);
    if (const auto end = endOf(path, false); end && line.tail.isVisible())
        drawEnd(painter, line.tail, *end, line, box);
}

} // namespace office::render
