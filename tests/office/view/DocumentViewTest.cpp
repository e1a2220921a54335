// A presentation's views as one: the page follows the server from the slide show to the window's
// views, the slide sorter opens a slide in the normal view, and the document's commands follow
// the server's state and act on it.

#include "ViewTesting.h"

#include "office/view/DocumentCommands.h"
#include "office/view/DocumentView.h"
#include "office/view/MessagePage.h"
#include "office/view/NormalView.h"
#include "office/view/SlideCanvas.h"
#include "office/view/SlideShowView.h"
#include "office/view/SlideSorterView.h"

#include <QAction>
#include <QListView>

namespace {

using namespace office;
using viewtest::OpenDeck;

// The deck opens in slide-show mode, so the view must start on the show page. Each later step
// changes state through the server or the object model, not through the view, and then checks that
// the page followed.
TEST(DocumentView, ShowsTheSlideShowThenTheWindowInItsView) {
    REQUIRE_CORPUS();
    OpenDeck deck("poi-shapes.pptx", server::OpenMode::SlideShow);
    view::DocumentView view(deck.session);
    viewtest::showAt(view);
    EXPECT_EQ(view.currentPage(), &view.slideShowView());

    // The show is ended through the slide-show window's own view object, so the view's switch to
    // the normal page can only come from following the server.
    deck.presentation->SlideShowWindow()->View()->Exit();
    EXPECT_EQ(view.currentPage(), &view.normalView());

    deck.session->setViewType(PowerPoint::ppViewSlideSorter);
    EXPECT_EQ(view.currentPage(), &view.slideSorterView());
    QListView& grid = view.slideSorterView().grid();
    // The test stops here if the thumbnails never arrive, so the screenshot and the click
    // positions below come from a filled grid.
    ASSERT_TRUE(viewtest::waitForThumbnails(grid));
    viewtest::saveScreenshot(view, "slide-sorter");

    // A double click arrives as a click followed by the double-click event.
    const QPoint third = grid.visualRect(grid.model()->index(2, 0)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, third);
    // The check is an ASSERT because the slide index is meaningless if the view type did not
    // switch; model row 2 is the third slide, index 2.
    ASSERT_EQ(deck.session->viewType(), PowerPoint::ppViewNormal);
    EXPECT_EQ(deck.session->windowSlide()->index(), 2u);
    EXPECT_EQ(view.currentPage(), &view.normalView());

    // The test returns to the sorter to check the keyboard path: Return on the current item opens
    // it like a double click, so row 4 must give slide index 4.
    deck.session->setViewType(PowerPoint::ppViewSlideSorter);
    grid.setCurrentIndex(grid.model()->index(4, 0));
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(deck.session->viewType(), PowerPoint::ppViewNormal);
    EXPECT_EQ(deck.session->windowSlide()->index(), 4u);

    deck.application->closePresentation(deck.presentation);
    // With the presentation closed there is nothing to show, so the page must be some MessagePage;
    // the cast checks only its type, not its text.
    EXPECT_NE(dynamic_cast<view::MessagePage*>(view.currentPage()), nullptr);
}

// The deck opens without slide-show mode, so the commands start with the normal view and
// zoom-to-fit checked and end-show disabled.
TEST(DocumentCommands, FollowTheServerAndActOnIt) {
    REQUIRE_CORPUS();
    OpenDeck deck("poi-shapes.pptx");
    view::DocumentView view(deck.session);
    viewtest::showAt(view);
    view::DocumentCommands& commands = view.commands();
    EXPECT_TRUE(commands.normalView().isChecked());
    EXPECT_TRUE(commands.zoomToFit().isChecked());
    EXPECT_FALSE(commands.endShow().isEnabled());

    commands.slideSorterView().trigger();
    EXPECT_EQ(deck.session->viewType(), PowerPoint::ppViewSlideSorter);
    // In the sorter there is no current slide to zoom or show from, yet a show from the beginning
    // is still offered.
    EXPECT_FALSE(commands.zoomToFit().isEnabled());
    EXPECT_FALSE(commands.showFromCurrent().isEnabled());
    EXPECT_TRUE(commands.showFromBeginning().isEnabled());

    commands.normalView().trigger();
    // zoomTo(200) hands back an action pointer; 200 percent must read back as zoom 2.0.
    // processEvents lets the canvas resize before the widths are compared.
    commands.zoomTo(200)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(view.normalView().zoom(), 2.0);
    EXPECT_TRUE(commands.zoomTo(200)->isChecked());
    EXPECT_GT(view.normalView().canvas().width(), view.width());
    commands.zoomToFit().trigger();
    QApplication::processEvents();
    // A zoom of zero stands for fit, which is why EXPECT_FALSE is used; the canvas then fits
    // within the view's width.
    EXPECT_FALSE(view.normalView().zoom());
    EXPECT_LE(view.normalView().canvas().width(), view.width());

    // goToSlide(3) comes first so that showing from the current slide starts at index 3 rather
    // than 0.
    deck.session->goToSlide(3);
    commands.showFromCurrent().trigger();
    ASSERT_TRUE(deck.session->slideShowRunning());
    EXPECT_EQ(deck.session->slideShowSlide()->index(), 3u);
    EXPECT_EQ(view.currentPage(), &view.slideShowView());
    // While the show runs, switching views or starting a second show is disabled.
    EXPECT_FALSE(commands.normalView().isEnabled());
    EXPECT_FALSE(commands.showFromBeginning().isEnabled());

    commands.endShow().trigger();
    EXPECT_FALSE(deck.session->slideShowRunning());
    EXPECT_EQ(view.currentPage(), &view.normalView());
}

} // namespace
