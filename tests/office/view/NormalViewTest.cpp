// The normal view: clicks select shapes through the server, the selection is drawn whoever made
// it, the slide list and the keys move between slides, and thumbnails are drawn only for slides
// in sight and again when their slide changes.

#include "ViewTesting.h"

#include "office/view/NormalView.h"
#include "office/view/SessionWatcher.h"
#include "office/view/SlideCanvas.h"
#include "office/view/ThumbnailCache.h"

#include "powerpoint/PowerPoint2003.h"

#include <QListView>

#include <memory>

namespace {

using namespace office;
using viewtest::OpenDeck;

// SetUp builds the chain in order: the watcher wraps the session, then the thumbnail cache and the
// view both take the watcher and the shared pictures_. Members are destroyed in reverse order, so
// view_ goes first and deck_ last, and pictures_ is declared before both of its users.
class NormalViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_CORPUS();
        deck_ = std::make_unique<OpenDeck>("pptxpy-shp-shapes.pptx");
        watcher_ = std::make_unique<view::SessionWatcher>(deck_->session);
        thumbnails_ = std::make_unique<view::ThumbnailCache>(*watcher_, pictures_, 200);
        view_ = std::make_unique<view::NormalView>(*watcher_, pictures_, *thumbnails_);
        viewtest::showAt(*view_);
    }

    server::PresentationSession& session() { return *deck_->session; }
    view::SlideCanvas& canvas() { return view_->canvas(); }

    // The name is looked up only on the slide currently in the window, so a shape on another slide
    // is not found.
    Shape shapeNamed(const std::string& name) {
        const std::optional<Shape> shape = session().windowSlide()->findShape(name);
        EXPECT_TRUE(shape) << name;
        return *shape;
    }
    // The centre is taken in slide points and then mapped to canvas pixels; for example, left 100
    // and width 200 give x 200 points before mapping.
    QPoint centreOf(const std::string& name) {
        const PointRect bounds = shapeNamed(name).bounds();
        return canvas()
            .toWidget({bounds.left + bounds.width / 2, bounds.top + bounds.height / 2})
            .toPoint();
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(&canvas(), Qt::LeftButton, modifiers, at);
    }
    // Each selected identity is resolved through the session, so the names keep the session's
    // selection order; the tests compare ordered vectors.
    std::vector<std::string> selectedNames() {
        std::vector<std::string> names;
        for (const server::ShapeIdentityRef& identity : session().selectedShapes())
            names.push_back(session().shape(*identity).name());
        return names;
    }
    // This is the slide list's current row, or -1 when it has no current index.
    int listRow() { return view_->slideList().currentIndex().row(); }

    std::unique_ptr<OpenDeck> deck_;
    std::unique_ptr<view::SessionWatcher> watcher_;
    view::SlidePictures pictures_;
    std::unique_ptr<view::ThumbnailCache> thumbnails_;
    std::unique_ptr<view::NormalView> view_;
};

using Names = std::vector<std::string>;

TEST_F(NormalViewTest, ClickSelectsShiftClickAddsAndEmptySpaceClears) {
    click(centreOf("Table 1"));
    EXPECT_EQ(selectedNames(), Names{"Table 1"});
    EXPECT_EQ(session().selectionType(), PowerPoint::ppSelectionShapes);

    click(centreOf("Chart 2"), Qt::ShiftModifier);
    EXPECT_EQ(selectedNames(), (Names{"Table 1", "Chart 2"}));

    // A plain click replaces the whole two-shape selection with the one shape under it.
    click(centreOf("Content Placeholder 4"));
    EXPECT_EQ(selectedNames(), Names{"Content Placeholder 4"});

    // Slide point (3,3), near the top-left corner, lies on no shape. Shift-clicking there keeps
    // the selection, while a plain click clears it.
    const QPoint emptyCorner = canvas().toWidget({3, 3}).toPoint();
    click(emptyCorner, Qt::ShiftModifier);
    EXPECT_EQ(selectedNames(), Names{"Content Placeholder 4"});

    click(emptyCorner);
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_EQ(session().selectionType(), PowerPoint::ppSelectionNone);
}

TEST_F(NormalViewTest, SelectionMadeThroughTheObjectModelIsDrawnWithHandles) {
    const PointRect chart = shapeNamed("Chart 2").bounds();
    const QPoint corner = canvas().toWidget({chart.left, chart.top}).toPoint();
    // The area is a 17 by 17 pixel square centred on the chart's top-left corner (8 pixels each
    // way), where a selection handle would be drawn.
    const QRect handleArea(corner - QPoint(8, 8), QSize(17, 17));
    const int before = viewtest::accentPixels(canvas().grab().toImage(), handleArea);

    // The shape is selected through the object model, whose Item(1) is the first slide, with no
    // click on the canvas. processEvents lets the repaint land before the grab.
    deck_->presentation->Slides()->Item(1)->Shapes()->Item(u"Chart 2")->Select(PowerPoint::msoTrue);
    QApplication::processEvents();

    const QImage after = canvas().grab().toImage();
    EXPECT_GT(viewtest::accentPixels(after, handleArea), before + 10);
    viewtest::saveScreenshot(*view_, "normal-view-selection");
}

TEST_F(NormalViewTest, FollowsTheServerAndMovesWithTheListAndTheKeys) {
    EXPECT_EQ(listRow(), 0);
    // The object model counts slides from 1, so GotoSlide(2) is index 1, and the list row must
    // follow without any input to the view.
    deck_->presentation->Windows()->Item(1)->View()->GotoSlide(2);
    EXPECT_EQ(listRow(), 1);

    // PageUp on the canvas moves the window back to index 0, and the list's current row follows.
    QTest::keyClick(&canvas(), Qt::Key_PageUp);
    EXPECT_EQ(session().windowSlide()->index(), 0u);
    EXPECT_EQ(listRow(), 0);

    // PageDown works from the list as well as from the canvas.
    QTest::keyClick(&view_->slideList(), Qt::Key_PageDown);
    EXPECT_EQ(session().windowSlide()->index(), 1u);
    QTest::keyClick(&view_->slideList(), Qt::Key_PageDown); // already on the last slide
    EXPECT_EQ(session().windowSlide()->index(), 1u);

    QListView& list = view_->slideList();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(0, 0)).center());
    EXPECT_EQ(session().windowSlide()->index(), 0u);
}

TEST_F(NormalViewTest, GoingToASlideClearsTheSelectionDrawn) {
    // The selection belongs to the slide being left, so moving to the next slide is expected to
    // leave nothing selected.
    click(centreOf("Table 1"));
    ASSERT_EQ(selectedNames().size(), 1u);
    QTest::keyClick(&canvas(), Qt::Key_PageDown);
    EXPECT_TRUE(selectedNames().empty());
}

// A deck of 48 slides: the slide list shows a handful.
TEST(SlideThumbnails, OnlySlidesInSightAreDrawnAndAChangedSlideIsDrawnAgain) {
    REQUIRE_CORPUS();
    viewtest::ScratchFolder scratch;
    OpenDeck deck("poi-customGeo.pptx");
    view::SessionWatcher watcher(deck.session);
    view::SlidePictures pictures;
    view::ThumbnailCache thumbnails(watcher, pictures, 200);
    view::NormalView view(watcher, pictures, thumbnails);
    viewtest::showAt(view);

    std::vector<std::uint32_t> ids;
    for (const Slide& slide : deck.session->document().slides())
        ids.push_back(slide.id());
    ASSERT_EQ(ids.size(), 48u);
    // The test waits for the first slide's thumbnail and then drains the queue, so any pending
    // drawing has run before the count. Fewer than 12 of 48 shows that only rows in sight are
    // drawn.
    ASSERT_TRUE(viewtest::waitFor([&] { return thumbnails.contains(ids.front()); }));
    viewtest::drainEventQueue();
    const auto drawn = std::count_if(ids.begin(), ids.end(),
                                     [&](std::uint32_t id) { return thumbnails.contains(id); });
    EXPECT_LT(drawn, 12);
    EXPECT_FALSE(thumbnails.contains(ids.back()));

    // Index 47 is the last of the 48 slides; going there brings its row into sight so that its
    // thumbnail gets drawn.
    deck.session->goToSlide(47);
    ASSERT_TRUE(viewtest::waitFor([&] { return thumbnails.contains(ids.back()); }));
    const QImage before = *thumbnails.thumbnail(ids.back());

    // A 64 by 64 solid red picture is saved to the scratch folder and added to the last slide. Its
    // cached thumbnail must be dropped at once and come back different.
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    const std::filesystem::path picture = scratch / "red.png";
    ASSERT_TRUE(red.save(QString::fromStdString(picture.string())));
    deck.session->addPicture(ids.back(), picture, {0, 0, 360, 270});
    EXPECT_FALSE(thumbnails.contains(ids.back()));
    ASSERT_TRUE(viewtest::waitFor([&] { return thumbnails.contains(ids.back()); }));
    EXPECT_NE(*thumbnails.thumbnail(ids.back()), before);
}

} // namespace
