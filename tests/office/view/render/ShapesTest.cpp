// Shapes on a slide: where their fills land, how rotation, groups and inherited styles place
// and colour them, outlines and arrow heads.

#include "SlideFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fixture;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

TEST(Shapes, SolidRectangleFillsExactlyItsBox) {
    SlideFixture f;
    f.addShapes(rect(100, 50, 200, 80, solid("FF0000") + kNoLine));
    const QImage image = f.render();
    ASSERT_EQ(image.size(), QSize(960, 540));
    EXPECT_EQ(boundsOf(image, kRed), QRect(100, 50, 200, 80));
    EXPECT_TRUE(isColor(image.pixel(99, 90), Qt::white));
    EXPECT_TRUE(isColor(image.pixel(300, 90), Qt::white));
}

TEST(Shapes, RotationByAQuarterTurnSwapsTheExtentsAboutTheCentre) {
    SlideFixture f;
    f.addShapes(
        rect(100, 200, 200, 40, solid("FF0000") + kNoLine, "", "rect", R"( rot="5400000")"));
    const QRect bounds = boundsOf(f.render(), kRed);
    EXPECT_NEAR(bounds.width(), 40, 1);
    EXPECT_NEAR(bounds.height(), 200, 1);
    EXPECT_NEAR(bounds.center().x(), 200, 1);
    EXPECT_NEAR(bounds.center().y(), 220, 1);
}

TEST(Shapes, FlipsMirrorTheGeometryButNotTheBox) {
    SlideFixture f;
    // A right triangle has its right angle at the bottom left; flipped, at the bottom right.
    f.addShapes(
        rect(100, 100, 100, 100, solid("FF0000") + kNoLine, "", "rtTriangle", R"( flipH="1")"));
    const QImage image = f.render();
    const QRect red = boundsOf(image, kRed);
    EXPECT_EQ(red.bottomRight(), QPoint(199, 199));
    EXPECT_LE(red.left(), 102);
    EXPECT_LE(red.top(), 102);
    EXPECT_TRUE(isColor(image.pixel(195, 110), kRed));
    EXPECT_TRUE(isColor(image.pixel(105, 110), Qt::white));
}

TEST(Shapes, GroupTransformScalesItsMembersButNotTheirOutlines) {
    SlideFixture f;
    // Child space 0..100 mapped onto a box twice as large at (200, 100).
    f.addShapes(R"(<p:grpSp><p:nvGrpSpPr><p:cNvPr id="20" name="Group"/><p:cNvGrpSpPr/><p:nvPr/>
        </p:nvGrpSpPr><p:grpSpPr><a:xfrm><a:off x="2540000" y="1270000"/>
        <a:ext cx="2540000" cy="2540000"/><a:chOff x="0" y="0"/><a:chExt cx="100" cy="100"/>
        </a:xfrm></p:grpSpPr>
        <p:sp><p:nvSpPr><p:cNvPr id="21" name="Child"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>
        <p:spPr><a:xfrm><a:off x="50" y="0"/><a:ext cx="50" cy="50"/></a:xfrm>
        <a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="FF0000"/>
        </a:solidFill><a:ln w="25400"><a:solidFill><a:srgbClr val="0000FF"/></a:solidFill></a:ln>
        </p:spPr></p:sp></p:grpSp>)");
    const QImage image = f.render();
    // The child is the right upper quarter of the 200 by 200 box.
    const QRect blue = boundsOf(image, kBlue, 40);
    EXPECT_NEAR(blue.left(), 300, 1);
    EXPECT_NEAR(blue.right(), 400, 1);
    EXPECT_NEAR(blue.top(), 100, 1);
    EXPECT_NEAR(blue.bottom(), 200, 1);
    EXPECT_TRUE(isColor(image.pixel(304, 150), kRed));
    // A 2 pt outline stays 2 pt wide: it is not scaled with the group's child space.
    EXPECT_TRUE(isColor(image.pixel(350, 150), kRed));
}

TEST(Shapes, OwnStyleReferenceOutweighsTheFillItsPlaceholderInherits) {
    SlideFixture f;
    // The layout's title says "no fill"; the slide's title picks the theme's first fill style
    // (solid, in the reference's colour) through a style reference of its own.
    appendXml(office::shapeTreeOf(f.slide.layout().part()),
              R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title"/><p:cNvSpPr/><p:nvPr>
                 <p:ph type="title"/></p:nvPr></p:nvSpPr><p:spPr><a:xfrm>
                 <a:off x="1270000" y="1270000"/><a:ext cx="2540000" cy="1270000"/></a:xfrm>
                 <a:noFill/></p:spPr></p:sp>)");
    f.addShapes(R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title"/><p:cNvSpPr/><p:nvPr>
        <p:ph type="title"/></p:nvPr></p:nvSpPr><p:spPr/><p:style>
        <a:lnRef idx="0"><a:srgbClr val="000000"/></a:lnRef>
        <a:fillRef idx="1"><a:srgbClr val="FF0000"/></a:fillRef>
        <a:effectRef idx="0"><a:srgbClr val="000000"/></a:effectRef>
        <a:fontRef idx="minor"><a:srgbClr val="FFFFFF"/></a:fontRef></p:style></p:sp>)");
    EXPECT_EQ(boundsOf(f.render(), kRed), QRect(100, 100, 200, 100));
}

TEST(Shapes, BackgroundComesFromTheSlideElseTheMaster) {
    SlideFixture f;
    office::Part& master = f.slide.layout().master().part();
    prependXml(master.xml().document_element().child("p:cSld"), background(solid("0000FF")));
    EXPECT_TRUE(isColor(f.render().pixel(5, 5), kBlue));
    prependXml(f.slideRoot().child("p:cSld"), background(solid("FF0000")));
    EXPECT_TRUE(isColor(f.render().pixel(5, 5), kRed));
}

TEST(Shapes, ArrowHeadWidensTheEndOfALine) {
    SlideFixture f;
    f.addShapes(R"(<p:cxnSp><p:nvCxnSpPr><p:cNvPr id="30" name="Arrow"/><p:cNvCxnSpPr/><p:nvPr/>
        </p:nvCxnSpPr><p:spPr><a:xfrm><a:off x="1270000" y="2540000"/><a:ext cx="5080000" cy="0"/>
        </a:xfrm><a:prstGeom prst="line"><a:avLst/></a:prstGeom><a:ln w="25400">
        <a:solidFill><a:srgbClr val="000000"/></a:solidFill><a:tailEnd type="triangle"/></a:ln>
        </p:spPr></p:cxnSp>)");
    const QImage image = f.render();
    const auto inkHeight = [&](int x) {
        int height = 0;
        for (int y = 180; y < 220; ++y)
            height += qGray(image.pixel(x, y)) < 128;
        return height;
    };
    EXPECT_LE(inkHeight(200), 3); // the 2 pt line
    EXPECT_GE(inkHeight(496), 4); // the head, 3 line widths wide at its base
    EXPECT_LE(inkHeight(502), 0); // nothing beyond the tip
}

TEST(Shapes, OuterShadowFallsBehindTheShapeByItsDistanceAndDirection) {
    SlideFixture f;
    // 10 pt straight down and to the right of a 100 pt square.
    f.addShapes(rect(100, 100, 100, 100,
                     solid("FF0000") + kNoLine +
                         R"(<a:effectLst><a:outerShdw dist="179605" dir="2700000">)"
                         R"(<a:srgbClr val="0000FF"/></a:outerShdw></a:effectLst>)"));
    const QImage image = f.render();
    EXPECT_EQ(boundsOf(image, kRed), QRect(100, 100, 100, 100));
    EXPECT_EQ(boundsOf(image, kBlue), QRect(110, 110, 100, 100));
    EXPECT_TRUE(isColor(image.pixel(150, 150), kRed));
}

TEST(Shapes, ABlurredShadowFadesOutAcrossItsEdge) {
    SlideFixture f;
    // The shadow of the square above, blurred by 10 px.
    f.addShapes(rect(100, 100, 100, 100,
                     solid("FF0000") + kNoLine +
                         R"(<a:effectLst><a:outerShdw blurRad="127000" dist="179605" )"
                         R"(dir="2700000"><a:srgbClr val="0000FF"/></a:outerShdw></a:effectLst>)"));
    const QImage image = f.render();
    EXPECT_EQ(boundsOf(image, kRed), QRect(100, 100, 100, 100));
    // Down across the shadow's lower edge at y = 210: blue fading into the white slide.
    const int inside = QColor(image.pixel(150, 203)).red();
    const int atEdge = QColor(image.pixel(150, 210)).red();
    const int outside = QColor(image.pixel(150, 217)).red();
    EXPECT_LT(inside, atEdge);
    EXPECT_LT(atEdge, outside);
    EXPECT_GT(inside, 0);    // even inside the edge the blur lightens it
    EXPECT_LT(outside, 255); // and the shadow reaches past its edge
    EXPECT_TRUE(isColor(image.pixel(150, 240), Qt::white));
}

TEST(Shapes, AHostileBlurRadiusIsDrawnWithinThePage) {
    SlideFixture f;
    f.addShapes(rect(100, 100, 100, 100,
                     solid("FF0000") + kNoLine +
                         R"(<a:effectLst><a:outerShdw blurRad="9223372036854775807" )"
                         R"(dist="179605" dir="2700000"><a:srgbClr val="0000FF"/>)"
                         R"(</a:outerShdw></a:effectLst>)"));
    EXPECT_EQ(boundsOf(f.render(), kRed), QRect(100, 100, 100, 100));
}

TEST(Shapes, AReflectionIsAFadedMirrorBelowTheShapeOverItsExtent) {
    struct Case {
        const char* distance; // EMU; 254000 is 20 px here
        int top;              // where the reflection starts
    };
    for (const Case& c : {Case{"0", 200}, Case{"254000", 220}}) {
        SlideFixture f;
        // Fading from half to none over 40 % of a 100 px tall shape: 40 px at a quarter.
        f.addShapes(rect(100, 100, 200, 100,
                         solid("FF0000") + kNoLine +
                             R"(<a:effectLst><a:reflection stA="50000" endA="0" endPos="40000" )"
                             R"(dist=")" +
                             c.distance + R"("/></a:effectLst>)"));
        const QImage image = f.render();
        EXPECT_EQ(boundsOf(image, kRed), QRect(100, 100, 200, 100)) << c.distance;
        const QColor faded(image.pixel(200, c.top + 20));
        EXPECT_EQ(faded.red(), 255) << c.distance;
        EXPECT_NEAR(faded.green(), 191, 12) << c.distance;
        EXPECT_TRUE(isColor(image.pixel(200, c.top - 3), c.top == 200 ? kRed : Qt::white))
            << c.distance;
        EXPECT_TRUE(isColor(image.pixel(200, c.top + 43), Qt::white)) << c.distance;
    }
}

TEST(Shapes, ASoftEdgeFadesTheShapeInsideItsOutline) {
    SlideFixture f;
    // A 20 px soft edge: the shape shows from where it has faded half way, 10 px inside.
    f.addShapes(rect(100, 100, 200, 100,
                     solid("FF0000") + kNoLine +
                         R"(<a:effectLst><a:softEdge rad="254000"/></a:effectLst>)"));
    const QRect red = boundsOf(f.render(), kRed);
    EXPECT_NEAR(red.left(), 110, 1);
    EXPECT_NEAR(red.top(), 110, 1);
    EXPECT_NEAR(red.right(), 289, 1);
    EXPECT_NEAR(red.bottom(), 189, 1);
}

TEST(Shapes, HiddenShapesAreNotDrawn) {
    SlideFixture f;
    f.addShapes(rect(100, 50, 200, 80, solid("FF0000") + kNoLine));
    f.slide.shapeTree().last_child().child("p:nvSpPr").child("p:cNvPr").append_attribute("hidden") =
        "1";
    EXPECT_TRUE(boundsOf(f.render(), kRed).isEmpty());
}

} // namespace
