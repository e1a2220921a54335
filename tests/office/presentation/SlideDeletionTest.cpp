// Deleting slides: the rest of the deck keeps its ids, names and content through saving and
// reopening, and nothing in the package still points at what went.

#include "DocumentFixture.h"

#include "office/presentation/Namespaces.h"
#include "office/presentation/PartLinks.h"
#include "office/presentation/XmlUtil.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Adds nothing; the tests use openCopy and saveAndReopen of fixture::CorpusDocumentTest.
class SlideDeletion : public fixture::CorpusDocumentTest {};

using fixture::slideIds;

// The shapes of every slide by slide id, to see that the slides left are the same slides.
std::map<std::uint32_t, std::vector<std::string>>
shapesById(office::PresentationDocument& document) {
    // Keyed by id rather than position, so the comparison after deleting ignores the shift in
    // order and only checks that each surviving slide kept its shapes.
    std::map<std::uint32_t, std::vector<std::string>> shapes;
    for (const office::Slide& slide : document.slides())
        shapes[slide.id()] = fixture::shapeNames(slide);
    return shapes;
}

// What in a package points nowhere: relationships to parts it does not hold, and XML attributes
// naming relationships their part does not have.
std::vector<std::string> danglingReferences(office::Package& package) {
    std::vector<std::string> dangling;
    for (office::Part* part : package.parts()) {
        for (const office::Relationship& relationship : part->relationships()) {
            // External relationships, such as web or mail hyperlinks, have no part in the package,
            // so only internal ones must resolve through related.
            if (!relationship.external && !part->related(relationship.id))
                dangling.push_back(part->name() + " relates to " + relationship.target);
        }
        // Only XML parts that have relationships are searched for attributes naming relationship
        // ids.
        if (!part->name().ends_with(".xml") || part->relationships().empty())
            continue;
        office::xml::forEachRelationshipAttribute(
            part->xml().document_element(), [&](pugi::xml_attribute attribute) {
                if (*attribute.value() && !part->relationship(attribute.value()))
                    dangling.push_back(part->name() + " names " + attribute.value());
            });
    }
    return dangling;
}

std::size_t countElements(pugi::xml_node node, std::string_view localName) {
    std::size_t count = 0;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // The comparison adds 1 when true. Recursion reaches every depth, and localName drops the
        // prefix, so counting "hlinkClick" finds a:hlinkClick anywhere in a shape tree.
        count += (office::xml::localName(child) == localName) + countElements(child, localName);
    }
    return count;
}

TEST_F(SlideDeletion, TheRestKeepTheirIdsNamesAndShapesThroughSavingAndReopening) {
    struct Case {
        const char* deck;
        std::size_t position;
        std::vector<std::uint32_t> idsLeft;
    };
    // position is an index in slide order, not an id. poi-shapes.pptx holds 256, 258, 257, 259,
    // 260, 261 in that order, so position 1 removes 258 and the rest keep their order. The other
    // two cases remove the last slide and the only slide, the latter leaving an empty deck.
    const Case cases[] = {
        {"poi-shapes.pptx", 1, {256, 257, 259, 260, 261}}, // in the middle
        {"poi-SampleShow.pptx", 1, {256}},                 // the last
        {"pptxpy-shp-access-ole-object.pptx", 0, {}},      // the only one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck);
        auto document = openCopy(c.deck);
        // Holds before deleting, so any dangling reference found afterwards comes from the
        // deletion.
        ASSERT_TRUE(danglingReferences(document->package()).empty());
        // Id, name, part name and expected shapes are taken before deleting, so they can still be
        // checked once the slide is gone.
        const office::Slide doomed = document->slide(c.position);
        const std::uint32_t id = doomed.id();
        const std::string name = doomed.name();
        const std::string part = doomed.part().name();
        std::map<std::uint32_t, std::vector<std::string>> shapes = shapesById(*document);
        // The expected map must hold only the survivors to equal shapesById after reopening.
        shapes.erase(id);
        std::vector<std::string> namesLeft;
        for (const office::Slide& slide : document->slides())
            if (slide.id() != id)
                namesLeft.push_back(slide.name());

        document->deleteSlide(doomed);

        EXPECT_EQ(slideIds(*document), c.idsLeft);
        std::vector<std::string> names;
        for (const office::Slide& slide : document->slides())
            names.push_back(slide.name());
        EXPECT_EQ(names, namesLeft);
        // Indexes close up: in poi-shapes.pptx slide 259 was at index 3 and is found at index 2
        // once 258 goes.
        for (std::size_t i = 0; i < c.idsLeft.size(); ++i) {
            EXPECT_EQ(document->findSlideById(c.idsLeft[i])->index(), i);
            EXPECT_EQ(document->findSlideByName(namesLeft[i]), document->slide(i));
        }
        EXPECT_FALSE(document->findSlideById(id));
        EXPECT_FALSE(document->findSlideByName(name));
        // The slide's own part leaves the package, not only its entry in the slide list.
        EXPECT_EQ(document->package().part(part), nullptr);
        EXPECT_TRUE(danglingReferences(document->package()).empty());

        // Repeats the checks on a saved and reopened deck, so nothing rests on state kept only in
        // memory.
        const auto reopened = saveAndReopen(*document);
        EXPECT_EQ(slideIds(*reopened), c.idsLeft);
        EXPECT_EQ(shapesById(*reopened), shapes);
        EXPECT_EQ(reopened->package().part(part), nullptr);
        EXPECT_TRUE(danglingReferences(reopened->package()).empty());
    }
}

// poi-shapes.pptx: slide 260 jumps to slide 258 (slide2.xml) by a hyperlink and links to a web
// page and a mail address.
TEST_F(SlideDeletion, WhateverReferredToTheSlideLetsGoOfIt) {
    auto document = openCopy("poi-shapes.pptx");
    pugi::xml_node presentation = document->presentationPart().xml().document_element();
    // A custom show of slides 258 and 257.
    pugi::xml_node show =
        presentation.insert_child_before("p:custShowLst", presentation.child("p:defaultTextStyle"))
            .append_child("p:custShow");
    show.append_attribute("name") = "Short";
    show.append_attribute("id") = 0;
    pugi::xml_node showSlides = show.append_child("p:sldLst");
    for (const char* relationship : {"rId3", "rId4"})
        showSlides.append_child("p:sld").append_attribute("r:id") = relationship;
    const office::Slide linking = *document->findSlideById(260);
    // Three links before deleting: the jump to slide 258, the web page and the mail address.
    ASSERT_EQ(countElements(linking.shapeTree(), "hlinkClick"), 3u);

    document->deleteSlide(*document->findSlideById(258));

    // Six slides less the deleted one leave five sldId entries, and the custom show keeps only its
    // entry for slide 257.
    EXPECT_EQ(countElements(presentation.child("p:sldIdLst"), "sldId"), 5u);
    EXPECT_EQ(countElements(presentation.child("p:custShowLst"), "sld"), 1u);
    EXPECT_EQ(countElements(linking.shapeTree(), "hlinkClick"), 2u) << "the other links stay";
    // This rId3 belongs to slide 260's own part and served the hyperlink to slide 258; it goes
    // together with that hyperlink.
    EXPECT_FALSE(linking.part().relationship("rId3"));
    EXPECT_TRUE(danglingReferences(document->package()).empty());

    const auto reopened = saveAndReopen(*document);
    const pugi::xml_node saved = reopened->presentationPart().xml().document_element();
    // The surviving custom show entry still reads rId4 after saving, so the remaining slide's
    // relationship id is kept as it was.
    EXPECT_STREQ(saved.child("p:custShowLst")
                     .child("p:custShow")
                     .child("p:sldLst")
                     .child("p:sld")
                     .attribute("r:id")
                     .value(),
                 "rId4");
    EXPECT_EQ(countElements(reopened->findSlideById(260)->shapeTree(), "hlinkClick"), 2u);
    EXPECT_TRUE(danglingReferences(reopened->package()).empty());
}

// poi-60810.pptx puts all its 28 slides into one section.
TEST_F(SlideDeletion, SectionsNoLongerListTheSlide) {
    auto document = openCopy("poi-60810.pptx");
    // Collects, in order, the slide ids listed by every p14:section, taking each p:ext's first
    // child as the holder of the sections.
    const auto sectionIds = [](office::PresentationDocument& deck) {
        std::vector<std::uint32_t> ids;
        const pugi::xml_node extensions =
            deck.presentationPart().xml().document_element().child("p:extLst");
        for (pugi::xml_node ext : extensions.children("p:ext"))
            for (pugi::xml_node section : ext.first_child().children("p14:section"))
                for (pugi::xml_node entry : section.child("p14:sldIdLst").children("p14:sldId"))
                    ids.push_back(entry.attribute("id").as_uint());
        return ids;
    };
    // The one section lists all 28 slides in slide order, so equality afterwards means the section
    // dropped exactly the deleted slides.
    ASSERT_EQ(sectionIds(*document), slideIds(*document));

    document->deleteSlide(*document->findSlideById(423));
    // Deletes once by id and once by position, the last slide, leaving 28 - 2 = 26.
    document->deleteSlide(document->slide(document->slideCount() - 1));

    EXPECT_EQ(document->slideCount(), 26u);
    EXPECT_EQ(sectionIds(*document), slideIds(*document));
    const auto reopened = saveAndReopen(*document);
    EXPECT_EQ(sectionIds(*reopened), slideIds(*reopened));
}

// poi-SampleShow.pptx: each of its two slides has a notes slide of its own.
TEST_F(SlideDeletion, NotesGoWithTheirSlideUnlessAnotherSlideUsesThem) {
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "notes shared" : "notes of its own");
        auto document = openCopy("poi-SampleShow.pptx", shared ? "shared.pptx" : "own.pptx");
        office::Part& notes =
            *office::relatedByType(document->slide(0).part(), office::reltype::notesSlide);
        const std::string notesName = notes.name();
        const office::Part& otherNotes =
            *office::relatedByType(document->slide(1).part(), office::reltype::notesSlide);
        // In the shared round slide 1 gains a second notesSlide relationship to slide 0's notes
        // part, with a target relative to slide 1's part.
        if (shared)
            document->slide(1).part().addRelationship(
                office::reltype::typeOf(office::reltype::notesSlide, false),
                document->slide(1).part().relativeTarget(notesName));

        document->deleteSlide(document->slide(0));

        // The notes part goes with slide 0 only when no other slide relates to it; slide 1's own
        // notes stay as the same object.
        EXPECT_EQ(document->package().part(notesName) != nullptr, shared);
        EXPECT_EQ(document->package().part(otherNotes.name()), &otherNotes);
        EXPECT_TRUE(danglingReferences(document->package()).empty());
        const auto reopened = saveAndReopen(*document);
        EXPECT_EQ(reopened->package().part(notesName) != nullptr, shared);
        EXPECT_TRUE(office::relatedByType(reopened->slide(0).part(), office::reltype::notesSlide));
    }
}

TEST_F(SlideDeletion, IdsOfDeletedSlidesAreNotHandedOutAgain) {
    auto document = openCopy("poi-SampleShow.pptx");
    // Ids start as 256 and 257. After 257 goes the next id is 258, not 257. After 258 and 256 go,
    // the deck is empty, yet the next id is 259, so a freed id is not handed out again.
    document->deleteSlide(*document->findSlideById(257));
    EXPECT_EQ(document->addSlide(1, 2).id(), 258u);
    document->deleteSlide(*document->findSlideById(258));
    document->deleteSlide(*document->findSlideById(256));
    EXPECT_EQ(document->addSlide(0, 2).id(), 259u);
}

TEST_F(SlideDeletion, ASlideOfAnotherPresentationIsRefused) {
    auto document = openCopy("poi-SampleShow.pptx");
    auto other = openCopy("poi-SampleShow.pptx", "other.pptx");
    const std::size_t parts = document->package().parts().size();
    try {
        document->deleteSlide(other->slide(0));
        FAIL() << "a foreign slide was deleted";
    } catch (const office::PresentationError& error) {
        EXPECT_STREQ(error.what(), "The slide \"FirstSlide\" belongs to another presentation");
    }
    // A refused deletion leaves both decks as they were: same slide ids and the same number of
    // parts, both copies having started from one file.
    for (office::PresentationDocument* deck : {document.get(), other.get()}) {
        EXPECT_EQ(slideIds(*deck), (std::vector<std::uint32_t>{256, 257}));
        EXPECT_EQ(deck->package().parts().size(), parts);
    }
}

TEST_F(SlideDeletion, APartThatCannotBeReadStopsItBeforeAnythingChanges) {
    auto document = openCopy("poi-shapes.pptx");
    // Slide 260 refers to slide 258 by a hyperlink.
    document->findSlideById(260)->part().setBytes("<p:sld");
    const std::size_t parts = document->package().parts().size();

    // The error must come before any change: slide order, part count, sldId entries and the
    // presentation's relationship rId3 to slide 258 are all as before.
    EXPECT_THROW(document->deleteSlide(*document->findSlideById(258)), office::PackageError);

    EXPECT_EQ(slideIds(*document), (std::vector<std::uint32_t>{256, 258, 257, 259, 260, 261}));
    EXPECT_EQ(document->package().parts().size(), parts);
    EXPECT_EQ(countElements(document->presentationPart().xml().document_element(), "sldId"), 6u);
    EXPECT_TRUE(document->presentationPart().relationship("rId3"));
}

} // namespace
