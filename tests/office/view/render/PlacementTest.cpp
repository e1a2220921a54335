// Drawing and pointing at shapes agree on where a shape is: a turned rectangle inside a turned
// group inside a mirrored group with child spaces of their own is hit exactly where it is drawn.

#include "SlideFixture.h"

#include "office/view/ShapeHitTest.h"

#include <QPolygonF>

#include <cmath>

namespace {

using namespace fixture;

std::string emu(int points) {
    return std::to_string(points * 12700);
}

std::string groupXml(int id, const std::string& transform, const std::string& off,
                     const std::string& ext, const std::string& childOff,
                     const std::string& childExt, const std::string& members) {
    return "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"" + std::to_string(id) +
           "\" name=\"Group\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm" +
           transform + "><a:off " + off + "/><a:ext " + ext + "/><a:chOff " + childOff +
           "/><a:chExt " + childExt + "/></a:xfrm></p:grpSpPr>" + members + "</p:grpSp>";
}

std::string at(int x, int y) {
    return "x=\"" + emu(x) + "\" y=\"" + emu(y) + "\"";
}

std::string size(int cx, int cy) {
    return "cx=\"" + emu(cx) + "\" cy=\"" + emu(cy) + "\"";
}

// The outer group (200,100 400x200 on the slide) is mirrored and halves its members' boxes; the
// inner one (turned a quarter), halved to 200x200, shows a child space of that size. The red
// rectangle, 100x50 turned by 30 degrees in the inner group's child space, is centred on
// (425, 200) on the slide.
class DrawingAndHitTesting : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string red =
            rect(150, 100, 100, 50, solid("FF0000") + kNoLine, "", "rect", " rot=\"1800000\"");
        const std::string inner = groupXml(3, " rot=\"5400000\"", at(0, 0), size(400, 400),
                                           at(100, 100), size(200, 200), red);
        slide.addShapes(groupXml(2, " flipH=\"1\"", at(200, 100), size(400, 200), at(0, 0),
                                 size(800, 400), inner));
        const std::vector<office::Shape> top = slide.slide.shapes();
        ASSERT_EQ(top.size(), 1u);
        const std::vector<office::Shape> middle = top.front().children();
        ASSERT_EQ(middle.size(), 1u);
        const std::vector<office::Shape> leaves = middle.front().children();
        ASSERT_EQ(leaves.size(), 1u);
        leaf = leaves.front();
    }

    bool hits(QPointF point, double tolerance) const {
        return office::view::shapeAt({leaf}, point, tolerance).has_value();
    }

    SlideFixture slide;
    office::Shape leaf;
};

TEST_F(DrawingAndHitTesting, AgreeOnAShapeTurnedAndMirroredThroughNestedGroups) {
    const QImage image = slide.render();
    const QColor red(255, 0, 0);
    ASSERT_TRUE(isColor(image.pixel(425, 200), red)) << "the rectangle is drawn at its centre";
    EXPECT_TRUE(hits({425.5, 200.5}, 0));
    // Everything red lies well inside the window compared pixel by pixel.
    const QRect window(325, 100, 200, 200);
    ASSERT_TRUE(window.adjusted(2, 2, -2, -2).contains(boundsOf(image, red, 40)));
    int drawn = 0;
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            const QPointF centre(x + 0.5, y + 0.5);
            // Antialiased edges are neither here nor there: a pixel's centre within 1.5 points
            // of the outline may go either way.
            const bool isRed = isColor(image.pixel(x, y), red, 40);
            drawn += isRed;
            if (isRed) {
                EXPECT_TRUE(hits(centre, 1.5)) << "drawn but not hit at " << x << "," << y;
            } else if (qGray(image.pixel(x, y)) > 250) {
                EXPECT_FALSE(hits(centre, -1.5)) << "hit but not drawn at " << x << "," << y;
            }
        }
    }
    EXPECT_NEAR(drawn, 100 * 50, 300);
}

TEST_F(DrawingAndHitTesting, OutlineIsTheDrawnRectangle) {
    // Turned by 30 degrees, a quarter more by the inner group, then mirrored: its long side
    // runs at 60 degrees below the horizontal to the right, so its corners lie at
    // centre +/- (50 cos 60 -/+ 25 sin 60, 50 sin 60 +/- 25 cos 60) in some order.
    const QPolygonF outline = office::view::shapeOutline(leaf);
    ASSERT_EQ(outline.size(), 5); // closed
    const QRectF bounds = outline.boundingRect();
    const double halfWidth = 50 * 0.5 + 25 * std::sqrt(3.0) / 2;
    const double halfHeight = 50 * std::sqrt(3.0) / 2 + 25 * 0.5;
    EXPECT_NEAR(bounds.center().x(), 425, 1e-6);
    EXPECT_NEAR(bounds.center().y(), 200, 1e-6);
    EXPECT_NEAR(bounds.width(), 2 * halfWidth, 1e-6);
    EXPECT_NEAR(bounds.height(), 2 * halfHeight, 1e-6);
    // The end of the long axis lies down and to the right of the centre, not up and to the right
    // as it would without the mirror.
    const QPointF end(425 + 40 * 0.5, 200 + 40 * std::sqrt(3.0) / 2);
    const QPointF unmirrored(425 + 40 * 0.5, 200 - 40 * std::sqrt(3.0) / 2);
    EXPECT_TRUE(hits(end, 0));
    EXPECT_FALSE(hits(unmirrored, 0));
    EXPECT_TRUE(isColor(slide.render().pixel(int(end.x()), int(end.y())), QColor(255, 0, 0)));
}

} // namespace
