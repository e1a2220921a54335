/*
 * Checks office::shapeTypeOf and office::isShapeElement against hand-built shape elements. Small
 * builders assemble the XML of a shape, a picture, a graphic frame or a connector from the parts a
 * case varies. typeCases pairs each built element with its expected ShapeType, and each element is
 * parsed inside a p:spTree through fixture::inSpTree before being classified. Further tests cover
 * shapes wrapped in mc:AlternateContent, where the choice and the fallback disagree, and children
 * of the tree that are not shapes.
 */
#include "XmlFixture.h"

#include "office/presentation/AlternateContent.h"
#include "office/presentation/ShapeType.h"

#include <gtest/gtest.h>

using office::ShapeType;

namespace {

// Builds a p:sp. nvExtra goes inside p:nvPr, where a placeholder's p:ph sits. spPr holds the
// geometry and is empty for a shape without any. cNvSpPr can be replaced, as the text box case
// does with txBox='1'.
std::string sp(const std::string& nvExtra, const std::string& spPr,
               const std::string& cNvSpPr = "<p:cNvSpPr/>") {
    return "<p:sp><p:nvSpPr><p:cNvPr id='2' name='s'/>" + cNvSpPr + "<p:nvPr>" + nvExtra +
           "</p:nvPr></p:nvSpPr><p:spPr>" + spPr + "</p:spPr></p:sp>";
}

// Preset geometry with an empty adjustment list, so the kind of shape rests on the prst name
// alone.
std::string preset(const std::string& name) {
    return "<a:prstGeom prst='" + name + "'><a:avLst/></a:prstGeom>";
}

// A p:graphicFrame whose kind is carried by the graphicData uri. data is the content written
// inside it, such as a table or an OLE object, and nvExtra again takes a p:ph.
std::string frame(const std::string& nvExtra, const std::string& uri, const std::string& data) {
    return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id='3' name='f'/><p:cNvGraphicFramePr/>"
           "<p:nvPr>" +
           nvExtra + "</p:nvPr></p:nvGraphicFramePr><p:xfrm/><a:graphic><a:graphicData uri='" +
           uri + "'>" + data + "</a:graphicData></a:graphic></p:graphicFrame>";
}

// A p:pic with empty fill and shape properties; the cases tell pictures apart only by what nvExtra
// puts in p:nvPr: a placeholder, a video file or a media extension.
std::string pic(const std::string& nvExtra) {
    return "<p:pic><p:nvPicPr><p:cNvPr id='4' name='p'/><p:cNvPicPr/><p:nvPr>" + nvExtra +
           "</p:nvPr></p:nvPicPr><p:blipFill/><p:spPr/></p:pic>";
}

const std::string kOle = "http://schemas.openxmlformats.org/presentationml/2006/ole";

// One row of the table: what labels a failing expectation, and xml is the element placed in the
// tree.
struct TypeCase {
    const char* what;
    std::string xml;
    ShapeType expected;
};

// A p:cxnSp connector whose preset name alone decides between Line and AutoShape.
std::string connector(const std::string& prst) {
    return "<p:cxnSp><p:nvCxnSpPr><p:cNvPr id='5' name='c'/><p:cNvCxnSpPr/><p:nvPr/>"
           "</p:nvCxnSpPr><p:spPr>" +
           preset(prst) + "</p:spPr></p:cxnSp>";
}

// The cases pin these rules. Line callouts (borderCallout2, accentBorderCallout3) count as
// Callout, while a wedge callout is an AutoShape. The straight connector counts as Line and the
// elbow connector does not. A p:ph wins over what the element otherwise is, OLE included. An OLE
// object without p:embed is linked. A graphic frame with an unrecognised uri is Unknown.
std::vector<TypeCase> typeCases() {
    return {
        {"placeholder", sp("<p:ph type='title'/>", ""), ShapeType::Placeholder},
        {"text box", sp("", preset("rect"), "<p:cNvSpPr txBox='1'/>"), ShapeType::TextBox},
        {"custom geometry", sp("", "<a:custGeom/>"), ShapeType::Freeform},
        {"line callout", sp("", preset("borderCallout2")), ShapeType::Callout},
        {"accent border callout", sp("", preset("accentBorderCallout3")), ShapeType::Callout},
        {"wedge callout", sp("", preset("wedgeRoundRectCallout")), ShapeType::AutoShape},
        {"line", sp("", preset("line")), ShapeType::Line},
        {"rectangle", sp("", preset("rect")), ShapeType::AutoShape},
        {"shape without geometry", sp("", ""), ShapeType::AutoShape},
        {"straight connector", connector("straightConnector1"), ShapeType::Line},
        {"elbow connector", connector("bentConnector3"), ShapeType::AutoShape},
        {"picture", pic(""), ShapeType::Picture},
        {"picture placeholder", pic("<p:ph type='pic' idx='1'/>"), ShapeType::Placeholder},
        {"video", pic("<a:videoFile r:link='rId2'/>"), ShapeType::Media},
        {"media extension",
         pic("<p:extLst><p:ext uri='{DAA4B4D4-6D71-4841-9C94-3DE7FCFB9230}'>"
             "<p14:media r:embed='rId1'/></p:ext></p:extLst>"),
         ShapeType::Media},
        {"group",
         "<p:grpSp><p:nvGrpSpPr><p:cNvPr id='6' name='g'/><p:cNvGrpSpPr/><p:nvPr/>"
         "</p:nvGrpSpPr><p:grpSpPr/></p:grpSp>",
         ShapeType::Group},
        {"table", frame("", "http://schemas.openxmlformats.org/drawingml/2006/table", "<a:tbl/>"),
         ShapeType::Table},
        {"chart", frame("", "http://schemas.openxmlformats.org/drawingml/2006/chart", ""),
         ShapeType::Chart},
        {"chartex", frame("", "http://schemas.microsoft.com/office/drawing/2014/chartex", ""),
         ShapeType::Chart},
        {"embedded OLE",
         frame("", kOle, "<p:oleObj progId='X.Y' r:id='rId2'><p:embed/></p:oleObj>"),
         ShapeType::EmbeddedOleObject},
        {"linked OLE", frame("", kOle, "<p:oleObj progId='X.Y' r:id='rId2'><p:link/></p:oleObj>"),
         ShapeType::LinkedOleObject},
        {"OLE without embed", frame("", kOle, "<p:oleObj progId='X.Y' r:id='rId2'/>"),
         ShapeType::LinkedOleObject},
        {"OLE in a placeholder",
         frame("<p:ph idx='1'/>", kOle, "<p:oleObj progId='X.Y'><p:embed/></p:oleObj>"),
         ShapeType::Placeholder},
        {"SmartArt", frame("", "http://schemas.openxmlformats.org/drawingml/2006/diagram", ""),
         ShapeType::SmartArt},
        {"legacy diagram",
         frame("", "http://schemas.openxmlformats.org/drawingml/2006/compatibility", ""),
         ShapeType::Diagram},
        {"unknown graphic", frame("", "urn:something-new", ""), ShapeType::Unknown},
        {"ink", "<p:contentPart r:id='rId3'/>", ShapeType::Ink},
    };
}

TEST(ShapeType, CodesFollowTheOfficeSuite) {
    for (const TypeCase& c : typeCases()) {
        // f.node() is the first child of p:spTree, which is the built element itself, so that
        // element is both classified and recognised as a shape.
        const fixture::Fragment f = fixture::inSpTree(c.xml);
        EXPECT_EQ(office::shapeTypeOf(f.node()), c.expected) << c.what;
        EXPECT_TRUE(office::isShapeElement(f.node())) << c.what;
    }
}

TEST(ShapeType, OleObjectInsideAlternateContentIsFound) {
    // What Office 2010 and later write: a VML-requiring choice, a fallback with a picture.
    const fixture::Fragment f = fixture::inSpTree(
        frame("", kOle,
              "<mc:AlternateContent><mc:Choice Requires='v'><p:oleObj progId='Excel.Sheet.12' "
              "r:id='rId2'><p:embed/></p:oleObj></mc:Choice><mc:Fallback><p:oleObj "
              "progId='Fallback.Id' r:id='rId2'><p:link/></p:oleObj></mc:Fallback>"
              "</mc:AlternateContent>"));
    // Both branches hold a p:oleObj; the embedded type and the choice's progId show that the
    // choice, not the fallback, is read.
    EXPECT_EQ(office::shapeTypeOf(f.node()), ShapeType::EmbeddedOleObject);
    EXPECT_STREQ(office::oleObjectOf(f.node()).attribute("progId").value(), "Excel.Sheet.12");
}

TEST(ShapeType, InkWrittenForNewerReadersIsInkThoughItsFallbackIsRead) {
    const fixture::Fragment f = fixture::inSpTree(
        "<mc:AlternateContent><mc:Choice Requires='p14'><p14:contentPart r:id='rId2'/>"
        "</mc:Choice><mc:Fallback>" +
        pic("") + "</mc:Fallback></mc:AlternateContent>");
    // resolvedChildren replaces the mc:AlternateContent by one branch, here the fallback p:pic,
    // yet that element's type is still reported as Ink, the kind the choice holds.
    const auto shapes = office::resolvedChildren(f.document->document_element());
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_STREQ(shapes[0].name(), "p:pic");
    EXPECT_EQ(office::shapeTypeOf(shapes[0]), ShapeType::Ink);
}

TEST(ShapeType, NonShapeElementsOfATreeAreNotShapes) {
    // Group properties and an extension list sit directly in p:spTree beside shapes; none of them
    // may be taken for a shape.
    const fixture::Fragment f = fixture::inSpTree("<p:nvGrpSpPr/><p:grpSpPr/><p:extLst/>");
    for (pugi::xml_node n : f.document->document_element().children())
        EXPECT_FALSE(office::isShapeElement(n)) << n.name();
}

} // namespace
