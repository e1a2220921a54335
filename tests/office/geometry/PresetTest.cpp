/*
 * Tests the preset shape table and its evaluation. Presets are evaluated at chosen sizes and
 * adjust values, and the outlines are checked command by command against hand-computed
 * coordinates, against the presets' own guide values, and through the sampled points and bounds
 * from OutlineTesting. The local preset helper turns an evaluation error into a recorded failure
 * plus an empty outline, so one bad shape does not stop the test, and guide reads single named
 * guide values. One test compares the table with the standard's definitions file when that file
 * sits beside the corpus. The last test sweeps every preset over degenerate sizes and extreme
 * adjust values.
 */
#include "office/geometry/Evaluate.h"
#include "office/geometry/GeometryXml.h"
#include "office/geometry/Presets.h"

#include "OutlineTesting.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

using namespace office::geometry;
using namespace geometrytest;

namespace {

// On an error this records a non-fatal failure naming the preset and returns an Outline with no
// paths. Callers therefore assert the path count or use at() before indexing.
Outline preset(std::string_view name, double w, double h, const AdjustValues& adjusts = {}) {
    Result<Outline> outline = evaluatePreset(name, w, h, adjusts);
    if (!outline) {
        ADD_FAILURE() << name << ": " << outline.error();
        return {};
    }
    return std::move(outline).value();
}

double guide(std::string_view name, std::string_view guideName, double w, double h,
             const AdjustValues& adjusts = {}) {
    // This evaluates only the named preset's guide formulas at the given size, with no outline
    // built, and returns the single guide asked for. Tests use it to derive expected coordinates
    // from the preset's own formulas.
    const Result<GuideValues> values = evaluateGuides(**presetGeometry(name), w, h, adjusts);
    return values->find(guideName).value();
}

void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected,
                  double tolerance = 1e-9) {
    // Being an ASSERT, a size mismatch returns from this helper before any index runs past the
    // shorter list. The calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

// Pointers into path's variants, one per command holding T, in drawing order. They stay valid only
// while path is alive and unchanged.
template <class T>
std::vector<const T*> commandsOf(const OutlinePath& path) {
    std::vector<const T*> found;
    for (const PathCommand& command : path.commands) {
        if (const T* c = std::get_if<T>(&command))
            found.push_back(c);
    }
    return found;
}

bool isClosed(const OutlinePath& path) {
    // A path counts as closed only if its last command is Close. An empty path is not closed.
    return !path.commands.empty() && std::holds_alternative<Close>(path.commands.back());
}

} // namespace

TEST(Preset, TableHoldsEveryPresetSortedByName) {
    const std::vector<std::string_view> names = presetNames();
    EXPECT_EQ(names.size(), 187u);
    // binary_search below relies on this sorted order. Lookups are case-sensitive, as the
    // unknown-name test also shows.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const char* name : {"rect", "ellipse", "roundRect", "cloud", "wedgeRectCallout",
                             "accentBorderCallout3", "verticalScroll", "wave"})
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name;
}

// The table holds what the standard's own file defines, read by the same reader as custom
// geometry, apart from the one correction the generator makes. Needs the file, which stays
// outside the project.
TEST(Preset, TableHoldsTheDefinitionsOfTheStandardsFile) {
    const std::filesystem::path file =
        testsupport::corpusDir() / ".." / "ooxml" / "presetShapeDefinitions.xml";
    // The file is found relative to the corpus folder. Without it the test is skipped, not failed.
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no " << file;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file.c_str()));
    std::size_t compared = 0;
    for (pugi::xml_node element : document.document_element().children()) {
        if (element.type() != pugi::node_element)
            continue;
        GeometryDefinition expected = readCustomGeometryDefinition(element);
        // For pie, the expected text rectangle becomes the il/it/ir/ib guides. This is the
        // inscribed rectangle that PieIsAWedgeToTheCentreWithItsTextInside checks numerically.
        if (std::string_view(element.name()) == "pie")
            expected.textRect = TextRectDefinition{"il", "it", "ir", "ib"};
        const Result<GeometryDefinition> actual = presetDefinition(element.name());
        ASSERT_TRUE(actual.ok()) << actual.error();
        EXPECT_TRUE(*actual == expected) << element.name();
        ++compared;
    }
    // Each element of the file found its entry, and the counts agree. Given unique names, the
    // table therefore holds nothing the file lacks.
    EXPECT_EQ(compared, presetNames().size());
}

TEST(Preset, UnknownNamesAreErrorsNotShapes) {
    // Names match exactly: a changed capital, a trailing space or an empty name are all unknown.
    // The error text quotes the name as it was given.
    for (const char* name : {"noSuchShape", "", "Rect", "rect "}) {
        const Result<Outline> outline = evaluatePreset(name, 100, 100);
        ASSERT_FALSE(outline.ok()) << name;
        EXPECT_EQ(outline.error(), "unknown preset geometry \"" + std::string(name) + "\"");
        EXPECT_FALSE(presetGeometry(name).ok());
    }
}

TEST(Preset, RectangleIsOneClosedBox) {
    const Outline outline = preset("rect", 400, 300);
    ASSERT_EQ(outline.paths.size(), 1u);
    const OutlinePath& path = outline.paths[0];
    EXPECT_EQ(path.fill, FillMode::Norm);
    EXPECT_TRUE(path.stroke);
    ASSERT_EQ(path.commands.size(), 5u);
    // At 400x300 the box is traced clockwise from the origin: three lines and a Close, with the
    // text rectangle spanning the whole shape.
    EXPECT_EQ(std::get<MoveTo>(path.commands[0]).to, (Point{0, 0}));
    EXPECT_EQ(std::get<LineTo>(path.commands[1]).to, (Point{400, 0}));
    EXPECT_EQ(std::get<LineTo>(path.commands[2]).to, (Point{400, 300}));
    EXPECT_EQ(std::get<LineTo>(path.commands[3]).to, (Point{0, 300}));
    EXPECT_TRUE(std::holds_alternative<Close>(path.commands[4]));
    EXPECT_EQ(outline.textRect.right, 400);
    EXPECT_EQ(outline.textRect.bottom, 300);
    ASSERT_EQ(outline.connectionSites.size(), 4u);
    // The first connection site is the top midpoint (200,0), at angle 270.
    EXPECT_EQ(outline.connectionSites[0].position, (Point{200, 0}));
    EXPECT_EQ(outline.connectionSites[0].angle, 270);
}

TEST(Preset, EllipseIsFourQuarterArcsOnTheEllipse) {
    // A wide size and a tall, narrow one, so each radius must follow its own side.
    for (const auto& [w, h] : std::vector<std::pair<double, double>>{{400, 300}, {50, 900}}) {
        const Outline outline = preset("ellipse", w, h);
        ASSERT_EQ(outline.paths.size(), 1u);
        const OutlinePath& path = outline.paths[0];
        EXPECT_EQ(std::get<MoveTo>(path.commands[0]).to, (Point{0, h / 2}));
        const auto arcs = commandsOf<ArcTo>(path);
        ASSERT_EQ(arcs.size(), 4u);
        for (const ArcTo* arc : arcs) {
            EXPECT_EQ(arc->center, (Point{w / 2, h / 2}));
            EXPECT_EQ(arc->radiusX, w / 2);
            EXPECT_EQ(arc->radiusY, h / 2);
            EXPECT_EQ(arc->sweepAngle, 90);
        }
        EXPECT_TRUE(isClosed(path));
        for (const Point& p : sampledPoints(path)) {
            // Each sample is mapped onto the unit circle, so x²+y² must be 1. The 6e-4 allows for
            // the cubic approximation of each quarter arc, which is what sampledPoints follows.
            const double x = (p.x - w / 2) / (w / 2), y = (p.y - h / 2) / (h / 2);
            EXPECT_NEAR(x * x + y * y, 1, 6e-4);
        }
        // Starting at (0,h/2) and sweeping 90° each, the four arcs end on the ellipse's four
        // extremes. Those are exact end points, so the bounds match the box to 1e-9.
        const Rect box = bounds(sampledPoints(path));
        EXPECT_NEAR(box.left, 0, 1e-9);
        EXPECT_NEAR(box.top, 0, 1e-9);
        EXPECT_NEAR(box.right, w, 1e-9);
        EXPECT_NEAR(box.bottom, h, 1e-9);
    }
}

TEST(Preset, RoundRectCornerRadiusFollowsItsAdjustValue) {
    const struct {
        double w, h;
        AdjustValues adjusts;
        double radius;
    } cases[] = {
        {400, 300, {}, 0.16667 * 300},
        {100, 600, {}, 0.16667 * 100},
        {400, 300, {{"adj", 50000}}, 150},
        {400, 300, {{"adj", 80000}}, 150}, // held at half the short side
        {400, 300, {{"adj", -5}}, 0},
    };
    // Expected radii: by default 0.16667 of the short side, so 50.0 at 400x300 and 16.67 at
    // 100x600. With adj 50000 the radius is 150. The value 80000 is held at that same 150. A
    // negative value gives 0.
    for (const auto& c : cases) {
        const Outline outline = preset("roundRect", c.w, c.h, c.adjusts);
        const auto arcs = commandsOf<ArcTo>(outline.paths.at(0));
        ASSERT_EQ(arcs.size(), 4u);
        for (const ArcTo* arc : arcs) {
            EXPECT_NEAR(arc->radiusX, c.radius, 1e-9);
            EXPECT_NEAR(arc->radiusY, c.radius, 1e-9);
        }
        // With radius r, the end points go clockwise from (0,r), each corner arc ending where the
        // next edge begins, and the Close returns to (0,r), nine points in all. When r is 0, each
        // corner's two points coincide.
        expectPoints(endPoints(outline.paths[0]), {{0, c.radius},
                                                   {c.radius, 0},
                                                   {c.w - c.radius, 0},
                                                   {c.w, c.radius},
                                                   {c.w, c.h - c.radius},
                                                   {c.w - c.radius, c.h},
                                                   {c.radius, c.h},
                                                   {0, c.h - c.radius},
                                                   {0, c.radius}});
    }
}

TEST(Preset, RightArrowHasItsShaftAndHead) {
    const Outline outline = preset("rightArrow", 400, 300);
    // At 400x300: the shaft band runs from y=75 to y=225, the head's base is at x=250, and the tip
    // is at (400,150). The list repeats the start at the end because of the Close.
    expectPoints(
        endPoints(outline.paths.at(0)),
        {{0, 75}, {250, 75}, {250, 0}, {400, 150}, {250, 300}, {250, 225}, {0, 225}, {0, 75}});
    EXPECT_EQ(outline.textRect.top, 75);
    EXPECT_EQ(outline.textRect.right, 325);
    EXPECT_EQ(outline.textRect.bottom, 225);
}

TEST(Preset, WedgeRectCalloutPointsItsTipWhereTheAdjustValuesSay) {
    const struct {
        AdjustValues adjusts;
        std::vector<Point> bottomEdge; // from the right corner to the left one
        Rect bounds;
    } cases[] = {
        {{}, {{400, 300}, {500.0 / 3, 300}, {200 - 400 * 0.20833, 337.5}}, {0, 0, 400, 337.5}},
        {{{"adj1", 50000}, {"adj2", 80000}},
         {{400, 300}, {1000.0 / 3, 300}, {400, 390}},
         {0, 0, 400, 390}},
    };
    for (const auto& c : cases) {
        const Outline outline = preset("wedgeRectCallout", 400, 300, c.adjusts);
        const std::vector<Point> points = endPoints(outline.paths.at(0));
        // Seventeen end points including the Close. points[8], [9] and [10] are the bottom-right
        // corner, the point where the wedge leaves the bottom edge, and the tip.
        ASSERT_EQ(points.size(), 17u);
        // The tip sits off the centre by adj/100000 of the size: 200+0.5×400=400 and
        // 150+0.8×300=390 in the second case. By default it lies below the box at y=337.5, which
        // is why the bounds reach past 300.
        expectPoints({points[8], points[9], points[10]}, c.bottomEdge);
        const Rect box = bounds(points);
        EXPECT_NEAR(box.right, c.bounds.right, 1e-9);
        EXPECT_NEAR(box.bottom, c.bounds.bottom, 1e-9);
    }
}

TEST(Preset, FillAndStrokeOfEachPathAsDefined) {
    using F = FillMode;
    const struct {
        const char* name;
        std::vector<std::pair<FillMode, bool>> paths; // fill, stroke
    } cases[] = {
        {"line", {{F::Norm, true}}},
        {"straightConnector1", {{F::None, true}}},
        {"arc", {{F::Norm, false}, {F::None, true}}},
        {"borderCallout1", {{F::Norm, true}, {F::None, true}}},
        {"callout1", {{F::Norm, false}, {F::None, true}}},
        {"accentCallout1", {{F::Norm, false}, {F::None, true}, {F::None, true}}},
        {"can", {{F::Norm, false}, {F::Lighten, false}, {F::None, true}}},
        {"cube",
         {{F::Norm, false}, {F::DarkenLess, false}, {F::LightenLess, false}, {F::None, true}}},
        {"bevel",
         {{F::Norm, false},
          {F::LightenLess, false},
          {F::DarkenLess, false},
          {F::Lighten, false},
          {F::Darken, false},
          {F::None, true}}},
    };
    // Fill and stroke must match per path and in order. In every multi-path case the shading paths
    // come first, unstroked, and a final unfilled path carries the stroke.
    for (const auto& c : cases) {
        const Outline outline = preset(c.name, 400, 300);
        std::vector<std::pair<FillMode, bool>> actual;
        for (const OutlinePath& path : outline.paths)
            actual.emplace_back(path.fill, path.stroke);
        EXPECT_EQ(actual, c.paths) << c.name;
    }
    // extrusionOk is checked separately: it is off on callout1's first path and on for the
    // rectangle.
    EXPECT_FALSE(preset("callout1", 400, 300).paths.at(0).extrusionOk);
    EXPECT_TRUE(preset("rect", 400, 300).paths.at(0).extrusionOk);
}

TEST(Preset, LineAndStraightConnectorAreOneOpenSegment) {
    for (const char* name : {"line", "straightConnector1"}) {
        const Outline outline = preset(name, 400, 300);
        ASSERT_EQ(outline.paths.size(), 1u);
        const auto& commands = outline.paths[0].commands;
        // Exactly two commands and no Close: a single open diagonal from corner to corner.
        ASSERT_EQ(commands.size(), 2u) << name;
        EXPECT_EQ(std::get<MoveTo>(commands[0]).to, (Point{0, 0}));
        EXPECT_EQ(std::get<LineTo>(commands[1]).to, (Point{400, 300}));
    }
}

// arc, pie, chord and blockArc compute their arcs' end points with guides of their own (cat2,
// sat2); the arcs drawn from their angles must end on those points, on any ellipse.
TEST(Preset, ArcsEndWhereThePresetsOwnGuidesPutThem) {
    const struct {
        const char* name;
        AdjustValues adjusts;
    } shapes[] = {
        {"arc", {}},      {"arc", {{"adj1", 1000000}, {"adj2", 9000000}}},
        {"pie", {}},      {"pie", {{"adj1", 17000000}, {"adj2", 3000000}}},
        {"chord", {}},    {"chord", {{"adj1", 20000000}, {"adj2", 7000000}}},
        {"blockArc", {}}, {"blockArc", {{"adj1", 2000000}, {"adj2", 13000000}, {"adj3", 10000}}},
    };
    for (const auto& shape : shapes) {
        for (const auto& size : std::vector<std::pair<double, double>>{{400, 300}, {90, 700}}) {
            const double w = size.first, h = size.second;
            const Outline outline = preset(shape.name, w, h, shape.adjusts);
            const std::string name = shape.name;
            const auto arcs = commandsOf<ArcTo>(outline.paths.at(0));
            // Each coordinate re-evaluates the preset's guides from scratch at the same size and
            // adjust values as the outline.
            const auto at = [&](const char* x, const char* y) {
                return Point{guide(name, x, w, h, shape.adjusts),
                             guide(name, y, w, h, shape.adjusts)};
            };
            SCOPED_TRACE(name + " " + std::to_string(w) + "x" + std::to_string(h));
            EXPECT_EQ(std::get<MoveTo>(outline.paths[0].commands[0]).to, at("x1", "y1"));
            if (name == "blockArc") {
                ASSERT_EQ(arcs.size(), 2u);
                // blockArc draws two arcs, the outer and the inner band edge, ending at x3,y3 and
                // x4,y4. The other three shapes draw one arc each, ending at x2,y2. The 1e-6
                // tolerance absorbs the difference between an arc end computed from angles and the
                // guides' own trigonometry.
                expectPoints({arcs[0]->to, arcs[1]->to}, {at("x3", "y3"), at("x4", "y4")}, 1e-6);
            } else {
                ASSERT_EQ(arcs.size(), 1u);
                expectPoints({arcs[0]->to}, {at("x2", "y2")}, 1e-6);
            }
        }
    }
}

TEST(Preset, PieIsAWedgeToTheCentreWithItsTextInside) {
    const Outline outline = preset("pie", 400, 300);
    const std::vector<Point> points = endPoints(outline.paths.at(0));
    // MoveTo on the right (400,150), an arc to the top (200,0), a line to the centre (200,150),
    // and the Close back to the start.
    expectPoints(points, {{400, 150}, {200, 0}, {200, 150}, {400, 150}}, 1e-9);
    // The arc from right to top runs the long way round, through the left and the bottom, so the
    // sampled bounds reach x=0 and y=300.
    const Rect box = bounds(sampledPoints(outline.paths[0]));
    EXPECT_NEAR(box.left, 0, 1e-9);
    EXPECT_NEAR(box.bottom, 300, 1e-9);
    // The text rectangle is the square inscribed in the ellipse at 45°, the right way round.
    const double dx = 200 * std::cos(std::numbers::pi / 4),
                 dy = 150 * std::sin(std::numbers::pi / 4);
    EXPECT_NEAR(outline.textRect.left, 200 - dx, 1e-9);
    EXPECT_NEAR(outline.textRect.top, 150 - dy, 1e-9);
    EXPECT_NEAR(outline.textRect.right, 200 + dx, 1e-9);
    EXPECT_NEAR(outline.textRect.bottom, 150 + dy, 1e-9);
}

TEST(Preset, ArcPresetIsAnUnfilledStrokeOverAFilledWedge) {
    const Outline outline = preset("arc", 400, 300);
    ASSERT_EQ(outline.paths.size(), 2u);
    // The first path is the closed, filled wedge with no stroke. The second is the open stroke
    // along the arc alone.
    EXPECT_TRUE(isClosed(outline.paths[0]));
    EXPECT_FALSE(isClosed(outline.paths[1]));
    // Default: a quarter from the top (270°) clockwise to the right (0°).
    expectPoints(endPoints(outline.paths[1]), {{200, 0}, {400, 150}});
}

TEST(Preset, Star5HasTenCornersMirroredAboutItsCentre) {
    const Outline outline = preset("star5", 400, 400);
    std::vector<Point> corners = endPoints(outline.paths.at(0));
    ASSERT_EQ(corners.size(), 11u); // ten corners and the close
    corners.pop_back();
    // The third end point is the top spike, exactly on the centre line.
    EXPECT_EQ(corners[2], (Point{200, 0}));
    for (const Point& corner : corners) {
        // Each corner must have a partner reflected about x=200. Together with the centre-line top
        // spike, this makes the star symmetric left to right.
        const bool mirrored = std::any_of(corners.begin(), corners.end(), [&](const Point& p) {
            return std::fabs(p.x - (400 - corner.x)) < 1e-9 && std::fabs(p.y - corner.y) < 1e-9;
        });
        EXPECT_TRUE(mirrored) << corner.x << "," << corner.y;
    }
    const Rect box = bounds(corners);
    // The outer corners come from trigonometry, so the edges are checked to 0.01, not exactly.
    EXPECT_NEAR(box.left, 0, 0.01);
    EXPECT_NEAR(box.right, 400, 0.01);
    EXPECT_NEAR(box.bottom, 400, 0.01);
}

TEST(Preset, HeartIsTwoCubicLobesFromItsNotchToItsTip) {
    const Outline outline = preset("heart", 480, 300);
    const auto& commands = outline.paths.at(0).commands;
    ASSERT_EQ(commands.size(), 4u);
    // At 480x300 the notch is at (w/2, h/4) = (240,75) and the tip at (240,300). Four commands: a
    // MoveTo, two cubics and a Close.
    EXPECT_EQ(std::get<MoveTo>(commands[0]).to, (Point{240, 75}));
    const CubicTo& right = std::get<CubicTo>(commands[1]);
    EXPECT_EQ(right.control1, (Point{340, -100}));
    EXPECT_EQ(right.control2, (Point{730, 75}));
    EXPECT_EQ(right.to, (Point{240, 300}));
    const CubicTo& left = std::get<CubicTo>(commands[2]);
    EXPECT_EQ(left.control1, (Point{-250, 75}));
    EXPECT_EQ(left.control2, (Point{140, -100}));
    EXPECT_EQ(left.to, (Point{240, 75}));
    // The control points lie outside the box, so the true bounds come from the curve itself. Dense
    // sampling at 200 per cubic finds them to within 0.05, with the lobes bulging about 1.75 past
    // each side. The bottom is exact because the tip is an end point.
    const Rect box = bounds(sampledPoints(outline.paths[0], 200));
    EXPECT_NEAR(box.left, -1.75, 0.05);
    EXPECT_NEAR(box.right, 481.75, 0.05);
    EXPECT_NEAR(box.top, 3.72, 0.05);
    EXPECT_EQ(box.bottom, 300);
}

// cloud draws in its own 43200 x 43200 space: at any size it is that drawing stretched.
TEST(Preset, CloudIsItsOwnDrawingStretchedToTheBox) {
    const Outline reference = preset("cloud", 43200, 43200);
    for (const auto& [w, h] : std::vector<std::pair<double, double>>{{400, 300}, {100, 600}}) {
        const Outline outline = preset("cloud", w, h);
        ASSERT_EQ(outline.paths.size(), reference.paths.size());
        for (std::size_t i = 0; i < outline.paths.size(); ++i) {
            // Reference samples are scaled per axis into w by h. The tolerance is 1e-9 of the
            // reference size, since rounding grows with the 43200 coordinates.
            std::vector<Point> expected = sampledPoints(reference.paths[i]);
            for (Point& p : expected)
                p = {p.x * w / 43200, p.y * h / 43200};
            expectPoints(sampledPoints(outline.paths[i]), expected, 1e-9 * 43200);
        }
        const Rect box = bounds(sampledPoints(outline.paths.at(0)));
        // The outline must nearly fill the box across its width without spilling more than 1% past
        // either side.
        EXPECT_GT(box.left, -0.01 * w);
        EXPECT_LT(box.right, 1.01 * w);
        EXPECT_GT(box.right, 0.95 * w);
    }
    EXPECT_EQ(reference.paths.at(0).fill, FillMode::Norm);
    EXPECT_EQ(reference.paths.size(), 2u); // the outline and the inner lines, unfilled
    EXPECT_EQ(reference.paths.at(1).fill, FillMode::None);
}

// Every preset at every size, degenerate and extreme ones included, and with adjust values far
// out of range, gives finite paths whose subpaths each begin with a MoveTo.
TEST(Preset, EveryPresetEvaluatesToFiniteWellFormedPathsAtAnySize) {
    // The sizes include both sides zero, one side zero, extreme aspect ratios, a sub-unit width
    // and very large values.
    const std::vector<std::pair<double, double>> sizes = {
        {400, 300}, {300, 400}, {914400, 914400}, {0, 0},    {0, 200},
        {200, 0},   {1e6, 1},   {1, 1e6},         {1e-3, 5}, {12700, 1e9}};
    for (std::string_view name : presetNames()) {
        const Result<const Geometry*> geometry = presetGeometry(name);
        ASSERT_TRUE(geometry.ok()) << geometry.error();
        // Three runs per size: no adjust values, every adjust value set to -1e9, and every one set
        // to 1e9. A preset without adjust names gets three identical runs.
        std::vector<AdjustValues> adjustSets = {{}, {}, {}};
        for (const std::string& adjust : (*geometry)->adjustNames) {
            adjustSets[1][adjust] = -1e9;
            adjustSets[2][adjust] = 1e9;
        }
        for (const auto& [w, h] : sizes) {
            for (const AdjustValues& adjusts : adjustSets) {
                const Result<Outline> outline = evaluatePreset(name, w, h, adjusts);
                ASSERT_TRUE(outline.ok()) << name << ": " << outline.error();
                EXPECT_TRUE(allFinite(*outline)) << name << " " << w << "x" << h;
                EXPECT_FALSE(outline->paths.empty()) << name;
                for (const OutlinePath& path : outline->paths) {
                    // open starts false, so the first command must be a MoveTo. It becomes false
                    // again after each Close, so the next command must start a new subpath.
                    bool open = false;
                    for (const PathCommand& command : path.commands) {
                        const bool isMove = std::holds_alternative<MoveTo>(command);
                        EXPECT_TRUE(open || isMove) << name << ": a subpath without a start";
                        open = !std::holds_alternative<Close>(command);
                    }
                }
            }
        }
        // At degenerate sizes the tab presets' text rectangles turn inside out by their own
        // formulas; at ordinary sizes none may.
        for (const auto& [w, h] : {sizes[0], sizes[1], sizes[2]}) {
            // preset, not evaluatePreset, so a failure here is recorded and the empty text
            // rectangle passes the comparisons.
            const Rect text = preset(name, w, h).textRect;
            EXPECT_LE(text.left, text.right) << name << " " << w << "x" << h;
            EXPECT_LE(text.top, text.bottom) << name << " " << w << "x" << h;
        }
    }
}
