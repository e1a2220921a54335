// The slide show: keys and clicks move on and back through the server, a black screen follows
// the last slide, and leaving the show leaves a document window on the slide it showed.

#include "ViewTesting.h"

#include "office/view/SessionWatcher.h"
#include "office/view/SlideShowView.h"

#include <memory>

namespace {

using namespace office;
using viewtest::OpenDeck;

// The deck opens straight into a slide show, so the view shows index 0 from the start.
class SlideShowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_CORPUS();
        deck_ = std::make_unique<OpenDeck>("poi-SampleShow.pptx", server::OpenMode::SlideShow);
        watcher_ = std::make_unique<view::SessionWatcher>(deck_->session);
        view_ = std::make_unique<view::SlideShowView>(*watcher_, pictures_);
        viewtest::showAt(*view_);
    }

    server::PresentationSession& session() { return *deck_->session; }
    // This is the zero-based index of the slide the server's show is on.
    std::size_t shown() { return session().slideShowSlide()->index(); }

    std::unique_ptr<OpenDeck> deck_;
    std::unique_ptr<view::SessionWatcher> watcher_;
    view::SlidePictures pictures_;
    std::unique_ptr<view::SlideShowView> view_;
};

TEST_F(SlideShowViewTest, KeysAndClicksMoveOnAndBack) {
    // Each key starts again from slide 0, so every key is checked on its own and must move exactly
    // one slide on.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Return,
                              Qt::Key_Down, Qt::Key_N}) {
        session().slideShowGoTo(0);
        QTest::keyClick(view_.get(), key);
        EXPECT_EQ(shown(), 1u) << "key " << key;
    }
    // The back keys are checked the same way, each from slide 1 down to 0.
    for (const Qt::Key key :
         {Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Backspace, Qt::Key_Up, Qt::Key_P}) {
        session().slideShowGoTo(1);
        QTest::keyClick(view_.get(), key);
        EXPECT_EQ(shown(), 0u) << "key " << key;
    }
    QTest::keyClick(view_.get(), Qt::Key_Left); // nothing before the first slide
    EXPECT_EQ(shown(), 0u);
    // A left click moves on, like the forward keys.
    QTest::mouseClick(view_.get(), Qt::LeftButton);
    EXPECT_EQ(shown(), 1u);
}

// A 4:3 slide fitted into 1000 by 700 pixels: the full height, black bars at the sides.
TEST_F(SlideShowViewTest, TheSlideFillsTheAreaOnBlack) {
    // This counts the pure black pixels in one pixel column.
    const QImage image = view_->grab().toImage();
    const auto blackInColumn = [&](int x) {
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            black += image.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
        return black;
    };
    // At 700 pixels high a 4:3 slide is about 933 wide, which leaves bars of about 33 pixels;
    // columns 5 from each edge lie in them, and column 40 lies on the slide.
    EXPECT_EQ(blackInColumn(5), image.height());
    EXPECT_EQ(blackInColumn(image.width() - 5), image.height());
    EXPECT_LT(blackInColumn(40), image.height() / 2);
    EXPECT_LT(blackInColumn(image.width() / 2), image.height() / 2);
    viewtest::saveScreenshot(*view_, "slide-show");
}

TEST_F(SlideShowViewTest, AfterTheLastSlideABlackScreenThenTheShowEnds) {
    // Index 1 is this deck's last slide, so a step on shows the black end screen while the show is
    // still running.
    session().slideShowGoTo(1);
    QTest::keyClick(view_.get(), Qt::Key_Right);
    EXPECT_TRUE(view_->showingEnd());
    EXPECT_TRUE(session().slideShowRunning());
    const QImage end = view_->grab().toImage();
    EXPECT_EQ(end.pixelColor(end.width() / 2, end.height() / 2), QColor(Qt::black));

    // Left from the end screen goes back to the last slide rather than to the one before it.
    QTest::keyClick(view_.get(), Qt::Key_Left);
    EXPECT_FALSE(view_->showingEnd());
    EXPECT_EQ(shown(), 1u);

    // A step past the end screen (a click) ends the show, leaving one window on the last slide
    // shown.
    QTest::keyClick(view_.get(), Qt::Key_Right);
    QTest::mouseClick(view_.get(), Qt::LeftButton);
    EXPECT_FALSE(session().slideShowRunning());
    ASSERT_EQ(session().windowCount(), 1);
    EXPECT_EQ(session().windowSlide()->index(), 1u);
}

TEST_F(SlideShowViewTest, EscEndsTheShowOnTheSlideItShowed) {
    // Escape on the first slide leaves the window on index 0.
    QTest::keyClick(view_.get(), Qt::Key_Escape);
    EXPECT_FALSE(session().slideShowRunning());
    ASSERT_EQ(session().windowCount(), 1);
    EXPECT_EQ(session().windowSlide()->index(), 0u);
}

TEST_F(SlideShowViewTest, TheEndScreenGivesWayWhenTheServerMovesTheShow) {
    session().slideShowGoTo(1);
    QTest::keyClick(view_.get(), Qt::Key_Right);
    ASSERT_TRUE(view_->showingEnd());
    // The object model counts from 1, so GotoSlide(1) is index 0; a move made by the server must
    // drop the end screen.
    deck_->presentation->SlideShowWindow()->View()->GotoSlide(1, PowerPoint::msoFalse);
    EXPECT_FALSE(view_->showingEnd());
    EXPECT_EQ(shown(), 0u);
}

// poi-60810.pptx hides its slides 4, 21 and 22 (positions 3, 20 and 21).
TEST(SlideShowOfHiddenSlides, PassesOverThem) {
    REQUIRE_CORPUS();
    OpenDeck deck("poi-60810.pptx", server::OpenMode::SlideShow);
    view::SessionWatcher watcher(deck.session);
    view::SlidePictures pictures;
    view::SlideShowView view(watcher, pictures);
    // Right from 2 passes over hidden position 3 to reach 4. Right from 19 passes over 20 and 21
    // to reach 22. Left passes over the same slides going back.
    const struct {
        std::size_t from;
        Qt::Key key;
        std::size_t to;
    } steps[] = {
        {2, Qt::Key_Right, 4},
        {4, Qt::Key_Left, 2},
        {19, Qt::Key_Right, 22},
        {22, Qt::Key_Left, 19},
    };
    for (const auto& step : steps) {
        deck.session->slideShowGoTo(step.from);
        QTest::keyClick(&view, step.key);
        EXPECT_EQ(deck.session->slideShowSlide()->index(), step.to) << "from " << step.from;
    }
}

TEST(SlideShowOfNoSlides, EndsOnTheFirstStep) {
    REQUIRE_CORPUS();
    OpenDeck deck("pptxpy-no-slides.pptx", server::OpenMode::SlideShow);
    view::SessionWatcher watcher(deck.session);
    view::SlidePictures pictures;
    view::SlideShowView view(watcher, pictures);
    viewtest::showAt(view);
    // With no slides there is nothing to show, so the first step ends the show.
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_FALSE(deck.session->slideShowRunning());
}

} // namespace
