// The document window, its selection and the slide show as the tool's presentation link drives
// them: the browser-hosted open (a show, then the editing view), going to slides, selecting
// shapes, and what the host's views are told.

#include "ServerTesting.h"

#include "automation/EOleException.h"

using namespace PowerPoint;
using office::server::Change;
using office::server::OpenMode;

namespace {

// poi-SampleShow.pptx: slide 256 "FirstSlide" (The Title, Another Subtitle), slide 257
// "Slide2" (Title 1, Content Placeholder 2).
const char* const kDeck = "pptx/poi-SampleShow.pptx";

// Id of the slide shown in the first document window, after querying the generic slide object for
// the Slide interface. It throws when the window shows no single slide.
int32_t windowSlideId(const PresentationRef& presentation) {
    const auto view = presentation->Windows()->Item(1)->View();
    return automation::QueryInterface<Slide>(view->Slide())->SlideID();
}

// Name of the first selected shape. ShapeRange items count from 1, and int32_t picks the index
// overload of Item over the name overload.
std::u16string firstSelected(const ApplicationRef& application) {
    return application->ActiveWindow()->Selection()->ShapeRange()->Item(int32_t{1})->Name();
}

TEST(BrowserHostedOpen, EndsTheShowIntoADocumentWindowAndSelects) {
    REQUIRE_CORPUS();
    // Opening in SlideShow mode starts the presentation in a show with no document window, as the
    // browser-hosted open does.
    servertest::ConnectedDeck deck(testsupport::corpusFile(kDeck), OpenMode::SlideShow);
    TPptApp& link = deck.link;
    EXPECT_TRUE(deck.application->commandBars().front().visible) << "connecting shows the menu";

    // In the show: no document window, so no active window either.
    EXPECT_EQ(link.ViewStatus(), SlideView);
    EXPECT_FALSE(link.IsNormalView());
    EXPECT_THROW(deck.application->ActiveWindow(), automation::EOleException);
    // While the show runs, the link's GoToSlide moves the show itself.
    link.GoToSlide(257);
    EXPECT_EQ(deck.presentation->SlideShowWindow()->View()->Slide()->SlideID(), 257);
    link.SelectShape(u"Title 1", 257); // does nothing outside the normal view
    EXPECT_EQ(link.ViewStatus(), SlideView);

    // Ending the show opens the window on the slide the show showed last.
    link.SetViewStatus(DesignView);
    EXPECT_EQ(link.ViewStatus(), DesignView);
    EXPECT_TRUE(link.IsNormalView());
    EXPECT_EQ(windowSlideId(deck.presentation), 257);
    // Once the show has ended, SlideShowWindow throws instead of handing back the old window.
    EXPECT_THROW(deck.presentation->SlideShowWindow(), automation::EOleException);

    link.GoToSlide(256);
    EXPECT_EQ(windowSlideId(deck.presentation), 256);
    link.SelectShape(u"Another Subtitle", 256);
    EXPECT_EQ(deck.application->ActiveWindow()->Selection()->Type(), ppSelectionShapes);
    EXPECT_EQ(firstSelected(deck.application), u"Another Subtitle");
}

TEST(Selection, ReplacesAddsAndClearsOnAnotherSlide) {
    REQUIRE_CORPUS();
    servertest::ConnectedDeck deck(testsupport::corpusFile(kDeck));
    const ShapeRef title = deck.shape(256, u"The Title");
    const ShapeRef subtitle = deck.shape(256, u"Another Subtitle");
    const auto selection = [&] { return deck.application->ActiveWindow()->Selection(); };

    // Select(msoTrue) replaces the selection and Select(msoFalse) adds to it. Adding a shape that
    // is already selected keeps it once, so the count stays 2.
    title->Select(msoTrue);
    subtitle->Select(msoFalse);
    subtitle->Select(msoFalse); // already selected: stays once
    ASSERT_EQ(selection()->ShapeRange()->Count(), 2);
    // ShapeRange keeps the order of selection, so the subtitle, added second, is item 2. Items can
    // also be found by name.
    EXPECT_EQ(selection()->ShapeRange()->Item(int32_t{2})->Name(), u"Another Subtitle");
    EXPECT_EQ(selection()->ShapeRange()->Item(u"The Title")->Id(), 2);

    // Replacing the selection with the subtitle drops the title.
    subtitle->Select(msoTrue);
    ASSERT_EQ(selection()->ShapeRange()->Count(), 1);
    EXPECT_EQ(firstSelected(deck.application), u"Another Subtitle");

    // A shape of a slide the window does not show cannot be selected; the selection stays.
    EXPECT_THROW(deck.shape(257, u"Title 1")->Select(msoTrue), automation::EOleException);
    EXPECT_EQ(firstSelected(deck.application), u"Another Subtitle");

    // Going to another slide clears the selection. Once the window shows 257, the link can select
    // that slide's shape.
    deck.link.GoToSlide(257);
    EXPECT_EQ(selection()->Type(), ppSelectionNone);
    deck.link.SelectShape(u"Title 1", 257);
    EXPECT_EQ(firstSelected(deck.application), u"Title 1");
}

TEST(Selection, LosesAShapeThatIsDeleted) {
    REQUIRE_CORPUS();
    servertest::ConnectedDeck deck(testsupport::corpusFile(kDeck));
    const ShapeRef title = deck.shape(256, u"The Title");
    const ShapeRef subtitle = deck.shape(256, u"Another Subtitle");
    title->Select(msoTrue);
    subtitle->Select(msoFalse);
    // The link deletes by file name, slide name and shape name. "FirstSlide" is slide 256, so The
    // Title leaves the selection and the subtitle stays selected.
    deck.link.DeleteShapeByName(u"poi-SampleShow.pptx", u"FirstSlide", u"The Title");

    const auto selection = deck.application->ActiveWindow()->Selection();
    ASSERT_EQ(selection->ShapeRange()->Count(), 1);
    EXPECT_EQ(firstSelected(deck.application), u"Another Subtitle");
    // Deleting the last selected shape through the object model leaves no selection at all.
    subtitle->Delete();
    EXPECT_EQ(selection->Type(), ppSelectionNone);
}

TEST(SlideSorter, ShowsNoSingleSlideAndSelectsNoShape) {
    REQUIRE_CORPUS();
    servertest::ConnectedDeck deck(testsupport::corpusFile(kDeck));
    // The view type is set on the session directly, not through the link.
    deck.session().setViewType(ppViewSlideSorter);

    EXPECT_FALSE(deck.link.IsNormalView());
    deck.link.SelectShape(u"The Title", 256); // the link leaves it alone
    EXPECT_EQ(deck.application->ActiveWindow()->Selection()->Type(), ppSelectionNone);
    // The object model throws here, unlike the link, which ignores the same request.
    EXPECT_THROW(deck.shape(256, u"The Title")->Select(msoTrue), automation::EOleException);
    // try/catch pins the exact message, which EXPECT_THROW cannot check.
    try {
        deck.presentation->Windows()->Item(1)->View()->Slide();
        ADD_FAILURE() << "no error";
    } catch (const automation::EOleException& error) {
        EXPECT_STREQ(error.what(), "View.Slide: This view shows no single slide");
    }
}

TEST(SlideShow, RunsBesideTheWindowFromTheFirstSlide) {
    REQUIRE_CORPUS();
    servertest::ConnectedDeck deck(testsupport::corpusFile(kDeck));
    // The window is on 257 when the show starts. The show still opens on the first slide, 256, and
    // runs beside the window, which stays the only window.
    deck.link.GoToSlide(257);
    deck.link.SetViewStatus(SlideView);

    EXPECT_EQ(deck.presentation->Windows()->Count(), 1);
    const auto show = deck.presentation->SlideShowWindow()->View();
    EXPECT_EQ(show->Slide()->SlideID(), 256);
    // After Exit the view object is still held, but its Slide fails with a message that the show
    // has ended.
    show->Exit();
    EXPECT_EQ(windowSlideId(deck.presentation), 257) << "the window stays where it was";
    try {
        show->Slide();
        ADD_FAILURE() << "no error";
    } catch (const automation::EOleException& error) {
        EXPECT_STREQ(error.what(), "SlideShowView.Slide: The slide show has ended");
    }
}

// With no slides, the show has nothing to show, the window shows no slide, and a new show cannot
// be started. The first appended slide gets index 1 and the window moves to it.
TEST(EmptyDeck, OpensAsAShowAndGainsItsFirstSlide) {
    REQUIRE_CORPUS();
    servertest::ConnectedDeck deck(testsupport::corpusFile("pptx/pptxpy-no-slides.pptx"),
                                   OpenMode::SlideShow);
    EXPECT_THROW(deck.presentation->SlideShowWindow()->View()->Slide(), automation::EOleException);
    deck.link.SetViewStatus(DesignView);
    EXPECT_THROW(windowSlideId(deck.presentation), automation::EOleException);
    EXPECT_THROW(deck.presentation->SlideShowSettings()->Run(), automation::EOleException);

    const SlideRef added = deck.link.AppendSlide(ppLayoutText);
    EXPECT_EQ(added->SlideIndex(), 1);
    EXPECT_EQ(windowSlideId(deck.presentation), added->SlideID());
}

TEST(Observer, HearsOfEveryChangeTheViewsFollow) {
    REQUIRE_CORPUS();
    servertest::ConnectedDeck deck(testsupport::corpusFile(kDeck));
    std::vector<std::pair<Change, std::uint32_t>> heard;
    deck.session().setObserver(
        [&](Change what, std::uint32_t slideId) { heard.emplace_back(what, slideId); });

    // Each step maps to the expected list in order. Select gives Selection. GoToSlide gives View,
    // then Selection, as the selection is cleared. AppendSlide gives Slides, then Saved. The
    // shape's Delete gives Shapes with 257, the only change here that carries a slide id. Run and
    // Exit give View each. Closing gives Closed.
    deck.shape(256, u"The Title")->Select(msoTrue);
    deck.link.GoToSlide(257);
    deck.link.AppendSlide(ppLayoutText);
    deck.shape(257, u"Title 1")->Delete();
    deck.presentation->SlideShowSettings()->Run()->View()->Exit();
    deck.application->closePresentation(deck.presentation);

    // The first change also turns the saved state, once.
    const std::vector<std::pair<Change, std::uint32_t>> expected{
        {Change::Selection, 0}, {Change::View, 0},  {Change::Selection, 0},
        {Change::Slides, 0},    {Change::Saved, 0}, {Change::Shapes, 257},
        {Change::View, 0},      {Change::View, 0},  {Change::Closed, 0},
    };
    EXPECT_EQ(heard, expected);
}

} // namespace
