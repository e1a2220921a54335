// Picking up a shape's format and applying it to others: what travels, what never does, and
// pictures of picture fills carried across slides and presentations.

#include "DocumentFixture.h"
#include "XmlFixture.h"

#include "office/presentation/SchemaOrder.h"
#include "office/presentation/ShapeFormat.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Adds the children of an inline fragment to `parent`, in the schema's order.
void addXml(pugi::xml_node parent, const std::string& xml) {
    // The xml is parsed by inSpTree, and only the root's children are carried into parent, each
    // placed at its schema position by insertChildCopy.
    const fixture::Fragment f = fixture::inSpTree(xml);
    for (pugi::xml_node child : f.document->document_element().children())
        office::xml::insertChildCopy(parent, child);
}

// Ends every name with a space, so an empty parent gives an empty string.
std::string childNames(pugi::xml_node parent) {
    std::string names;
    for (pugi::xml_node child : parent.children())
        names += std::string(child.name()) + " ";
    return names;
}

// Fill, line and effects for spPr. The line has its own nested solidFill, distinct from the shape
// fill that later tests look up directly under spPr.
const char* kShapeFormat = "<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>"
                           "<a:ln w='12700'><a:solidFill><a:srgbClr val='00FF00'/></a:solidFill>"
                           "</a:ln><a:effectLst><a:outerShdw blurRad='1'/></a:effectLst>";
// Line, fill, effect and font references; the tests expect this element to reach only targets
// whose schema allows p:style.
const char* kStyle = "<p:style><a:lnRef idx='1'><a:schemeClr val='accent1'/></a:lnRef>"
                     "<a:fillRef idx='3'><a:schemeClr val='accent1'/></a:fillRef>"
                     "<a:effectRef idx='2'><a:schemeClr val='accent1'/></a:effectRef>"
                     "<a:fontRef idx='minor'><a:schemeClr val='lt1'/></a:fontRef></p:style>";

class Format : public fixture::CorpusDocumentTest {};

// The source gets fill, line, effects, a style, a right-aligned paragraph and a bold run with a
// hyperlink. The target must take the shape and text formatting but keep its own text, name,
// bounds and outline level, and the source's hyperlink must not be copied.
TEST_F(Format, TravelsWithoutTextNamePositionOrHyperlinks) {
    auto document = openCopy("poi-SampleShow.pptx");
    const office::Shape source = *document->slide(0).findShape("The Title");
    addXml(source.element().child("p:spPr"), kShapeFormat);
    addXml(source.element(), kStyle);
    pugi::xml_node paragraph = source.textBody().child("a:p");
    addXml(paragraph, "<a:pPr algn='r'/>");
    pugi::xml_node run = paragraph.child("a:r");
    // Removing the old rPr first makes the added one the run's only properties.
    run.remove_child("a:rPr");
    addXml(run, "<a:rPr b='1' sz='4000'><a:hlinkClick r:id='rId1'/></a:rPr>");

    const office::ShapeFormat format = office::ShapeFormat::pickUp(source);
    // Later changes of the source do not reach what was picked up.
    source.element().child("p:spPr").remove_child("a:solidFill");

    // Text and bounds are captured before applying, so the test can show they are untouched.
    const office::Shape target = *document->slide(1).findShape("Content Placeholder 2");
    const std::string text = target.text();
    const office::PointRect bounds = target.bounds();
    pugi::xml_node second = target.textBody().child("a:p").next_sibling("a:p");
    // The second paragraph gets its own level and alignment, to show that the alignment is
    // replaced by the source's while lvl stays.
    addXml(second, "<a:pPr lvl='1' algn='l'/>");
    // applyTo receives the target's package; the picture-fill test shows it is where image parts
    // are found or added.
    format.applyTo(target, document->package());

    // The fill is still present although it was removed from the source after pickUp, so the
    // picked-up format does not depend on the source's later state.
    EXPECT_EQ(childNames(target.element().child("p:spPr")), "a:solidFill a:ln a:effectLst ");
    EXPECT_EQ(childNames(target.element()), "p:nvSpPr p:spPr p:style p:txBody ");
    EXPECT_FALSE(target.element().child("p:spPr").child("a:ln").attribute("xmlns:a"))
        << "no namespace declarations that the slide already makes";
    EXPECT_EQ(target.text(), text);
    EXPECT_EQ(target.name(), "Content Placeholder 2");
    EXPECT_EQ(target.bounds(), bounds);
    // Every paragraph takes algn='r' and every run takes bold, yet no run receives the source's
    // hlinkClick.
    for (pugi::xml_node p : target.textBody().children("a:p")) {
        EXPECT_STREQ(p.child("a:pPr").attribute("algn").value(), "r");
        for (pugi::xml_node r : p.children("a:r")) {
            EXPECT_STREQ(r.child("a:rPr").attribute("b").value(), "1");
            EXPECT_FALSE(r.child("a:rPr").child("a:hlinkClick"));
        }
    }
    EXPECT_STREQ(second.child("a:pPr").attribute("lvl").value(), "1") << "outline level kept";

    // After reopening, the copied fill has been written out and the text is still the target's.
    const auto reopened = saveAndReopen(*document);
    const office::Shape saved = *reopened->slide(1).findShape("Content Placeholder 2");
    EXPECT_STREQ(saved.element()
                     .child("p:spPr")
                     .child("a:solidFill")
                     .child("a:srgbClr")
                     .attribute("val")
                     .value(),
                 "FF0000");
    EXPECT_EQ(saved.text(), text);
}

// The target's run starts italic with two hyperlinks. After applying, its rPr carries the source's
// attributes and children, with the target's links merged in at their schema place between a:latin
// and a:rtl, and their ids and tooltip unchanged.
TEST_F(Format, TheTargetsOwnHyperlinksStayWithItsText) {
    auto document = openCopy("poi-SampleShow.pptx");
    const office::Shape source = *document->slide(0).findShape("The Title");
    pugi::xml_node sourceRun = source.textBody().child("a:p").child("a:r");
    sourceRun.remove_child("a:rPr");
    // a:latin and a:rtl bracket the hyperlinks in the schema, so the child order shows the links
    // were placed, not appended.
    addXml(sourceRun, "<a:rPr b='1'><a:latin typeface='Arial'/><a:rtl val='0'/></a:rPr>");
    const office::ShapeFormat format = office::ShapeFormat::pickUp(source);

    const office::Shape target = *document->slide(1).findShape("Content Placeholder 2");
    pugi::xml_node linked = target.textBody().child("a:p").child("a:r");
    ASSERT_TRUE(linked);
    linked.remove_child("a:rPr");
    addXml(linked, "<a:rPr i='1'><a:hlinkClick r:id='rId7' tooltip='more'/>"
                   "<a:hlinkMouseOver r:id='rId8'/></a:rPr>");
    format.applyTo(target, document->package());

    const pugi::xml_node properties = linked.child("a:rPr");
    EXPECT_STREQ(properties.attribute("b").value(), "1");
    EXPECT_FALSE(properties.attribute("i")) << "the target's own format is replaced";
    EXPECT_EQ(childNames(properties), "a:latin a:hlinkClick a:hlinkMouseOver a:rtl ")
        << "the links are kept, in the schema's order";
    EXPECT_STREQ(properties.child("a:hlinkClick").attribute("r:id").value(), "rId7");
    EXPECT_STREQ(properties.child("a:hlinkClick").attribute("tooltip").value(), "more");
}

// A real picture supplies an image part, and the title's blipFill points at it through the same
// relationship id. In the same presentation the fill reuses that part and adds none. In another
// presentation, after the first is destroyed, the image bytes come along and still resolve after a
// save and reopen.
TEST_F(Format, PictureOfAPictureFillTravelsAcrossSlidesAndPresentations) {
    auto document = openCopy("poi-SampleShow.pptx");
    office::Slide first = document->slide(0);
    const office::Shape picture =
        first.addPicture(writeFile("dot.png", fixture::kPng), {0, 0, 1, 1});
    const std::string image =
        picture.element().child("p:blipFill").child("a:blip").attribute("r:embed").value();
    const office::Shape source = *first.findShape("The Title");
    addXml(source.element().child("p:spPr"),
           "<a:blipFill><a:blip r:embed='" + image +
               "'/><a:stretch><a:fillRect/></a:stretch></a:blipFill>");
    const office::ShapeFormat format = office::ShapeFormat::pickUp(source);

    // Follows the target's blipFill r:embed through the part that holds the shape.
    const auto blipTarget = [](const office::Shape& shape) {
        const char* id = shape.element()
                             .child("p:spPr")
                             .child("a:blipFill")
                             .child("a:blip")
                             .attribute("r:embed")
                             .value();
        return shape.part()->related(id);
    };

    // Part count taken before applying, to show that no part is added when the image already lives
    // in this package.
    const std::size_t parts = document->package().parts().size();
    const office::Shape sameDocument = document->slide(1).shapes().front();
    format.applyTo(sameDocument, document->package());
    ASSERT_TRUE(blipTarget(sameDocument));
    EXPECT_EQ(blipTarget(sameDocument), picture.imagePart()) << "the same image part is shared";
    EXPECT_EQ(document->package().parts().size(), parts);

    document.reset(); // what was picked up outlives its presentation
    // Opened under another file name than the first copy.
    auto fresh = openCopy("poi-SampleShow.pptx", "other.pptx");
    const office::Shape otherDocument = fresh->slide(0).shapes().front();
    format.applyTo(otherDocument, fresh->package());
    ASSERT_TRUE(blipTarget(otherDocument));
    // The bytes are compared, not the parts, because this part belongs to the other package.
    EXPECT_EQ(blipTarget(otherDocument)->bytes(), fixture::kPng);
    const auto reopened = saveAndReopen(*fresh);
    EXPECT_EQ(blipTarget(reopened->slide(0).shapes().front())->bytes(), fixture::kPng);
}

// shapesOf with a null part reads three loose shapes: a source sp, a group and a picture. A
// group's grpSpPr takes fill and effects but no line, and the group gets no style. A picture takes
// the line and a p:style after its spPr, its own noFill is replaced, and the source's xfrm does
// not travel.
TEST(FormatOnLooseXml, TargetsTakeWhatTheirSchemaAllows) {
    const fixture::Fragment f = fixture::inSpTree(
        std::string("<p:sp><p:nvSpPr><p:cNvPr id='2' name='src'/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>"
                    "<p:spPr><a:xfrm><a:off x='1' y='1'/><a:ext cx='1' cy='1'/></a:xfrm>"
                    "<a:prstGeom prst='ellipse'/>") +
        kShapeFormat + "</p:spPr>" + kStyle +
        "<p:txBody><a:bodyPr/><a:p><a:r><a:rPr i='1'/><a:t>x</a:t></a:r></a:p></p:txBody></p:sp>"
        "<p:grpSp><p:nvGrpSpPr><p:cNvPr id='3' name='group'/><p:cNvGrpSpPr/><p:nvPr/>"
        "</p:nvGrpSpPr><p:grpSpPr><a:xfrm/><a:extLst/></p:grpSpPr></p:grpSp>"
        "<p:pic><p:nvPicPr><p:cNvPr id='4' name='pic'/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>"
        "<p:blipFill/><p:spPr><a:prstGeom prst='rect'/><a:noFill/></p:spPr></p:pic>");
    const auto shapes = office::shapesOf(f.document->document_element(), nullptr);
    ASSERT_EQ(shapes.size(), 3u);
    const office::ShapeFormat format = office::ShapeFormat::pickUp(shapes[0]);
    // A fresh empty package is enough, since no picture fill is involved.
    auto package = office::Package::create();

    format.applyTo(shapes[1], *package);
    EXPECT_EQ(childNames(shapes[1].element().child("p:grpSpPr")),
              "a:xfrm a:solidFill a:effectLst a:extLst ");
    EXPECT_FALSE(shapes[1].element().child("p:style"));

    format.applyTo(shapes[2], *package);
    EXPECT_EQ(childNames(shapes[2].element().child("p:spPr")),
              "a:prstGeom a:solidFill a:ln a:effectLst ");
    EXPECT_EQ(childNames(shapes[2].element()), "p:nvPicPr p:blipFill p:spPr p:style ");
}

} // namespace

namespace {

// A table frame has no spPr. Picking up from it and applying leaves the target's fill, line,
// effects and style as they were.
TEST(FormatOnLooseXml, SourceWithoutShapePropertiesLeavesTheTargetsAlone) {
    const fixture::Fragment f = fixture::inSpTree(
        std::string("<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id='2' name='table'/>"
                    "<p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm/><a:graphic>"
                    "<a:graphicData uri='http://schemas.openxmlformats.org/drawingml/2006/table'>"
                    "<a:tbl/></a:graphicData></a:graphic></p:graphicFrame>"
                    "<p:sp><p:nvSpPr><p:cNvPr id='3' name='box'/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>"
                    "<p:spPr>") +
        kShapeFormat + "</p:spPr>" + kStyle + "</p:sp>");
    const auto shapes = office::shapesOf(f.document->document_element(), nullptr);
    auto package = office::Package::create();
    // shapesOf returns the shapes in document order: the frame first, then the box.
    office::ShapeFormat::pickUp(shapes[0]).applyTo(shapes[1], *package);
    EXPECT_EQ(childNames(shapes[1].element().child("p:spPr")), "a:solidFill a:ln a:effectLst ");
    EXPECT_TRUE(shapes[1].element().child("p:style"));
}

} // namespace
