// The application: one shared instance behind its ProgID, the open presentations in the order
// they were opened, and the active window following the active presentation.

#include "ServerTesting.h"

#include "automation/ComObj.h"
#include "automation/EOleException.h"

using namespace PowerPoint;
using Server = office::server::Application;
using office::server::OpenMode;

namespace {

TEST(ApplicationClass, IsOneSharedInstanceBehindItsProgId) {
    // registerClass runs before any CreateOleObject so that the ProgID can be resolved. The
    // lowercase and mixed-case spellings then return the very same object, which is also what
    // shared() hands out.
    Server::registerClass();
    const auto first = automation::Supports<PowerPoint::Application>(
        automation::CreateOleObject("powerpoint.application"));
    ASSERT_TRUE(first);
    EXPECT_EQ(automation::CreateOleObject("PowerPoint.Application"), first);
    EXPECT_EQ(Server::shared(), first);
}

TEST(ActiveWindow, BelongsToThePresentationOpenedOrActivatedLast) {
    REQUIRE_CORPUS();
    // create() builds a separate application rather than the shared one, so this starts with no
    // presentations and ActiveWindow has nothing to return.
    const auto application = Server::create();
    EXPECT_THROW(application->ActiveWindow(), automation::EOleException);
    const PresentationRef sample =
        application->openPresentation(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    const PresentationRef shapes =
        application->openPresentation(testsupport::corpusFile("pptx/poi-shapes.pptx"));
    const auto shownSlide = [&] {
        const auto view = application->ActiveWindow()->View();
        return automation::QueryInterface<Slide>(view->Slide())->SlideID();
    };

    ASSERT_EQ(application->Presentations()->Count(), 2);
    EXPECT_EQ(application->Presentations()->Item(int32_t{1})->Name(), u"poi-SampleShow.pptx");
    EXPECT_EQ(application->Presentations()->Item(int32_t{2})->Name(), u"poi-shapes.pptx");

    // shapes was opened last, so its window is the active one, and moving its view to slide 2 is
    // what shownSlide then reports.
    shapes->Windows()->Item(1)->View()->GotoSlide(2);
    EXPECT_EQ(shownSlide(), shapes->Slides()->Item(int32_t{2})->SlideID());
    // Activating sample switches the active window to sample's, whose view was never moved and
    // shows slide ID 256.
    application->activate(sample);
    EXPECT_EQ(shownSlide(), 256);
    // Closing the active presentation hands activity back to shapes, whose view has kept slide 2.
    application->closePresentation(sample);
    EXPECT_EQ(shownSlide(), shapes->Slides()->Item(int32_t{2})->SlideID());

    // A presentation shown only as a slide show has no window to be active.
    application->openPresentation(testsupport::corpusFile("pptx/poi-SampleShow.pptx"),
                                  OpenMode::SlideShow);
    // The slide-show deck became the active presentation even though shapes still has a window, so
    // the lookup fails instead of falling back to that window.
    EXPECT_THROW(application->ActiveWindow(), automation::EOleException);
}

TEST(ForeignPresentations, HaveNoSessionHere) {
    REQUIRE_CORPUS();
    // These are two separate applications. One refuses to close a presentation the other opened,
    // which leaves the owner's count at 1 and the deck still naming its owner.
    const auto one = Server::create();
    const auto other = Server::create();
    const PresentationRef deck =
        one->openPresentation(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    EXPECT_THROW(other->closePresentation(deck), automation::EOleException);
    EXPECT_EQ(one->Presentations()->Count(), 1);
    EXPECT_EQ(deck->Application(), one);
}

} // namespace
