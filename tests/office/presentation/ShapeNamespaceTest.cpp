// The shape proxies find their elements by namespace, whatever prefixes a file binds: the same
// proxy reads a slide written with unusual prefixes and the drawing saved with a diagram (dsp:),
// and an element that merely carries a familiar prefix in another namespace is no shape.

#include "office/presentation/Shape.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

namespace {

using office::EmuRect;
using office::Shape;

// A group (child space twice its size) holding a turned, mirrored, hidden rectangle with text,
// written with the given prefixes for the shape vocabulary and for DrawingML.
std::string groupTree(const std::string& shapes, const std::string& drawing,
                      const std::string& shapesUri) {
    const std::string s = shapes + ":", d = drawing + ":";
    return "<" + s + "spTree xmlns:" + shapes + "=\"" + shapesUri + "\" xmlns:" + drawing +
           "=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
           "<" +
           s + "grpSp><" + s + "nvGrpSpPr><" + s + "cNvPr id=\"2\" name=\"Group\"/></" + s +
           "nvGrpSpPr><" + s + "grpSpPr><" + d + "xfrm><" + d + "off x=\"100\" y=\"200\"/><" + d +
           "ext cx=\"1000\" cy=\"500\"/><" + d + "chOff x=\"10\" y=\"20\"/><" + d +
           "chExt cx=\"2000\" cy=\"1000\"/></" + d + "xfrm></" + s +
           "grpSpPr>"
           "<" +
           s + "sp><" + s + "nvSpPr><" + s + "cNvPr id=\"3\" name=\"Inner\" hidden=\"1\"/></" + s +
           "nvSpPr><" + s + "spPr><" + d + "xfrm rot=\"1800000\" flipV=\"1\"><" + d +
           "off x=\"10\" y=\"20\"/><" + d + "ext cx=\"400\" cy=\"200\"/></" + d + "xfrm></" + s +
           "spPr><" + s + "txBody/></" + s + "sp></" + s + "grpSp></" + s + "spTree>";
}

constexpr const char* kPresentationML =
    "http://schemas.openxmlformats.org/presentationml/2006/main";
constexpr const char* kDiagramDrawing = "http://schemas.microsoft.com/office/drawing/2008/diagram";

TEST(ShapeNamespace, ProxiesReadShapesWhateverTheirPrefixes) {
    const struct {
        const char* what;
        const char* shapes;
        const char* drawing;
        const char* uri;
    } cases[] = {
        {"a slide with the usual prefixes", "p", "a", kPresentationML},
        {"a slide with prefixes of its own", "pml", "dml", kPresentationML},
        {"a diagram's drawing", "dsp", "a", kDiagramDrawing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(groupTree(c.shapes, c.drawing, c.uri).c_str()));
        const std::vector<Shape> top = office::shapesOf(document.document_element(), nullptr);
        ASSERT_EQ(top.size(), 1u);
        const Shape group = top.front();
        EXPECT_TRUE(group.isGroup());
        EXPECT_EQ(group.childSpace(), (EmuRect{10, 20, 2000, 1000}));
        const std::vector<Shape> members = group.children();
        ASSERT_EQ(members.size(), 1u);
        const Shape inner = members.front();
        EXPECT_EQ(inner.id(), 3u);
        EXPECT_EQ(inner.name(), "Inner");
        EXPECT_TRUE(inner.hidden());
        EXPECT_FALSE(group.hidden());
        EXPECT_TRUE(inner.textBody());
        EXPECT_EQ(inner.group(), group);
        EXPECT_FALSE(group.group());
        const auto placement = inner.placement();
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->box, (EmuRect{10, 20, 400, 200}));
        EXPECT_DOUBLE_EQ(placement->rotation, 30.0);
        EXPECT_FALSE(placement->flipH);
        EXPECT_TRUE(placement->flipV);
        // The group halves its members: (10,20) of its child space is its own corner.
        const office::PointRect bounds = inner.bounds();
        EXPECT_DOUBLE_EQ(bounds.left * office::kEmuPerPoint, 100);
        EXPECT_DOUBLE_EQ(bounds.top * office::kEmuPerPoint, 200);
        EXPECT_DOUBLE_EQ(bounds.width * office::kEmuPerPoint, 200);
        EXPECT_DOUBLE_EQ(bounds.height * office::kEmuPerPoint, 100);
    }
}

TEST(ShapeNamespace, AFamiliarPrefixBoundElsewhereIsNoShape) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(groupTree("p", "a", "urn:example:not-presentation").c_str()));
    EXPECT_TRUE(office::shapesOf(document.document_element(), nullptr).empty());
    // DrawingML bound to another prefix than "a" and "a" bound to something else: the
    // transform is found by its namespace only.
    ASSERT_TRUE(document.load_string(
        R"(<p:sp xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"
                 xmlns:a="urn:example:other" xmlns:d="http://schemas.openxmlformats.org/drawingml/2006/main">
             <p:spPr><a:xfrm><a:off x="1" y="1"/><a:ext cx="1" cy="1"/></a:xfrm>
                     <d:xfrm rot="5400000"><d:off x="5" y="6"/><d:ext cx="7" cy="8"/></d:xfrm></p:spPr>
           </p:sp>)"));
    const Shape shape(document.document_element(), nullptr);
    const auto placement = shape.placement();
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->box, (EmuRect{5, 6, 7, 8}));
    EXPECT_DOUBLE_EQ(placement->rotation, 90.0);
}

} // namespace
