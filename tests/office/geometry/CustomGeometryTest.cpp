/*
 * Checks that custom geometry XML is read by readCustomGeometry and drawn by evaluate into an
 * Outline of paths, a text rectangle and connection sites fitted to a given box, and that
 * readPresetGeometry reads a preset's name and adjust values. XML text is parsed with pugixml,
 * read, then evaluated. Reading and drawing errors both come back through one Result, so tests can
 * look for phrases in the message. Freeforms taken from real documents are compared against their
 * own path coordinates times the box's scale factors. Tables of malformed input each name a phrase
 * that the error must contain.
 */
#include "office/geometry/Evaluate.h"
#include "office/geometry/GeometryXml.h"
#include "office/geometry/Presets.h"

#include "CorpusFreeforms.h"
#include "OutlineTesting.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

using namespace office::geometry;
using namespace geometrytest;

namespace {

// Parsed XML that keeps its document alive for as long as the node is used.
struct Xml {
    // A parse failure is recorded as a non-fatal test failure and the object is still built;
    // root() then returns pugixml's empty node, which the readers must refuse.
    explicit Xml(const std::string& text) {
        const pugi::xml_parse_result parsed = document.load_string(text.c_str());
        EXPECT_TRUE(parsed) << parsed.description();
    }
    pugi::xml_node root() const { return document.document_element(); }
    // Nodes from root() point into this document, so an Xml must outlive every node and read
    // result taken from it.
    pugi::xml_document document;
};

// Read errors are rewrapped as GeometryError so that one Result<Outline> carries failures from
// both reading and evaluating; w and h are the size of the shape's box.
Result<Outline> drawCustom(const std::string& xml, double w, double h) {
    const Xml parsed(xml);
    const Result<Geometry> geometry = readCustomGeometry(parsed.root());
    if (!geometry)
        return GeometryError{geometry.error()};
    return evaluate(*geometry, w, h);
}

// A failure is reported with the shape's name, and an empty Outline is returned so the caller's
// size assertions fail instead of indexing into missing paths.
Outline drawFreeform(const CorpusFreeform& freeform) {
    Result<Outline> outline = drawCustom(freeform.xml, freeform.width, freeform.height);
    if (!outline) {
        ADD_FAILURE() << freeform.shape << ": " << outline.error();
        return {};
    }
    return std::move(outline).value();
}

// A custom geometry with one path of the given attributes and commands.
std::string customPath(const std::string& attributes, const std::string& commands) {
    // Guide g is defined as 10 so that points can name a guide; attributes and commands are pasted
    // in unescaped, which lets the malformed cases inject bad values.
    return "<a:custGeom><a:gdLst><a:gd name=\"g\" fmla=\"val 10\"/></a:gdLst><a:pathLst>"
           "<a:path " +
           attributes + ">" + commands + "</a:path></a:pathLst></a:custGeom>";
}

// x and y are formula tokens, either numbers or guide names such as "g".
std::string point(const char* x, const char* y) {
    return std::string("<a:pt x=\"") + x + "\" y=\"" + y + "\"/>";
}

// The size check is an ASSERT, so a count mismatch ends only this helper; each coordinate is then
// compared within tolerance and labelled with its index.
void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected,
                  double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

} // namespace

// Its path has its own 1915417 x 455782 space in a box of 1916112 x 455612; its text
// rectangle is computed by guides to be the whole box.
TEST(CustomGeometry, CorpusPolylineIsStretchedFromItsOwnSpace) {
    const Outline outline = drawFreeform(kPolyline);
    // Scale factors from the path's own space to the box; for example, the path point (1915417,
    // 310602) must land at (width, 310602 * sy).
    const double sx = kPolyline.width / 1915417, sy = kPolyline.height / 455782;
    ASSERT_EQ(outline.paths.size(), 1u);
    EXPECT_EQ(outline.paths[0].fill, FillMode::Norm);
    expectPoints(
        endPoints(outline.paths[0]),
        {{0, 0}, {0, 310602 * sy}, {1915417 * sx, 310602 * sy}, {1915417 * sx, 455782 * sy}}, 1e-6);
    EXPECT_NEAR(outline.textRect.left, 0, 1e-6);
    EXPECT_NEAR(outline.textRect.top, 0, 1e-6);
    EXPECT_NEAR(outline.textRect.right, kPolyline.width, 1e-6);
    EXPECT_NEAR(outline.textRect.bottom, kPolyline.height, 1e-6);
    // The four sites are placed from the box, not the path space: the first is at the top centre
    // facing 270 degrees, the last at the left centre facing 180.
    ASSERT_EQ(outline.connectionSites.size(), 4u);
    EXPECT_EQ(outline.connectionSites[0].position, (Point{kPolyline.width / 2, 0}));
    EXPECT_EQ(outline.connectionSites[0].angle, 270);
    EXPECT_EQ(outline.connectionSites[3].position, (Point{0, kPolyline.height / 2}));
    EXPECT_EQ(outline.connectionSites[3].angle, 180);
}

// A rounded rectangle written in a 21600 space whose arcs take their angles from a hundred
// guides (?:, cos, abs, pin over pi written as 5419351 / 1725033): corners of 2160 / 21600 of
// the short side, drawn anticlockwise from the top left.
TEST(CustomGeometry, CorpusRoundedRectangleFromComputedArcAngles) {
    const Outline outline = drawFreeform(kRoundedRectangleOfArcs);
    const double w = kRoundedRectangleOfArcs.width, h = kRoundedRectangleOfArcs.height;
    // Corners are 2160 / 21600 = 0.1 of the short side, which here is h.
    const double r = 0.1 * h;
    ASSERT_EQ(outline.paths.size(), 1u);
    expectPoints(
        endPoints(outline.paths[0]),
        {{r, 0}, {0, r}, {0, h - r}, {r, h}, {w - r, h}, {w, h - r}, {w, r}, {w - r, 0}, {r, 0}},
        1e-6);
    // The end points show commands 1 and 3 are the top-left and bottom-left corner arcs; a sweep
    // of -90 is what makes the drawing run anticlockwise.
    for (const ArcTo* arc : {&std::get<ArcTo>(outline.paths[0].commands.at(1)),
                             &std::get<ArcTo>(outline.paths[0].commands.at(3))}) {
        EXPECT_NEAR(arc->radiusX, r, 1e-6);
        EXPECT_NEAR(arc->radiusY, r, 1e-6);
        EXPECT_NEAR(arc->sweepAngle, -90, 1e-9);
    }
    // The text rectangle's corners sit at the 45 degree point of each corner arc, which is r (1 -
    // cos 45°) ≈ 0.293 r in from each edge; the loose tolerance of 1 allows for pi being a ratio
    // of guides.
    const double inset = r * (1 - std::cos(std::numbers::pi / 4));
    EXPECT_NEAR(outline.textRect.left, inset, 1);
    EXPECT_NEAR(outline.textRect.top, inset, 1);
    EXPECT_NEAR(outline.textRect.right, w - inset, 1);
    EXPECT_NEAR(outline.textRect.bottom, h - inset, 1);
}

TEST(CustomGeometry, CorpusCurvesAreStretchedFromTheirOwnSpace) {
    const Outline outline = drawFreeform(kRoundedRectangleOfCurves);
    // Each axis has its own factor, since the path space and the box have different proportions.
    const double sx = kRoundedRectangleOfCurves.width / 1567160,
                 sy = kRoundedRectangleOfCurves.height / 995146;
    ASSERT_EQ(outline.paths.size(), 1u);
    const auto& commands = outline.paths[0].commands;
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(std::get<MoveTo>(commands[0]).to, (Point{0, 99515 * sy}));
    const CubicTo& first = std::get<CubicTo>(commands[1]);
    expectPoints({first.control1, first.control2, first.to},
                 {{0, 73122 * sy}, {10485 * sx, 47810 * sy}, {29147 * sx, 29147 * sy}}, 1e-6);
    EXPECT_EQ(std::get<LineTo>(commands[3]).to, (Point{1467645 * sx, 0}));
    EXPECT_TRUE(std::holds_alternative<Close>(commands.back()));
    // The curves must reach exactly to the box's edges; sampling catches control points or curve
    // bulges that would go past them.
    const Rect box = bounds(sampledPoints(outline.paths[0]));
    EXPECT_NEAR(box.left, 0, 1e-6);
    EXPECT_NEAR(box.top, 0, 1e-6);
    EXPECT_NEAR(box.right, kRoundedRectangleOfCurves.width, 1e-6);
    EXPECT_NEAR(box.bottom, kRoundedRectangleOfCurves.height, 1e-6);
    // Site 4 sits on the path's first moveTo point, at its stretched y and angle 0.
    ASSERT_EQ(outline.connectionSites.size(), 17u);
    expectPoints({outline.connectionSites[4].position}, {{0, 99515 * sy}}, 1e-6);
    EXPECT_EQ(outline.connectionSites[4].angle, 0);
}

// Drawing that goes on without a moveTo, at the start or after a close, starts at the current
// point; a close with nothing open is nothing.
TEST(CustomGeometry, EverySubpathBeginsWithAMoveTo) {
    // With g = 10, no path w or h and a 10 x 10 box, coordinates come out unscaled. The input is
    // line, line, close, line, close, close. A moveTo to (0, 0) is expected before each subpath,
    // and the second close, having nothing open, is dropped, leaving 7 commands.
    const Result<Outline> outline =
        drawCustom(customPath("", "<a:lnTo>" + point("g", "0") + "</a:lnTo><a:lnTo>" +
                                      point("g", "g") + "</a:lnTo><a:close/><a:lnTo>" +
                                      point("0", "g") + "</a:lnTo><a:close/><a:close/>"),
                   10, 10);
    ASSERT_TRUE(outline.ok()) << outline.error();
    const auto& commands = outline->paths.at(0).commands;
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(std::get<MoveTo>(commands[0]).to, (Point{0, 0}));
    EXPECT_EQ(std::get<LineTo>(commands[1]).to, (Point{10, 0}));
    EXPECT_EQ(std::get<LineTo>(commands[2]).to, (Point{10, 10}));
    EXPECT_TRUE(std::holds_alternative<Close>(commands[3]));
    // After a close the current point is the closed subpath's start (0, 0), so the new subpath
    // starts there.
    EXPECT_EQ(std::get<MoveTo>(commands[4]).to, (Point{0, 0}));
    EXPECT_EQ(std::get<LineTo>(commands[5]).to, (Point{0, 10}));
    EXPECT_TRUE(std::holds_alternative<Close>(commands[6]));

    // The standard's accent callouts close a lone moveTo and go on drawing from it.
    const Outline accent = evaluatePreset("accentCallout1", 400, 300).value();
    // Path 1 is expected as moveTo, close, moveTo to that same point, then a line reaching the
    // box's bottom at y = 300.
    const auto& bar = accent.paths.at(1).commands;
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<Close>(bar[1]));
    EXPECT_EQ(std::get<MoveTo>(bar[2]).to, std::get<MoveTo>(bar[0]).to);
    EXPECT_EQ(std::get<LineTo>(bar[3]).to.y, 300);
}

TEST(CustomGeometry, QuadraticCurvesAndPrefixesAreRead) {
    // The default namespace leaves the element names without the a: prefix, and the reader must
    // accept them too.
    const std::string xml =
        "<custGeom xmlns=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><pathLst>"
        "<path w=\"100\" h=\"100\" stroke=\"0\" fill=\"darken\"><moveTo><pt x=\"0\" y=\"0\"/>"
        "</moveTo><quadBezTo><pt x=\"50\" y=\"100\"/><pt x=\"100\" y=\"0\"/></quadBezTo>"
        "</path></pathLst></custGeom>";
    // The 100 x 100 path space in a 200 x 50 box scales x by 2 and y by 0.5, so the control (50,
    // 100) becomes (100, 50) and the end (100, 0) becomes (200, 0).
    const Result<Outline> outline = drawCustom(xml, 200, 50);
    ASSERT_TRUE(outline.ok()) << outline.error();
    const OutlinePath& path = outline->paths.at(0);
    EXPECT_EQ(path.fill, FillMode::Darken);
    EXPECT_FALSE(path.stroke);
    const QuadTo& quad = std::get<QuadTo>(path.commands.at(1));
    EXPECT_EQ(quad.control, (Point{100, 50}));
    EXPECT_EQ(quad.to, (Point{200, 0}));
    // Without a rect element, the text rectangle is the whole box.
    EXPECT_EQ(outline->textRect.right, 200);
    EXPECT_EQ(outline->textRect.bottom, 50);
}

TEST(CustomGeometry, CoordinatesBeyondTheRangeOfNumbersAreAnError) {
    const std::string xml =
        customPath("w=\"1\"", "<a:moveTo>" + point("0", "0") + "</a:moveTo><a:lnTo>" +
                                  point("1e300", "0") + "</a:lnTo>");
    // In a path of width 1, x = 1e300 is scaled by the box width. A box width of 1 keeps it
    // finite, but 1e10 gives 1e310, which is past the largest double, and that must be reported as
    // an overflow.
    EXPECT_TRUE(drawCustom(xml, 1, 1).ok());
    const Result<Outline> outline = drawCustom(xml, 1e10, 1);
    ASSERT_FALSE(outline.ok());
    EXPECT_NE(outline.error().find("overflow"), std::string::npos) << outline.error();
}

TEST(CustomGeometry, AnEmptyGeometryDrawsNothing) {
    // Both gdLst and pathLst are missing: this is not an error, and the text rectangle still
    // defaults to the box.
    const Result<Outline> outline = drawCustom("<a:custGeom/>", 30, 20);
    ASSERT_TRUE(outline.ok()) << outline.error();
    EXPECT_TRUE(outline->paths.empty());
    EXPECT_EQ(outline->textRect.right, 30);
}

TEST(CustomGeometry, MalformedGeometryIsAnErrorThatSaysWhy) {
    const std::string moveTo = "<a:moveTo>" + point("0", "0") + "</a:moveTo>";
    // Each input is paired with a phrase that its error message must contain, covering attributes,
    // operand counts, unknown commands and guides, connection sites, the text rectangle, guide
    // formulas and the wrong element.
    const std::pair<std::string, const char*> cases[] = {
        {customPath("fill=\"sparkle\"", moveTo), "unknown fill mode \"sparkle\""},
        {customPath("stroke=\"maybe\"", moveTo), "invalid stroke value \"maybe\""},
        {customPath("extrusionOk=\"yes\"", moveTo), "invalid extrusionOk value \"yes\""},
        {customPath("w=\"-5\"", moveTo), "invalid path width \"-5\""},
        {customPath("h=\"tall\"", moveTo), "invalid path height \"tall\""},
        {customPath("", "<a:lnTo/>"), "lnTo needs 2 values, not 0"},
        {customPath("", "<a:cubicBezTo>" + point("0", "0") + point("1", "1") + "</a:cubicBezTo>"),
         "cubicBezTo needs 6 values, not 4"},
        {customPath("", "<a:arcTo wR=\"g\" hR=\"g\" stAng=\"0\"/>"), "missing value in arcTo"},
        {customPath("", "<a:spiralTo/>"), "unknown path command \"spiralTo\""},
        {customPath("", "<a:lnTo>" + point("nope", "0") + "</a:lnTo>"),
         "unknown guide \"nope\" in lnTo"},
        {"<a:custGeom><a:cxnLst><a:cxn ang=\"0\"/></a:cxnLst></a:custGeom>",
         "missing value in connection site x"},
        {"<a:custGeom><a:rect l=\"l\" t=\"t\" r=\"r\"/></a:custGeom>",
         "missing value in text rectangle"},
        {"<a:custGeom><a:gdLst><a:gd name=\"x\" fmla=\"pin 0 5\"/></a:gdLst></a:custGeom>",
         "too few operands in formula \"pin 0 5\" of guide \"x\""},
        {"<a:prstGeom prst=\"rect\"/>", "not a custom geometry element"},
    };
    for (const auto& [xml, message] : cases) {
        const Result<Outline> outline = drawCustom(xml, 100, 100);
        ASSERT_FALSE(outline.ok()) << xml;
        EXPECT_NE(outline.error().find(message), std::string::npos) << outline.error();
    }
    // A null node, with no element at all, is refused as well.
    EXPECT_FALSE(readCustomGeometry(pugi::xml_node()).ok());
}

TEST(PresetGeometryXml, ReadsThePresetAndTheShapesAdjustValues) {
    const Xml xml("<a:prstGeom prst=\"roundRect\"><a:avLst><a:gd name=\"adj\" fmla=\"val 25000\"/>"
                  "</a:avLst></a:prstGeom>");
    const Result<PresetShape> shape = readPresetGeometry(xml.root());
    ASSERT_TRUE(shape.ok()) << shape.error();
    EXPECT_EQ(shape->name, "roundRect");
    EXPECT_EQ(shape->adjusts, (AdjustValues{{"adj", 25000}}));
    const Outline outline = evaluatePreset(shape->name, 400, 200, shape->adjusts).value();
    // The arc radius is 25000 / 100000 of the short side 200, which is 50, so the adjust value
    // read from the XML reaches the preset's formulas.
    EXPECT_EQ(std::get<ArcTo>(outline.paths.at(0).commands.at(1)).radiusX, 50);

    // An empty avLst, a missing one, and an unprefixed element all give a name with no adjusts.
    for (const char* plain :
         {"<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>", "<prstGeom prst=\"rect\"/>"}) {
        const Result<PresetShape> rect = readPresetGeometry(Xml(plain).root());
        ASSERT_TRUE(rect.ok()) << rect.error();
        EXPECT_EQ(rect->name, "rect");
        EXPECT_TRUE(rect->adjusts.empty());
    }
}

TEST(PresetGeometryXml, RefusesWhatItCannotRead) {
    // An adjust value must be "val" of a literal number: a formula with operators, a guide name
    // such as w, or a gd without a name is refused, and so are a missing prst and the wrong
    // element.
    const std::pair<const char*, const char*> cases[] = {
        {"<a:prstGeom prst=\"rect\"><a:avLst><a:gd name=\"adj\" fmla=\"*/ 1 2 3\"/></a:avLst>"
         "</a:prstGeom>",
         "invalid adjust value \"adj\" = \"*/ 1 2 3\" of preset rect"},
        {"<a:prstGeom prst=\"rect\"><a:avLst><a:gd name=\"adj\" fmla=\"val w\"/></a:avLst>"
         "</a:prstGeom>",
         "invalid adjust value \"adj\""},
        {"<a:prstGeom prst=\"rect\"><a:avLst><a:gd fmla=\"val 5\"/></a:avLst></a:prstGeom>",
         "invalid adjust value \"\""},
        {"<a:prstGeom/>", "preset geometry without a preset name"},
        {"<a:custGeom/>", "not a preset geometry element"},
    };
    for (const auto& [xml, message] : cases) {
        const Result<PresetShape> shape = readPresetGeometry(Xml(xml).root());
        ASSERT_FALSE(shape.ok()) << xml;
        EXPECT_NE(shape.error().find(message), std::string::npos) << shape.error();
    }
}
