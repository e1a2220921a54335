// New presentations from the blank one, the layouts that layout codes stand for, and legacy
// .ppt files through the converter.

#include "DocumentFixture.h"

#include "office/convert/SofficeConverter.h"
#include "office/presentation/LayoutCodes.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Adds no members; the tests use the inherited saveAndReopen and file helpers.
class NewPresentation : public fixture::DocumentTest {};

// A presentation from createNew has no path and exactly one master. A slide with layout code 2
// gets a "tx" layout whose two placeholders survive a save and reopen, and the second keeps a
// non-zero height.
TEST_F(NewPresentation, StartsWithAMasterAndNoSlides) {
    const auto document = office::PresentationDocument::createNew();
    EXPECT_EQ(document->slideCount(), 0u);
    EXPECT_TRUE(document->path().empty());
    ASSERT_EQ(document->masters().size(), 1u);
    const office::SlideMaster master = document->masters().front();
    EXPECT_FALSE(master.themeName().empty());
    EXPECT_GT(document->slideSize().cx, 0);

    // The second argument is a layout code; the expected type "tx" matches the mapping of code 2
    // checked in the next test.
    const office::Slide slide = document->addSlide(0, 2);
    EXPECT_EQ(slide.id(), 256u);
    EXPECT_EQ(slide.name(), "Slide1");
    EXPECT_EQ(slide.layout().type(), "tx");
    EXPECT_EQ(slide.placeholders().size(), 2u);

    const auto reopened = saveAndReopen(*document);
    EXPECT_EQ(reopened->slideCount(), 1u);
    EXPECT_EQ(reopened->slide(0).placeholders().size(), 2u);
    EXPECT_GT(reopened->slide(0).placeholders()[1].bounds().height, 0);
}

TEST_F(NewPresentation, LayoutCodesNameTheMastersLayouts) {
    const auto document = office::PresentationDocument::createNew();
    const office::SlideMaster master = document->masters().front();
    const std::pair<int, const char*> cases[] = {{1, "title"},  {2, "tx"},   {11, "titleOnly"},
                                                 {12, "blank"}, {16, "obj"}, {33, "secHead"}};
    for (const auto& [code, type] : cases)
        EXPECT_EQ(office::layoutForCode(master, code).type(), type) << code;
    // These codes fall outside the mapping, so each throws PresentationError instead of yielding
    // any layout.
    for (int code : {0, 32, 37, -1}) {
        EXPECT_THROW(office::layoutForCode(master, code), office::PresentationError) << code;
    }
    // Code 7 is refused for another reason: it is a known code, but the blank master has no layout
    // of that kind.
    EXPECT_THROW(office::layoutForCode(master, 7), office::PresentationError)
        << "the blank presentation has no organisation chart layout";
}

// Needs both the corpus and LibreOffice. The opened .ppt keeps its own path, and a save under a
// .ppt name gives back the added slide and the same shapes on the first slide.
TEST_F(NewPresentation, LegacyFilesGoThroughTheConverter) {
    REQUIRE_CORPUS();
    if (!office::sofficeAvailable())
        GTEST_SKIP() << "LibreOffice is not installed";
    const fs::path legacy = file("show.ppt");
    fs::copy_file(testsupport::corpusFile("ppt/poi-SampleShow.ppt"), legacy);
    auto document = office::PresentationDocument::open(legacy);
    ASSERT_EQ(document->slideCount(), 2u);
    EXPECT_EQ(document->path(), legacy);
    // The first argument is 2 on a two-slide presentation, equal to the count; it is accepted, and
    // the reopened file has three slides.
    document->addSlide(2, 12);

    const auto reopened = saveAndReopen(*document, "saved.ppt");
    EXPECT_EQ(reopened->slideCount(), 3u);
    EXPECT_EQ(reopened->slide(0).shapes().size(), document->slide(0).shapes().size());
}

} // namespace
