/*
 * Tests placeholder inheritance and shape transforms on small XML fragments, without a package.
 * Slides, layouts and masters are built from strings by placeholder() and xfrm() and wrapped by
 * inSpTree. They are passed to effectiveTransform as a chain of layout then master, with the
 * second InheritanceLevel flag false for the layout and true for the master. Other tests check the
 * key that placeholderOf derives, the mapping of group members onto the slide, and the conversion
 * from points to EMU.
 */
#include "XmlFixture.h"

#include "office/presentation/Placeholder.h"
#include "office/presentation/PresentationError.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using office::EmuRect;

namespace {

// Builds one p:sp with a fixed id of 2. The ph markup goes into nvPr and the xfrm markup into
// spPr, so an empty xfrm gives a shape with no position of its own.
std::string placeholder(const std::string& name, const std::string& ph,
                        const std::string& xfrm = "") {
    return "<p:sp><p:nvSpPr><p:cNvPr id='2' name='" + name + "'/><p:cNvSpPr/><p:nvPr>" + ph +
           "</p:nvPr></p:nvSpPr><p:spPr>" + xfrm + "</p:spPr></p:sp>";
}

// Only x varies, because x is the coordinate inheritedX reports; y, cx and cy are fixed, so every
// transform built here is complete.
std::string xfrm(int x) {
    return "<a:xfrm><a:off x='" + std::to_string(x) + "' y='2'/><a:ext cx='3' cy='4'/></a:xfrm>";
}

// A layout whose title and idx-1 body say where they are, whose ctrTitle-less title is typed
// "title", and whose date placeholder does not.
const std::string kLayout = placeholder("L title", "<p:ph type='title'/>", xfrm(100)) +
                            placeholder("L body", "<p:ph idx='1'/>", xfrm(101)) +
                            placeholder("L pic", "<p:ph type='pic' idx='2'/>") +
                            placeholder("L date", "<p:ph type='dt' sz='half' idx='10'/>");

// Every master placeholder has a position, with x from 200 to 202. An x of 2xx therefore tells
// which master placeholder was used, just as 100 and 101 tell which layout one was used.
const std::string kMaster = placeholder("M title", "<p:ph type='title'/>", xfrm(200)) +
                            placeholder("M body", "<p:ph type='body' idx='1'/>", xfrm(201)) +
                            placeholder("M date", "<p:ph type='dt' sz='half' idx='2'/>", xfrm(202));

// Resolves the shape's transform through the layout, then the master, and reports only its x. It
// gives nullopt when nothing in the chain supplies a full transform.
std::optional<std::int64_t> inheritedX(const std::string& slideShape) {
    const fixture::Fragment slide = fixture::inSpTree(slideShape);
    const fixture::Fragment layout = fixture::inSpTree(kLayout);
    const fixture::Fragment master = fixture::inSpTree(kMaster);
    // The array order is the search order: the layout is consulted before the master.
    const std::array chain = {office::InheritanceLevel{layout.document->document_element(), false},
                              office::InheritanceLevel{master.document->document_element(), true}};
    const auto rect = office::effectiveTransform(slide.node(), chain);
    return rect ? std::optional(rect->x) : std::nullopt;
}

TEST(Placeholder, InheritsPositionFromLayoutThenMaster) {
    struct Case {
        const char* what;
        std::string shape;
        std::optional<std::int64_t> x;
    };
    // Worked cases: type='subTitle' idx='9' matches no layout idx, so it is matched by kind to the
    // body and gets 101. pic idx='2' finds L pic, which has no xfrm, so the search continues to
    // the master body at 201. dt idx='10' finds L date without a position and then the master's
    // date at 202, even though that one has idx 2.
    const Case cases[] = {
        {"own position wins", placeholder("s", "<p:ph type='title'/>", xfrm(7)), 7},
        {"title from the layout's title", placeholder("s", "<p:ph type='title'/>"), 100},
        {"centred title matches a title", placeholder("s", "<p:ph type='ctrTitle'/>"), 100},
        {"content by idx", placeholder("s", "<p:ph idx='1'/>"), 101},
        {"subtitle by kind when idx is unknown",
         placeholder("s", "<p:ph type='subTitle' idx='9'/>"), 101},
        {"body without idx is not the title", placeholder("s", "<p:ph type='body'/>"), 101},
        {"layout placeholder without position: master body",
         placeholder("s", "<p:ph type='pic' idx='2'/>"), 201},
        {"date through the layout to the master's date",
         placeholder("s", "<p:ph type='dt' idx='10'/>"), 202},
        {"no placeholder, no position",
         "<p:sp><p:nvSpPr><p:cNvPr id='9' name='x'/><p:cNvSpPr/>"
         "<p:nvPr/></p:nvSpPr><p:spPr/></p:sp>",
         std::nullopt},
        {"nothing to inherit from", placeholder("s", "<p:ph type='sldNum' idx='12'/>"),
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inheritedX(c.shape), c.x) << c.what;
}

// An xfrm with an off but no ext does not count as the shape's own position, so the layout's title
// at x 100 is used instead.
TEST(Placeholder, PartialTransformIsNotAPosition) {
    EXPECT_EQ(inheritedX(placeholder("s", "<p:ph type='title'/>",
                                     "<a:xfrm><a:off x='5' y='5'/></a:xfrm>")),
              100);
}

// A ph with an idx but no type gets the type "obj", and its idx is kept as a string.
TEST(Placeholder, KeyDefaultsToObjectType) {
    const fixture::Fragment f = fixture::inSpTree(placeholder("s", "<p:ph idx='3'/>"));
    const auto key = office::placeholderOf(f.node());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->type, "obj");
    EXPECT_EQ(key->idx, "3");
}

TEST(Transform, GroupChildrenAreMappedToTheSlide) {
    // The group shows its child space (0,0)-(200,100) at (1000,2000) at half the size, inside an
    // outer group that moves it by 12700 EMU (one point) to the right.
    const fixture::Fragment f = fixture::inSpTree(
        "<p:grpSp><p:grpSpPr><a:xfrm><a:off x='12700' y='0'/><a:ext cx='10' cy='10'/>"
        "<a:chOff x='0' y='0'/><a:chExt cx='10' cy='10'/></a:xfrm></p:grpSpPr>"
        "<p:grpSp><p:grpSpPr><a:xfrm><a:off x='1000' y='2000'/><a:ext cx='100' cy='50'/>"
        "<a:chOff x='0' y='0'/><a:chExt cx='200' cy='100'/></a:xfrm></p:grpSpPr>" +
        placeholder("child", "",
                    "<a:xfrm><a:off x='200' y='100'/><a:ext cx='254000' cy='127000'/></a:xfrm>") +
        "</p:grpSp></p:grpSp>");
    // The shape sits inside the inner group, which is the first child of the outer group held by
    // the fragment node.
    const pugi::xml_node child = f.node().child("p:grpSp").child("p:sp");
    const auto own = office::ownTransform(child);
    ASSERT_TRUE(own);
    // Worked example for x: child x 200 in the inner 200-wide child space scales by 100/200 to
    // 100, and adding the offset 1000 gives 1100. The outer group's child space equals its extent,
    // so it only adds 12700, giving 13800 EMU. For size, y 100 halves to 50 plus 2000, and width
    // 254000 halves to 127000 EMU, which is 10 points.
    const office::PointRect r = office::toSlidePoints(child, *own);
    EXPECT_DOUBLE_EQ(r.left, (12700 + 1000 + 100) / 12700.0);
    EXPECT_DOUBLE_EQ(r.top, (2000 + 50) / 12700.0);
    EXPECT_DOUBLE_EQ(r.width, 10.0);
    EXPECT_DOUBLE_EQ(r.height, 5.0);
}

TEST(Transform, PointsToEmuRefusesImpossibleSizes) {
    // One point is 12700 EMU, so {1,2,3,4} becomes multiples of that. A negative width, a NaN, and
    // an x of 1e20 points (whose EMU value would not fit in 64 bits) each throw.
    EXPECT_EQ(office::toEmu({1, 2, 3, 4}), (EmuRect{12700, 25400, 38100, 50800}));
    EXPECT_THROW(office::toEmu({0, 0, -1, 1}), office::PresentationError);
    EXPECT_THROW(office::toEmu({0, 0, 1, std::nan("")}), office::PresentationError);
    EXPECT_THROW(office::toEmu({1e20, 0, 1, 1}), office::PresentationError);
}

} // namespace
