// Changes to a document (new slides, deleted shapes) survive saving and reopening, and leave
// what the engine does not model as it was.

#include "DocumentFixture.h"

#include "office/presentation/Namespaces.h"
#include "office/presentation/PartLinks.h"

#include <gtest/gtest.h>

using office::ShapeType;
namespace fs = std::filesystem;

namespace {

// Each test is skipped without the corpus and works on a copy in a private folder, so the corpus
// deck itself is not written.
class Editing : public fixture::CorpusDocumentTest {};

using fixture::slideIds;

std::vector<std::string> slideNames(office::PresentationDocument& document) {
    std::vector<std::string> names;
    for (const office::Slide& slide : document.slides())
        names.push_back(slide.name());
    return names;
}

TEST_F(Editing, NewSlidesGetIdsNamesAndPlaceholdersThatSurviveSaving) {
    auto document = openCopy("poi-SampleShow.pptx");
    ASSERT_EQ(slideNames(*document), (std::vector<std::string>{"FirstSlide", "Slide2"}));

    // addSlide takes an insertion index, then a layout code: 2 appends after the two slides, 0
    // inserts first and 1 inserts second.
    const office::Slide text = document->addSlide(2, 2);
    document->addSlide(0, 12);
    document->addSlide(1, 11);
    // The existing ids 256 and 257 stay, and the new slides take 258, 259 and 260 in creation
    // order, whatever their position.
    EXPECT_EQ(slideIds(*document), (std::vector<std::uint32_t>{259, 260, 256, 257, 258}));
    // Each new name is "Slide" and its position, counted up past names in use.
    EXPECT_EQ(slideNames(*document),
              (std::vector<std::string>{"Slide1", "Slide4", "FirstSlide", "Slide2", "Slide3"}));
    // The handle follows later insertions: added at index 2, it is pushed to 4 by the two slides
    // put before it. It took Slide3 at position 3; the last slide, at position 2, found Slide2 and
    // Slide3 taken and got Slide4.
    EXPECT_EQ(text.index(), 4u);

    // The text layout of a master without a "tx" layout is its title-and-content layout.
    EXPECT_EQ(text.layout().type(), "obj");
    const std::vector<office::Shape> placeholders = text.placeholders();
    ASSERT_EQ(fixture::shapeNames(text),
              (std::vector<std::string>{"Title 1", "Content Placeholder 2"}));
    const office::SlideLayout layout = text.layout();
    // Copied placeholders carry no transform of their own, so their bounds are those of the
    // layout's placeholders in the same order; the positive width shows inherited bounds were
    // actually found.
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        EXPECT_EQ(placeholders[i].type(), ShapeType::Placeholder);
        EXPECT_FALSE(placeholders[i].hasText());
        EXPECT_FALSE(office::ownTransform(placeholders[i].element()));
        EXPECT_EQ(placeholders[i].bounds(), layout.placeholders()[i].bounds());
        EXPECT_GT(placeholders[i].bounds().width, 0);
    }

    const auto reopened = saveAndReopen(*document);
    EXPECT_EQ(slideIds(*reopened), (std::vector<std::uint32_t>{259, 260, 256, 257, 258}));
    const office::Slide saved = reopened->slide(4);
    EXPECT_EQ(fixture::shapeNames(saved),
              (std::vector<std::string>{"Title 1", "Content Placeholder 2"}));
    EXPECT_EQ(saved.placeholders()[1].placeholder()->idx, "1");
    EXPECT_EQ(saved.placeholders()[1].bounds(), layout.placeholders()[1].bounds());
    EXPECT_TRUE(reopened->slide(0).shapes().empty()) << "the blank layout has no placeholders";
    EXPECT_EQ(fixture::shapeNames(reopened->slide(1)), (std::vector<std::string>{"Title 1"}));
    // The new slide's shape tree has a group transform whose extent cx is 0; the default of -1
    // makes a missing attribute fail instead of reading as 0.
    EXPECT_EQ(reopened->slide(1)
                  .shapeTree()
                  .child("p:grpSpPr")
                  .child("a:xfrm")
                  .child("a:ext")
                  .attribute("cx")
                  .as_int(-1),
              0);
}

TEST_F(Editing, FirstSlideOfAnEmptyPresentationStartsTheSlideList) {
    auto document = openCopy("pptxpy-no-slides.pptx");
    ASSERT_EQ(document->slideCount(), 0u);
    const office::Slide slide = document->addSlide(0, 1);
    // The first id given in a deck without slides is 256, and the slide list must sit directly
    // after p:sldMasterIdLst.
    EXPECT_EQ(slide.id(), 256u);
    const pugi::xml_node list =
        document->presentationPart().xml().document_element().child("p:sldIdLst");
    ASSERT_TRUE(list);
    EXPECT_STREQ(list.previous_sibling().name(), "p:sldMasterIdLst");

    const auto reopened = saveAndReopen(*document);
    ASSERT_EQ(reopened->slideCount(), 1u);
    // Lookups by id and by name find the new slide; an id or a name not in use gives an empty
    // result.
    EXPECT_EQ(reopened->findSlideById(256), reopened->slide(0));
    EXPECT_EQ(reopened->findSlideByName("Slide1"), reopened->slide(0));
    EXPECT_FALSE(reopened->findSlideById(257));
    EXPECT_FALSE(reopened->findSlideByName("Slide2"));
}

TEST_F(Editing, BadSlideRequestsChangeNothing) {
    auto document = openCopy("poi-SampleShow.pptx");
    // The part count is taken first, so the last checks show that a refused request left no
    // half-made part behind.
    const std::size_t parts = document->package().parts().size();
    // Index 3 lies past the end of two slides, where 0 to 2 are the valid insertion points.
    EXPECT_THROW(document->addSlide(3, 2), office::PresentationError);
    try {
        document->addSlide(0, 99);
        FAIL() << "an unknown layout code was accepted";
    } catch (const office::PresentationError& error) {
        EXPECT_NE(std::string(error.what()).find("99"), std::string::npos) << error.what();
    }
    EXPECT_EQ(document->slideCount(), 2u);
    EXPECT_EQ(document->package().parts().size(), parts);
    EXPECT_THROW(document->slide(2), office::PresentationError);
}

TEST_F(Editing, DeletingAShapeDropsOnlyRelationshipsNothingElseUses) {
    auto document = openCopy("poi-SampleShow.pptx");
    office::Slide slide = document->slide(0);
    const fs::path png = writeFile("dot.png", fixture::kPng);
    const office::Shape first = slide.addPicture(png, {0, 0, 10, 10});
    const office::Shape second = slide.addPicture(png, {0, 0, 10, 10});
    const office::Shape third = slide.addPicture(png, {0, 0, 10, 10});
    const std::string firstImage =
        first.element().child("p:blipFill").child("a:blip").attribute("r:embed").value();
    // The second picture shows the first one's image through the same relationship.
    second.element().child("p:blipFill").child("a:blip").attribute("r:embed") = firstImage.c_str();
    const std::string thirdImage =
        third.element().child("p:blipFill").child("a:blip").attribute("r:embed").value();

    // Deleting first keeps its relationship because the second picture's r:embed still names it,
    // while third's is removed; deleting the title must leave the layout relationship, which no
    // shape refers to.
    slide.deleteShape(first);
    slide.deleteShape(third);
    slide.deleteShape(*slide.findShape("The Title"));
    EXPECT_TRUE(slide.part().relationship(firstImage)) << "still used by the second picture";
    EXPECT_FALSE(slide.part().relationship(thirdImage));
    EXPECT_TRUE(office::relatedByType(slide.part(), office::reltype::slideLayout));

    const auto reopened = saveAndReopen(*document);
    const office::Slide saved = reopened->slide(0);
    EXPECT_EQ(fixture::shapeNames(saved),
              (std::vector<std::string>{"Another Subtitle", second.name()}));
    // The surviving picture still shows the PNG bytes written above, reached through the first
    // picture's relationship.
    EXPECT_EQ(saved.shapes()[1].imagePart()->bytes(), fixture::kPng);
}

TEST_F(Editing, DeletingAShapeOfferedAsAlternativesRemovesTheAlternatives) {
    auto document = openCopy("oxsdk-Of16-01.pptx");
    for (office::Slide slide : document->slides()) {
        for (const office::Shape& shape : slide.shapes()) {
            // Only a shape found inside an mc:Fallback is taken; the first such shape ends the
            // test through the return below.
            if (shape.element().parent().name() != std::string("mc:Fallback"))
                continue;
            const pugi::xml_node tree = slide.shapeTree();
            slide.deleteShape(shape);
            // Deleting it removes the whole mc:AlternateContent wrapper, Choice branches included,
            // not just the fallback copy.
            EXPECT_FALSE(tree.child("mc:AlternateContent"));
            const auto reopened = saveAndReopen(*document);
            EXPECT_FALSE(reopened->slide(slide.index()).findShape(shape.name()));
            return;
        }
    }
    FAIL() << "the deck holds no shape offered as alternatives";
}

TEST_F(Editing, MarkupTheEngineDoesNotModelSurvives) {
    auto document = openCopy("poi-SampleShow.pptx");
    pugi::xml_node title = document->slide(0).findShape("The Title")->element();
    pugi::xml_node cNvPr = title.child("p:nvSpPr").child("p:cNvPr");
    // Unknown namespaced attributes go on a shape and on the presentation root; on the root the
    // prefixed attribute is added before its xmlns declaration, which XML attribute order does not
    // affect.
    cNvPr.append_attribute("xmlns:foo") = "urn:example:foo";
    cNvPr.append_attribute("foo:keep") = "me";
    document->presentationPart().xml().document_element().append_attribute("foo2:x") = "1";
    document->presentationPart().xml().document_element().append_attribute("xmlns:foo2") =
        "urn:example:foo2";
    // Unrelated edits come before saving: a new slide, and a deleted shape on the second slide.
    document->addSlide(2, 12);
    document->slide(1).deleteShape(document->slide(1).shapes().front());

    const auto reopened = saveAndReopen(*document);
    const office::Shape saved = *reopened->slide(0).findShape("The Title");
    EXPECT_STREQ(saved.element().child("p:nvSpPr").child("p:cNvPr").attribute("foo:keep").value(),
                 "me");
    EXPECT_STREQ(reopened->presentationPart().xml().document_element().attribute("foo2:x").value(),
                 "1");
    EXPECT_EQ(saved.text(), "Title of the first slide");
    // Two original slides plus the one added; deleting a shape does not remove its slide.
    EXPECT_EQ(reopened->slideCount(), 3u);
}

} // namespace
