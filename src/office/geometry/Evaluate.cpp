/*
 * Turns a compiled geometry and one shape box into concrete numbers. evaluateGuides fills a value
 * array with the built-in guides and then each formula in order, letting the shape's adjust values
 * replace the results of the first formulas. evaluate reads that array through Operand slots to
 * place the text rectangle and connection sites. It then replays each compiled path through a
 * PathWriter, which scales path coordinates to the box and turns arcs into explicit curves with
 * ellipseArc. Sizes and adjust values are rejected before anything is computed, and the finished
 * outline is checked for non-finite numbers as a whole.
 */
#include "office/geometry/Evaluate.h"

#include "office/geometry/Angles.h"
#include "office/geometry/BuiltinGuides.h"
#include "office/geometry/EllipseArc.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>

namespace office::geometry {

namespace {

// Every entry in `adjusts` is checked, including names the geometry lacks and would ignore, so a
// non-finite value under an unknown name still fails; a zero width or height passes.
std::optional<GeometryError> checkInput(double width, double height, const AdjustValues& adjusts) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) {
        return GeometryError{"invalid shape size " + std::to_string(width) + " x " +
                             std::to_string(height)};
    }
    for (const auto& [name, value] : adjusts) {
        if (!std::isfinite(value))
            return GeometryError{"adjust value " + name + " is not a number"};
    }
    return std::nullopt;
}

// Operands default to the constant 0, so unused operand positions read 0 without touching
// `values`. A slot refers only to names defined before the formula that uses it, so this loop has
// already filled it.
double valueOf(const Operand& operand, std::span<const double> values) {
    return operand.slot == Operand::kConstant ? operand.constant : values[operand.slot];
}

// Writes one path's commands in shape coordinates, opening a subpath wherever drawing goes on
// without one, so that the painter never has to guess a start point.
class PathWriter {
public:
    // A path without a size of its own, or with size 0, uses the shape's coordinates unscaled. For
    // example, path width 100 in a 200-wide box gives scaleX_ 2, so point(50, 10) lands at x 100.
    PathWriter(const CompiledPath& path, double width, double height)
        : scaleX_(path.width > 0 ? width / path.width : 1),
          scaleY_(path.height > 0 ? height / path.height : 1) {
        out_.fill = path.fill;
        out_.stroke = path.stroke;
        out_.extrusionOk = path.extrusionOk;
    }

    Point point(double x, double y) const { return {x * scaleX_, y * scaleY_}; }

    void moveTo(Point to) {
        out_.commands.push_back(MoveTo{to});
        current_ = start_ = to;
        open_ = true;
    }

    void lineTo(Point to) {
        openSubpath();
        out_.commands.push_back(LineTo{to});
        current_ = to;
    }

    // The radii and angles go in unscaled, because ellipseArc applies the scales to the radii
    // itself, while current_ is already in shape coordinates.
    void arcTo(double wR, double hR, double stAng, double swAng) {
        openSubpath();
        ArcTo arc = ellipseArc(current_, wR, hR, stAng, swAng, scaleX_, scaleY_);
        current_ = arc.to;
        out_.commands.push_back(std::move(arc));
    }

    void quadTo(Point control, Point to) {
        openSubpath();
        out_.commands.push_back(QuadTo{control, to});
        current_ = to;
    }

    void cubicTo(Point control1, Point control2, Point to) {
        openSubpath();
        out_.commands.push_back(CubicTo{control1, control2, to});
        current_ = to;
    }

    // A close with no open subpath, such as a second close in a row, emits nothing.
    void close() {
        if (!open_)
            return;
        out_.commands.push_back(Close{});
        // Drawing after a close resumes from the subpath's start, where openSubpath begins a new
        // subpath.
        current_ = start_;
        open_ = false;
    }

    // Moves the result out, so a writer serves one path only.
    OutlinePath take() { return std::move(out_); }

private:
    // Drawing after a close, or before any moveTo, starts a subpath at the current point, so every
    // drawing command follows a MoveTo.
    void openSubpath() {
        if (!open_)
            moveTo(current_);
    }

    double scaleX_;
    double scaleY_;
    OutlinePath out_;
    Point current_;
    Point start_;
    bool open_ = false;
};

bool finite(Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool finite(const CubicTo& curve) {
    return finite(curve.control1) && finite(curve.control2) && finite(curve.to);
}

bool finite(const PathCommand& command) {
    return std::visit(
        [](const auto& c) {
            using Command = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Command, Close>) {
                return true;
            } else if constexpr (std::is_same_v<Command, QuadTo>) {
                return finite(c.control) && finite(c.to);
            } else if constexpr (std::is_same_v<Command, CubicTo>) {
                return finite(c);
            } else if constexpr (std::is_same_v<Command, ArcTo>) {
                return finite(c.center) && finite(c.to) && std::isfinite(c.radiusX) &&
                       std::isfinite(c.radiusY) && std::isfinite(c.startAngle) &&
                       std::isfinite(c.sweepAngle) &&
                       std::all_of(c.curves.begin(), c.curves.end(),
                                   [](const CubicTo& curve) { return finite(curve); });
            } else {
                // The remaining commands carry only an end point.
                return finite(c.to);
            }
        },
        command);
}

// Guides are finite, but coordinates a geometry pushes near the limits of a double can still
// overflow when scaled or offset.
bool finite(const Outline& outline) {
    // The text rectangle, every connection site and every command count, and one non-finite number
    // fails the whole outline.
    const Rect& text = outline.textRect;
    bool ok = finite(Point{text.left, text.top}) && finite(Point{text.right, text.bottom});
    for (const ConnectionSite& site : outline.connectionSites)
        ok = ok && finite(site.position) && std::isfinite(site.angle);
    for (const OutlinePath& path : outline.paths)
        ok = ok && std::all_of(path.commands.begin(), path.commands.end(),
                               [](const PathCommand& command) { return finite(command); });
    return ok;
}

OutlinePath drawPath(const CompiledPath& path, std::span<const double> values, double width,
                     double height) {
    PathWriter writer(path, width, height);
    for (const CompiledCommand& command : path.commands) {
        // All six operands are read for every command, and positions a command does not use hold
        // constant 0.
        std::array<double, 6> v{};
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = valueOf(command.operands[i], values);
        switch (command.kind) {
        case PathCommandKind::MoveTo:
            writer.moveTo(writer.point(v[0], v[1]));
            break;
        case PathCommandKind::LineTo:
            writer.lineTo(writer.point(v[0], v[1]));
            break;
        case PathCommandKind::ArcTo:
            // Arc operands skip point(): two are angles, and the radii are scaled inside
            // ellipseArc.
            writer.arcTo(v[0], v[1], v[2], v[3]);
            break;
        case PathCommandKind::QuadBezierTo:
            writer.quadTo(writer.point(v[0], v[1]), writer.point(v[2], v[3]));
            break;
        case PathCommandKind::CubicBezierTo:
            writer.cubicTo(writer.point(v[0], v[1]), writer.point(v[2], v[3]),
                           writer.point(v[4], v[5]));
            break;
        case PathCommandKind::Close:
            writer.close();
            break;
        }
    }
    return writer.take();
}

} // namespace

// slotsByName maps each name to its final slot, so a redefined guide yields its last value.
std::optional<double> GuideValues::find(std::string_view name) const {
    const auto found = geometry_->slotsByName.find(name);
    if (found == geometry_->slotsByName.end())
        return std::nullopt;
    return values_[found->second];
}

Result<GuideValues> evaluateGuides(const Geometry& geometry, double width, double height,
                                   const AdjustValues& adjusts) {
    if (std::optional<GeometryError> error = checkInput(width, height, adjusts))
        return *error;
    // Built-ins fill the first slots in builtinGuides() order, the same order in which the
    // compiler defined them.
    const auto builtins = builtinGuides();
    std::vector<double> values(builtins.size() + geometry.formulas.size());
    for (std::size_t i = 0; i < builtins.size(); ++i)
        values[i] = builtins[i].value(width, height);
    for (std::size_t i = 0; i < geometry.formulas.size(); ++i) {
        double& value = values[builtins.size() + i];
        // The first adjustNames.size() formulas are the adjust defaults. A shape value for that
        // name is taken as is and skips the formula, and later formulas reading this slot see the
        // shape's value.
        if (i < geometry.adjustNames.size()) {
            if (const auto given = adjusts.find(geometry.adjustNames[i]); given != adjusts.end()) {
                value = given->second;
                continue;
            }
        }
        const CompiledFormula& formula = geometry.formulas[i];
        value = applyOperator(formula.op, {valueOf(formula.operands[0], values),
                                           valueOf(formula.operands[1], values),
                                           valueOf(formula.operands[2], values)});
    }
    return GuideValues(geometry, std::move(values));
}

Result<Outline> evaluate(const Geometry& geometry, double width, double height,
                         const AdjustValues& adjusts) {
    Result<GuideValues> values = evaluateGuides(geometry, width, height, adjusts);
    if (!values)
        return GeometryError{values.error()};
    const std::span<const double> v = values->all();
    Outline outline;
    // Without a text rectangle in the geometry, the text area is the whole box.
    outline.textRect = {0, 0, width, height};
    if (geometry.textRect) {
        const auto& rect = *geometry.textRect;
        // Guide values are already in the box's coordinates, so the rectangle gets no path
        // scaling.
        outline.textRect = {valueOf(rect[0], v), valueOf(rect[1], v), valueOf(rect[2], v),
                            valueOf(rect[3], v)};
    }
    for (const CompiledConnectionSite& site : geometry.connectionSites) {
        outline.connectionSites.push_back(
            {{valueOf(site.x, v), valueOf(site.y, v)}, valueOf(site.angle, v) / kDegree});
    }
    for (const CompiledPath& path : geometry.paths)
        outline.paths.push_back(drawPath(path, v, width, height));
    // A failure reports only the box size, and the computed outline is dropped.
    if (!finite(outline)) {
        return GeometryError{"the geometry's coordinates overflow at size " +
                             std::to_string(width) + " x " + std::to_string(height)};
    }
    return outline;
}

} // namespace office::geometry
