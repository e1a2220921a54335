// The layout engine: the rectangles of every layout, the custom grid, attaching to a slide, the
// placement calls and the protocol that fills slides with pictures.

#include "PptAppFixture.h"

#include "automation/WideStrings.h"
#include "fakes/FakeGraph.h"
#include "model/w_TypInfo.h"
#include "powerpoint/w_Layout.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace PowerPoint;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The four fractions of a layout rectangle, compared exactly; PrintTo lets gtest show them when a
// check fails.
struct Ratios {
    double left, top, width, height;
    bool operator==(const Ratios&) const = default;
};

void PrintTo(const Ratios& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}

// Copies each rectangle's fractions in index order, which is the order in which pictures are
// placed.
std::vector<Ratios> ratiosOf(const TLayout& layout) {
    std::vector<Ratios> result;
    for (int32_t i = 0; i < layout.RectangleCount(); ++i) {
        const TShapeRect& r = layout.Rectangle(i);
        result.push_back({r.LeftRatio, r.TopRatio, r.WidthRatio, r.HeightRatio});
    }
    return result;
}

// Neighbours of a grid touch up to the rounding of their fractions.
constexpr double kRounding = 1e-12;

// True when the two rectangles share some area. Each edge comparison allows kRounding, so grid
// neighbours whose fractions meet only up to rounding do not count as overlapping.
bool overlap(const Ratios& a, const Ratios& b) {
    return a.left + kRounding < b.left + b.width && b.left + kRounding < a.left + a.width &&
           a.top + kRounding < b.top + b.height && b.top + kRounding < a.top + a.height;
}

struct LayoutCase {
    const char* name;
    std::function<void(TLayout&)> build;
    std::vector<Ratios> expected;
};

// The expected rectangles of each predefined layout in placement order; the position of each entry
// is also the list entry Build takes for it.
const std::vector<LayoutCase>& layoutCases() {
    static const std::vector<LayoutCase> cases{
        {"OnePicture", TLayoutFactory::OnePicture, {{0, 0, 1, 1}}},
        {"TwoPicture", TLayoutFactory::TwoPicture, {{0, 0, 0.5, 1}, {0.5, 0, 0.5, 1}}},
        {"LeftDiagonal", TLayoutFactory::LeftDiagonal, {{0, 0, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}}},
        {"RightDiagonal", TLayoutFactory::RightDiagonal, {{0.5, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}}},
        {"ThreePicture",
         TLayoutFactory::ThreePicture,
         {{0.25, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}}},
        {"FourPicture",
         TLayoutFactory::FourPicture,
         {{0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}}},
    };
    return cases;
}

TEST(LayoutFactoryTest, EveryPredefinedLayoutHasItsRectanglesInPlacementOrder) {
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        TLayout layout;
        // The stray rectangle would survive if a builder appended, so an exact match shows that
        // each builder replaces the layout.
        layout.AddRectangle(0.1, 0.1, 0.1, 0.1); // a previous build is replaced, not extended
        c.build(layout);
        EXPECT_EQ(ratiosOf(layout), c.expected);
    }
}

TEST(LayoutFactoryTest, NoLayoutOverlapsItselfOrReachesOutsideTheArea) {
    std::vector<std::pair<std::string, std::function<void(TLayout&)>>> builders;
    for (const LayoutCase& c : layoutCases())
        builders.emplace_back(c.name, c.build);
    // Adds every custom grid from 1x1 to 10x10, 100 in all, to the six predefined layouts.
    for (int rows = 1; rows <= 10; ++rows)
        for (int columns = 1; columns <= 10; ++columns)
            builders.emplace_back(
                "Custom " + std::to_string(rows) + "x" + std::to_string(columns),
                [rows, columns](TLayout& l) { TLayoutFactory::Custom(l, rows, columns); });
    for (const auto& [name, build] : builders) {
        SCOPED_TRACE(name);
        TLayout layout;
        build(layout);
        const std::vector<Ratios> rects = ratiosOf(layout);
        ASSERT_FALSE(rects.empty());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].left, 0);
            EXPECT_GE(rects[i].top, 0);
            // Right and bottom edges may exceed 1 by kRounding, since sums such as three thirds
            // need not come to exactly 1.
            EXPECT_LE(rects[i].left + rects[i].width, 1 + kRounding);
            EXPECT_LE(rects[i].top + rects[i].height, 1 + kRounding);
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i], rects[j])) << i << " and " << j;
        }
    }
}

TEST(LayoutFactoryTest, CustomGridsEqualThePredefinedLayoutsOfTheirShape) {
    const struct {
        int rows, columns;
        std::function<void(TLayout&)> predefined;
    } cases[] = {{1, 1, TLayoutFactory::OnePicture},
                 {2, 2, TLayoutFactory::FourPicture},
                 {1, 2, TLayoutFactory::TwoPicture}};
    // Grids of one cell, two by two and one by two must give the same fractions, in the same
    // order, as the predefined layouts of that shape.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns));
        TLayout custom, predefined;
        TLayoutFactory::Custom(custom, c.rows, c.columns);
        c.predefined(predefined);
        EXPECT_EQ(ratiosOf(custom), ratiosOf(predefined));
    }
}

TEST(LayoutFactoryTest, CustomThreeByThreeIsNineThirdsRowByRow) {
    TLayout layout;
    TLayoutFactory::Custom(layout, 3, 3);
    // Rows go top to bottom and cells go left to right within a row, each a third wide and a third
    // high.
    const double third = 1.0 / 3;
    std::vector<Ratios> expected;
    for (double top : {0.0, third, 2 * third})
        for (double left : {0.0, third, 2 * third})
            expected.push_back({left, top, third, third});
    EXPECT_EQ(ratiosOf(layout), expected);
}

// Zero or negative rows or columns raise std::invalid_argument, and the layout keeps the two
// rectangles from TwoPicture.
TEST(LayoutFactoryTest, CustomWithoutRowsOrColumnsIsRefusedAndKeepsTheLayout) {
    for (const auto& [rows, columns] : {std::pair{0, 3}, {3, 0}, {-1, 2}, {0, 0}}) {
        TLayout layout;
        TLayoutFactory::TwoPicture(layout);
        try {
            TLayoutFactory::Custom(layout, rows, columns);
            ADD_FAILURE() << rows << "x" << columns << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr("at least one row and one column"));
        }
        EXPECT_EQ(layout.RectangleCount(), 2);
    }
}

TEST(LayoutFactoryTest, BuildByListEntryTakesEveryEntryBeyondTheListAsCustom) {
    for (std::size_t kind = 0; kind < layoutCases().size(); ++kind) {
        TLayout layout;
        // Entries 0 to 5 build the predefined layouts in list order and ignore the rows and
        // columns given.
        TLayoutFactory::Build(layout, static_cast<int32_t>(kind), 7, 7);
        EXPECT_EQ(ratiosOf(layout), layoutCases()[kind].expected) << layoutCases()[kind].name;
    }
    for (int32_t kind : {6, 9}) {
        TLayout layout;
        // Entries 6 and 9 both build a custom grid, here 2 rows by 5 columns, giving 10
        // rectangles.
        TLayoutFactory::Build(layout, kind, 2, 5);
        EXPECT_EQ(layout.RectangleCount(), 10);
    }
}

TEST(ShapeRectTest, CalcPositionScalesTheFractionsToTheArea) {
    TLayout layout;
    TLayoutFactory::TwoPicture(layout);
    // The area is 684 - 36 = 648 wide and 486 - 126 = 360 high; the second half of TwoPicture
    // starts at 36 + 0.5 * 648 = 360 and is 0.5 * 648 = 324 wide and the full 360 high.
    const TLayoutArea area{.Bottom = 486, .Left = 36, .Right = 684, .Top = 126};
    TShapeRect& second = layout.Rectangle(1);
    second.CalcPosition(area);
    EXPECT_EQ((Ratios{second.Left, second.Top, second.Width, second.Height}),
              (Ratios{360, 126, 324, 360}));
    // An area given right to left and bottom to top has the same size.
    second.CalcPosition({.Bottom = 126, .Left = 36, .Right = -612, .Top = 486});
    // Width and height come from absolute differences, 36 - (-612) = 648 and 486 - 126 = 360, so
    // the same 324 by 360 follows.
    EXPECT_EQ(second.Width, 324);
    EXPECT_EQ(second.Height, 360);
}

TEST(LayoutTest, PublishesEofAndTheRectangleCount) {
    TLayout layout;
    // EOF and RectangleCount are published properties read by name; EOF is true while no rectangle
    // is left to fill, which includes an empty layout.
    EXPECT_TRUE(GetPropValue(layout, "EOF").toBool());
    TLayoutFactory::ThreePicture(layout);
    EXPECT_FALSE(GetPropValue(layout, "EOF").toBool());
    EXPECT_EQ(GetPropValue(layout, "RectangleCount").toInt(), 3);
    // Each rectangle points back to the layout that owns it.
    EXPECT_EQ(layout.Rectangle(0).Layout, &layout);
}

class LayoutOnSlidesTest : public PptAppTest {
protected:
    // The deck starts with one slide, ID 256, that has no shapes; slides made by the tests follow
    // it, so pictures start at position 2.
    LayoutOnSlidesTest() {
        deck.addSlide(256, u"Slide1");
        connect();
    }

    // Appends a text slide, which comes with a title and a body placeholder.
    SlideRef appendTextSlide() { return app.AppendSlide(ppLayoutText); }

    // The pictures on the slide at the 1-based position.
    int picturesOn(std::size_t position) {
        // Counts picture shapes on the slide at a 1-based position; at throws for a position past
        // the end.
        int pictures = 0;
        for (const auto& shape : deck.slides.at(position - 1)->shapes)
            pictures += shape->type == msoPicture;
        return pictures;
    }

    std::vector<std::string> placements() { return ppt.log().callsTo("Shapes.AddPicture"); }

    TLayout layout;
};

TEST_F(LayoutOnSlidesTest, AttachMeasuresTheBodyPlaceholderAndDeletesIt) {
    TLayoutFactory::FourPicture(layout);
    // A nonzero cursor shows that Attach restarts the layout at its first rectangle.
    layout.Cursor = 3;
    const SlideRef slide = appendTextSlide();
    layout.Attach(app, slide);

    EXPECT_EQ(layout.Cursor, 0);
    EXPECT_EQ(layout.App, &app);
    EXPECT_EQ(layout.Slide, slide);
    // Area takes the bounds of the body placeholder, 648 by 356 here, and the placeholder is then
    // deleted, leaving only the title.
    EXPECT_EQ(layout.Area.Left, 36);
    EXPECT_EQ(layout.Area.Top, 126);
    EXPECT_EQ(layout.Area.Right, 684);
    EXPECT_EQ(layout.Area.Bottom, 482);
    ASSERT_EQ(deck.slides.back()->shapes.size(), 1u);
    EXPECT_EQ(deck.slides.back()->shapes.front()->name, u"Title 1");
}

TEST_F(LayoutOnSlidesTest, AttachToASlideWithoutABodyRaisesAndKeepsTheLayout) {
    TLayoutFactory::TwoPicture(layout);
    layout.Attach(app, appendTextSlide());
    layout.AddPicture(u"/pictures/a.png");
    // The first slide has no body placeholder; the failed Attach leaves the cursor and area of the
    // previous attach as they were.
    const SlideRef bare = app.PptPresentation->Slides()->Item(OleVariant(1));
    EXPECT_ANY_THROW(layout.Attach(app, bare));
    EXPECT_EQ(layout.Cursor, 1);
    EXPECT_EQ(layout.Area.Left, 36);
}

TEST_F(LayoutOnSlidesTest, AddPictureEmbedsAndStretchesToTheNextRectangleUntilFull) {
    TLayoutFactory::LeftDiagonal(layout);
    layout.Attach(app, appendTextSlide());
    EXPECT_FALSE(layout.Eof());
    // Each AddPicture fills the rectangle at the cursor and advances it; LeftDiagonal has two
    // rectangles, so Eof turns true after the second.
    layout.AddPicture(u"/p/a.jpg");
    EXPECT_FALSE(layout.Eof());
    layout.AddPicture(u"/p/b.jpg");
    EXPECT_TRUE(layout.Eof());
    layout.AddPicture(u"/p/c.jpg"); // ignored: the slide is full
    EXPECT_EQ(layout.Cursor, 2);
    // In the 648 by 356 area each quarter-size rectangle is 324 by 178; the second starts at 36 +
    // 324 = 360 and 126 + 178 = 304.
    EXPECT_THAT(placements(),
                ElementsAre("Shapes.AddPicture(\"/p/a.jpg\", 0, -1, 36, 126, 324, 178)",
                            "Shapes.AddPicture(\"/p/b.jpg\", 0, -1, 360, 304, 324, 178)"));
    // Placing into a rectangle sets its Slide to the layout's slide.
    EXPECT_EQ(layout.Rectangle(1).Slide, layout.Slide);
}

TEST_F(LayoutOnSlidesTest, AnEmptyLayoutIsFullRightAfterAttach) {
    // With no rectangles, Eof holds at once and AddPicture places nothing.
    layout.Attach(app, appendTextSlide());
    EXPECT_TRUE(layout.Eof());
    layout.AddPicture(u"/p/a.jpg");
    EXPECT_TRUE(placements().empty());
}

TEST_F(LayoutOnSlidesTest, AFailedPlacementRaisesAndDoesNotMoveTheCursor) {
    TLayoutFactory::TwoPicture(layout);
    layout.Attach(app, appendTextSlide());
    // Only the first AddPicture call fails and the cursor stays on rectangle 0, so the next
    // picture gets the full-height left half, 324 by 356.
    ppt.failOn("Shapes.AddPicture", "The file cannot be read", 1);
    EXPECT_ANY_THROW(layout.AddPicture(u"/p/gone.jpg"));
    EXPECT_EQ(layout.Cursor, 0);
    layout.AddPicture(u"/p/a.jpg");
    EXPECT_THAT(placements().back(), HasSubstr("36, 126, 324, 356"));
}

TEST_F(LayoutOnSlidesTest, AddOleObjectMakesAnEmptyEmbeddedObjectFillingTheRectangle) {
    TLayoutFactory::FourPicture(layout);
    layout.Attach(app, appendTextSlide());
    // Rectangle 3 of FourPicture is the lower right quarter: left 360, top 304, 324 by 178.
    const ShapeRef shape = layout.Rectangle(3).AddOleObject(u"MSGraph.Chart");
    EXPECT_THAT(ppt.log().callsTo("Shapes.AddOLEObject"),
                ElementsAre("Shapes.AddOLEObject(360, 304, 324, 178, \"MSGraph.Chart\", \"\", 0, "
                            "\"\", 0, \"\", 0)"));
    EXPECT_EQ(shape->Type(), msoEmbeddedOLEObject);
}

TEST_F(LayoutOnSlidesTest, AddChartMakesAGraphChartOfTheTypeAndMovesOnUntilTheLayoutIsFull) {
    fakes::CallLog graphLog;
    int made = 0;
    // The server's makeOleObject hook returns a new fake chart numbered by made, so the two
    // AddChart calls get charts 1 and 2, and their ChartType sets are logged apart.
    ppt.server().makeOleObject = [&](const std::u16string&) {
        return automation::DispatchRef(fakes::makeFakeChart(graphLog, ++made));
    };
    TLayoutFactory::TwoPicture(layout);
    layout.Attach(app, appendTextSlide());
    Graph::ChartRef chart;
    // Each AddChart embeds an MSGraph.Chart object in the rectangle at the cursor, sets its chart
    // type and replaces chart with the new one.
    layout.AddChart(58, chart);
    const Graph::ChartRef first = chart;
    layout.AddChart(70, chart);
    ASSERT_TRUE(first);
    EXPECT_NE(chart, first);
    EXPECT_THAT(graphLog.calls(),
                ElementsAre("Chart[1].ChartType = 58", "Chart[2].ChartType = 70"));
    EXPECT_THAT(ppt.log().callsTo("Shapes.AddOLEObject"),
                ElementsAre(HasSubstr("36, 126, 324, 356, \"MSGraph.Chart\""),
                            HasSubstr("360, 126, 324, 356, \"MSGraph.Chart\"")));

    const Graph::ChartRef last = chart;
    // Once both halves are filled, AddChart does nothing and leaves chart and the cursor as they
    // were.
    layout.AddChart(51, chart);
    EXPECT_EQ(chart, last) << "a full layout leaves the chart alone";
    EXPECT_EQ(layout.Cursor, 2);
}

// Without the hook, the embedded object is not a Graph chart, so AddChart raises, leaves chart
// empty and does not advance.
TEST_F(LayoutOnSlidesTest, AnObjectThatIsNoGraphChartIsRefused) {
    TLayoutFactory::OnePicture(layout);
    layout.Attach(app, appendTextSlide());
    Graph::ChartRef chart;
    EXPECT_THROW(layout.AddChart(51, chart), automation::EOleException);
    EXPECT_FALSE(chart);
    EXPECT_EQ(layout.Cursor, 0);
}

// Paths /p/1.png up to /p/count.png, in order.
std::vector<std::u16string> files(int count) {
    std::vector<std::u16string> result;
    for (int i = 1; i <= count; ++i)
        result.push_back(u"/p/" + automation::toWide(std::to_string(i)) + u".png");
    return result;
}

TEST_F(LayoutOnSlidesTest, FiveFilesWithTwoPictureFillThreeSlidesTwoTwoAndOne) {
    TLayoutFactory::TwoPicture(layout);
    std::vector<int32_t> placed;
    // Each slide is filled before the next text slide is appended, and the callback gets the
    // 0-based index of each file as it is placed. Five files at two per slide fill slides 2 and 3
    // and one rectangle of slide 4.
    PlacePictures(app, layout, files(5), [&](int32_t i) { placed.push_back(i); });

    ASSERT_EQ(deck.slides.size(), 4u);
    EXPECT_EQ(picturesOn(2), 2);
    EXPECT_EQ(picturesOn(3), 2);
    EXPECT_EQ(picturesOn(4), 1);
    EXPECT_THAT(placed, ElementsAre(0, 1, 2, 3, 4));
    // The fifth file opens slide 4, so it takes the left half: 36, 126, 324 by 356.
    EXPECT_EQ(placements().back(), "Shapes.AddPicture(\"/p/5.png\", 0, -1, 36, 126, 324, 356)");
    // Every new slide keeps its title and loses its body.
    for (std::size_t position = 2; position <= 4; ++position)
        EXPECT_EQ(deck.slides[position - 1]->shapes.front()->name, u"Title 1");
}

TEST_F(LayoutOnSlidesTest, FourFilesWithFourPictureFillExactlyOneSlide) {
    TLayoutFactory::FourPicture(layout);
    // Four files fill the one slide exactly, and no empty slide is appended after it.
    PlacePictures(app, layout, files(4));
    ASSERT_EQ(deck.slides.size(), 2u);
    EXPECT_EQ(picturesOn(2), 4);
}

TEST_F(LayoutOnSlidesTest, OneFileWithACustomThreeByThreeGridTakesTheUpperLeftNinth) {
    TLayoutFactory::Custom(layout, 3, 3);
    PlacePictures(app, layout, files(1));
    // A ninth of the 648 by 356 area is 648 / 3 = 216 by 356 / 3 = 118.667, as the log prints it.
    EXPECT_THAT(placements(), ElementsAre("Shapes.AddPicture(\"/p/1.png\", 0, -1, 36, 126, 216, "
                                          "118.667)"));
}

TEST_F(LayoutOnSlidesTest, NoFilesAddNoSlide) {
    TLayoutFactory::OnePicture(layout);
    // With no files, no slide is appended.
    PlacePictures(app, layout, {});
    EXPECT_EQ(deck.slides.size(), 1u);
}

TEST_F(LayoutOnSlidesTest, AFailureStopsAtItsFileNamingItAndKeepsWhatWasPlaced) {
    TLayoutFactory::TwoPicture(layout);
    // The third AddPicture call fails. Files 1 and 2 fill slide 2, slide 3 is appended for file 3,
    // and the error names that file and carries the fake's text. All three calls are logged.
    ppt.failOn("Shapes.AddPicture", "The picture file is gone", 3);
    try {
        PlacePictures(app, layout, files(5));
        FAIL() << "the failure was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"/p/3.png\""));
        EXPECT_THAT(error.what(), HasSubstr("The picture file is gone"));
    }
    // The slide added for the third picture stays, empty.
    ASSERT_EQ(deck.slides.size(), 3u);
    EXPECT_EQ(picturesOn(2), 2);
    EXPECT_EQ(picturesOn(3), 0);
    EXPECT_EQ(placements().size(), 3u);
}

TEST_F(LayoutOnSlidesTest, RebuildingBetweenImportsStartsTheSecondOnANewSlide) {
    TLayoutFactory::FourPicture(layout);
    PlacePictures(app, layout, files(1));
    // Each import starts on a newly appended slide, so the second one does not use the three free
    // quarters left on slide 2.
    TLayoutFactory::OnePicture(layout);
    PlacePictures(app, layout, files(2));
    ASSERT_EQ(deck.slides.size(), 4u);
    EXPECT_EQ(picturesOn(2), 1);
    EXPECT_EQ(picturesOn(3), 1);
    EXPECT_EQ(picturesOn(4), 1);
}

} // namespace

namespace {

TEST_F(LayoutOnSlidesTest, BackgroundsGetABlankSlideOfTheirOwnEach) {
    std::vector<int32_t> placed;
    // Each file gets its own slide appended at the end, with the master background turned off and
    // the file as its background picture; the callback again gets 0-based indexes.
    PlaceBackgrounds(app, files(3), [&](int32_t i) { placed.push_back(i); });
    ASSERT_EQ(deck.slides.size(), 4u);
    for (std::size_t position = 2; position <= 4; ++position) {
        SCOPED_TRACE(position);
        const fakes::FakeSlide& slide = *deck.slides[position - 1];
        EXPECT_FALSE(slide.followMasterBackground);
        EXPECT_EQ(slide.backgroundPicture, files(3)[position - 2]);
        EXPECT_TRUE(slide.shapes.empty()) << "a blank slide";
    }
    EXPECT_THAT(placed, ElementsAre(0, 1, 2));
    // Slides are added one at a time at positions 2, 3 and 4, each with the same layout argument.
    EXPECT_THAT(ppt.log().callsTo("Slides.Add"),
                ElementsAre("Slides.Add(2, 12)", "Slides.Add(3, 12)", "Slides.Add(4, 12)"));
}

TEST_F(LayoutOnSlidesTest, ABackgroundThatFailsStopsTheImportNamingItsFile) {
    // New slides take IDs after 256, so 258 is the second background slide and the failure hits
    // /p/2.png.
    ppt.failOn("Slide[258].Background.Fill.UserPicture", "The picture cannot be read");
    EXPECT_THAT([&] { PlaceBackgrounds(app, files(3)); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("\"/p/2.png\"")));
    ASSERT_EQ(deck.slides.size(), 3u);
    EXPECT_EQ(deck.slides[1]->backgroundPicture, u"/p/1.png");
    // The slide made for the failing file stays, with no background picture, and the third file is
    // never reached.
    EXPECT_EQ(deck.slides[2]->backgroundPicture, u"");
}

} // namespace
