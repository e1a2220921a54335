// Which shape a click lands on: topmost first, hidden shapes passed over, rotated shapes by
// their turned outline, thin lines within a tolerance.

#include "office/view/ShapeHitTest.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

namespace {

using office::Shape;

// Shapes in points: Back (0,0 100x100) under Front (50,50 100x100); Hidden over both; Turned,
// 200x20 at (300,0) turned by 90 degrees; Line, a horizontal connector 200 long at y = 300.
constexpr const char* kTree = R"(<p:spTree
    xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"
    xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">
  <p:sp><p:nvSpPr><p:cNvPr id="2" name="Back"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
    <p:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="1270000" cy="1270000"/></a:xfrm></p:spPr></p:sp>
  <p:sp><p:nvSpPr><p:cNvPr id="3" name="Front"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
    <p:spPr><a:xfrm><a:off x="635000" y="635000"/><a:ext cx="1270000" cy="1270000"/></a:xfrm></p:spPr></p:sp>
  <p:sp><p:nvSpPr><p:cNvPr id="4" name="Hidden" hidden="1"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
    <p:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="2540000" cy="2540000"/></a:xfrm></p:spPr></p:sp>
  <p:sp><p:nvSpPr><p:cNvPr id="5" name="Turned"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
    <p:spPr><a:xfrm rot="5400000"><a:off x="3810000" y="0"/><a:ext cx="2540000" cy="254000"/></a:xfrm></p:spPr></p:sp>
  <p:cxnSp><p:nvCxnSpPr><p:cNvPr id="6" name="Line"/><p:cNvCxnSpPr/><p:nvPr/></p:nvCxnSpPr>
    <p:spPr><a:xfrm><a:off x="0" y="3810000"/><a:ext cx="2540000" cy="0"/></a:xfrm></p:spPr></p:cxnSp>
</p:spTree>)";

class ShapeHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(document_.load_string(kTree));
        shapes_ = office::shapesOf(document_.document_element(), nullptr);
        ASSERT_EQ(shapes_.size(), 5u);
    }

    std::string nameAt(QPointF point, double tolerance = 0) const {
        const std::optional<Shape> hit = office::view::shapeAt(shapes_, point, tolerance);
        return hit ? hit->name() : "";
    }

    pugi::xml_document document_;
    std::vector<Shape> shapes_;
};

TEST_F(ShapeHitTest, FindsTheTopmostVisibleShapeUnderThePoint) {
    const struct {
        QPointF point;
        double tolerance;
        const char* expected;
    } cases[] = {
        {{25, 25}, 0, "Back"},    {{75, 75}, 0, "Front"}, // both hold it: the later one is on top
        {{140, 140}, 0, "Front"}, {{175, 175}, 0, ""},    // only the hidden shape is there
        {{400, 80}, 0, "Turned"}, // inside the turned outline, outside the bounds as written
        {{320, 10}, 0, ""},       // inside the bounds as written, outside the turned outline
        {{100, 302}, 4, "Line"},  // a line has no area: the tolerance makes it hittable
        {{100, 302}, 0, ""},      {{100, 310}, 4, ""},    {{-1, -1}, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameAt(c.point, c.tolerance), c.expected)
            << "at " << c.point.x() << "," << c.point.y();
}

TEST_F(ShapeHitTest, OutlineOfATurnedShapeIsTurnedAboutItsCentre) {
    const QRectF turned = office::view::shapeOutline(shapes_[3]).boundingRect();
    EXPECT_NEAR(turned.left(), 390, 1e-6);
    EXPECT_NEAR(turned.top(), -90, 1e-6);
    EXPECT_NEAR(turned.width(), 20, 1e-6);
    EXPECT_NEAR(turned.height(), 200, 1e-6);
    EXPECT_TRUE(shapes_[2].hidden());
    EXPECT_FALSE(shapes_[0].hidden());
}

// A line's box may cover whole shapes below it: a click reaches them unless it is on the line.
// Square (0,0 100x100) under Diagonal, a line from its top-left to its bottom-right corner;
// Mirrored, a line in the box (200,0 100x100) flipped so that it runs from top-right to
// bottom-left.
constexpr const char* kLines = R"(<p:spTree
    xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"
    xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">
  <p:sp><p:nvSpPr><p:cNvPr id="2" name="Square"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
    <p:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="1270000" cy="1270000"/></a:xfrm>
      <a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:sp>
  <p:cxnSp><p:nvCxnSpPr><p:cNvPr id="3" name="Diagonal"/><p:cNvCxnSpPr/><p:nvPr/></p:nvCxnSpPr>
    <p:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="1270000" cy="1270000"/></a:xfrm>
      <a:prstGeom prst="line"><a:avLst/></a:prstGeom></p:spPr></p:cxnSp>
  <p:cxnSp><p:nvCxnSpPr><p:cNvPr id="4" name="Mirrored"/><p:cNvCxnSpPr/><p:nvPr/></p:nvCxnSpPr>
    <p:spPr><a:xfrm flipH="1"><a:off x="2540000" y="0"/><a:ext cx="1270000" cy="1270000"/></a:xfrm>
      <a:prstGeom prst="straightConnector1"><a:avLst/></a:prstGeom></p:spPr></p:cxnSp>
</p:spTree>)";

TEST(ShapeHitTestOfLines, ALineIsHitOnItsStrokeAndLetsClicksBesideItThrough) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kLines));
    const std::vector<Shape> shapes = office::shapesOf(document.document_element(), nullptr);
    ASSERT_EQ(shapes.size(), 3u);
    const struct {
        QPointF point;
        const char* expected;
    } cases[] = {
        {{50, 52}, "Diagonal"},  {{98, 99}, "Diagonal"}, // on the stroke, within the tolerance
        {{10, 90}, "Square"},    {{80, 20}, "Square"},   // in the line's box, away from its stroke
        {{110, 110}, ""},                                // beyond the line's end
        {{250, 50}, "Mirrored"}, {{298, 3}, "Mirrored"}, // the flipped line runs the other way
        {{220, 20}, ""},
    };
    for (const auto& c : cases) {
        const std::optional<Shape> hit = office::view::shapeAt(shapes, c.point, 3);
        EXPECT_EQ(hit ? hit->name() : "", c.expected) << c.point.x() << "," << c.point.y();
    }
}

} // namespace
