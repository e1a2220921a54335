// The analysis: what it reads from the server into the model, in which order, and what it keeps
// when a call fails.

#include "PptAppFixture.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <utility>

using namespace PowerPoint;
using fakes::FakeShape;
using testing::ElementsAre;

namespace {

// Drives TPptApp::ReadPresentation against the fake server and checks what it builds in the model
// under app.Dovudor: the slide titles it picks, the exact order of the server reads the fake logs,
// the partial model left when one read fails, the progress callback, embedded-object kinds,
// groups, Unicode text and the guard against a second walk. Each test fills the fake deck first.
// It then calls connect(), which clears the call log so that only analysis reads remain, and then
// reads the presentation once or more.
class AnalysisTest : public PptAppTest {
protected:
    TTPresentation& model() { return *app.Dovudor->Presentation; }
    // The index is zero-based: slide(0) is the first slide read.
    TTSlide& slide(int index) { return *model().SlideByIndex(index); }
};

TEST_F(AnalysisTest, ChoosesTheTitleFromTheHighestTextBearingCandidate) {
    struct Case {
        const char* what;
        std::vector<FakeShape> shapes;
        std::string title;
    };
    // Title candidates are placeholders, text boxes and AutoShapes with text; the one with the
    // smallest Top wins, and on a tie the first in shape order wins. A top of 500000 gives no
    // title, because the search starts at that top and a candidate must be strictly above it.
    const Case cases[] = {
        {"a higher text box beats the title placeholder",
         {{.name = u"Title", .type = msoPlaceholder, .top = 30, .text = u"Placeholder"},
          {.name = u"Box", .type = msoTextBox, .top = 20, .text = u"Box"}},
         "Box"},
        {"a lower candidate later in order does not replace the title",
         {{.name = u"High", .type = msoAutoShape, .top = 10, .text = u"High"},
          {.name = u"Low", .type = msoPlaceholder, .top = 50, .text = u"Low"}},
         "High"},
        {"on equal tops the first in order wins",
         {{.name = u"A", .type = msoAutoShape, .top = 20, .text = u"First"},
          {.name = u"B", .type = msoTextBox, .top = 20, .text = u"Second"}},
         "First"},
        {"an empty AutoShape at the top does not hide a lower placeholder",
         {{.name = u"Banner", .type = msoAutoShape, .top = 5},
          {.name = u"Title", .type = msoPlaceholder, .top = 40, .text = u"Agenda"}},
         "Agenda"},
        {"text in tables, groups and pictures is no title",
         {{.name = u"Table", .type = msoTable, .top = 0, .text = u"Cell"},
          {.name = u"Group", .type = msoGroup, .top = 0, .text = u"Grouped"},
          {.name = u"Photo", .type = msoPicture, .top = 0, .text = u"Caption"}},
         ""},
        {"a placeholder without a text frame is skipped, not an error",
         {{.name = u"Picture", .type = msoPlaceholder, .top = 5, .textFrame = false},
          {.name = u"Box", .type = msoTextBox, .top = 20, .text = u"Caption"}},
         "Caption"},
        {"a candidate at the starting top is too low",
         {{.name = u"Far", .type = msoTextBox, .top = 500000, .text = u"Far"}},
         ""},
        {"paragraphs are kept as the server gives them",
         {{.name = u"Title", .type = msoPlaceholder, .top = 1, .text = u"Line 1\rLine 2\vmore"}},
         "Line 1\rLine 2\vmore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // IDs start at 256 and rise by one per case, so model slide i matches cases[i]; for
        // example, the third case gets ID 258.
        fakes::FakeSlide& fakeSlide =
            deck.addSlide(static_cast<int32_t>(deck.slides.size() + 256), u"Slide");
        for (const FakeShape& shape : c.shapes)
            fakeSlide.addShape(shape);
    }
    connect();

    app.ReadPresentation();

    // The walk makes one model slide per case, in deck order.
    ASSERT_EQ(model().Slides->Count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < model().Slides->Count(); ++i)
        EXPECT_EQ(slide(i).Title, cases[i].title) << cases[i].what;
    // Shapes of ignored types are never asked for a text frame, and the table's Top is never read,
    // so the type filter runs before any position or text read.
    for (const char* ignored : {"Shape[Table].TextFrame", "Shape[Group].TextFrame",
                                "Shape[Photo].TextFrame", "Shape[Table].Top"})
        EXPECT_EQ(count(ignored), 0) << ignored;
}

TEST_F(AnalysisTest, ReadsEachShapeFieldByFieldInOrder) {
    deck.addSlide(256, u"Intro")
        .addShape({.name = u"Title 1", .type = msoPlaceholder, .id = 2, .top = 20, .text = u"Hi"});
    connect();
    // An empty handler is enough; the last Slides.Count in the expected log is the count read
    // again for this progress report.
    app.OnLoadSlide = [](int32_t, int32_t) {};

    app.ReadPresentation();

    // The slide's SlideID is read again for each shape. Top and TextFrame are each read twice for
    // a title candidate, and the second pair comes only after HasText.
    EXPECT_THAT(calls(),
                ElementsAre("Presentation.Name", "Presentation.Slides", "Slides.Count",
                            "Slides.Item(1)", "Slide[256].Name", "Slide[256].SlideID",
                            "Slide[256].Shapes", "Shapes.Count", "Shapes.Item(1)",
                            "Shape[Title 1].Name", "Shape[Title 1].Type", "Slide[256].SlideID",
                            "Shape[Title 1].Id", "Shape[Title 1].Top",
                            "Shape[Title 1].HasTextFrame", "Shape[Title 1].TextFrame",
                            "Shape[Title 1].TextFrame.HasText", "Shape[Title 1].Top",
                            "Shape[Title 1].TextFrame", "Shape[Title 1].TextFrame.TextRange",
                            "Shape[Title 1].TextFrame.TextRange.Text", "Slides.Count"));
    EXPECT_EQ(model().PreName, u"Deck.pptx");
    EXPECT_EQ(slide(0).SlideName, u"Intro");
    EXPECT_EQ(slide(0).SlideID, 256);
    EXPECT_EQ(slide(0).Title, "Hi");
    const TTShape& shape = *slide(0).ShapeByIndex(0);
    EXPECT_EQ(shape.ShapeName, u"Title 1");
    EXPECT_EQ(shape.ShapeType, msoPlaceholder);
    EXPECT_EQ(shape.SlideID, 256);
    EXPECT_EQ(shape.ShapeID, 2);
    // IsTitle stays false even on the shape whose text became the slide title; that title lives
    // only in the slide's Title.
    EXPECT_FALSE(shape.IsTitle);
    // ShapeCount totals the shapes over all slides of the model.
    EXPECT_EQ(model().ShapeCount(), 1);
}

TEST_F(AnalysisTest, KeepsWhatWasReadBeforeAFailure) {
    fakes::FakeSlide& first = deck.addSlide(256, u"Intro");
    // Title 1 sets no top, and Rect 2 has no text, so only Title 1 can supply the title.
    first.addShape({.name = u"Title 1", .type = msoPlaceholder, .id = 2, .text = u"Hello"});
    first.addShape({.name = u"Rect 2", .type = msoAutoShape, .id = 3, .top = 90});
    deck.addSlide(257, u"Data").addShape({.name = u"Chart 3", .type = msoChart, .id = 4});
    struct Expected {
        int slides;
        int shapes;
        std::u16string name;
        int32_t type;
        int32_t slideId;
        int32_t shapeId;
    };
    // Each case makes one read fail and lists what the second shape of slide 256 holds afterwards.
    // The shape is added to the model before its fields are read, and the fields fill in read
    // order, so a failure on Type leaves the name set and a failure on Id leaves the type and
    // slide ID set.
    const std::pair<const char*, Expected> cases[] = {
        {"Shape[Rect 2].Name", {1, 2, u"", 0, 0, 0}},
        {"Shape[Rect 2].Type", {1, 2, u"Rect 2", 0, 0, 0}},
        {"Shape[Rect 2].Id", {1, 2, u"Rect 2", msoAutoShape, 256, 0}},
        {"Shape[Rect 2].Top", {1, 2, u"Rect 2", msoAutoShape, 256, 3}},
        {"Slide[257].Name", {2, 2, u"Rect 2", msoAutoShape, 256, 3}},
    };
    connect();
    for (const auto& [member, expected] : cases) {
        SCOPED_TRACE(member);
        // Each failure fires once: every later case expects the members before its own to have
        // been read, so a lasting failure would stop the walk sooner.
        ppt.failOn(member, "The server is busy", 1);
        try {
            app.ReadPresentation();
            ADD_FAILURE() << "no error";
        } catch (const automation::EOleException& e) {
            // The server's message reaches the caller unchanged.
            EXPECT_STREQ(e.what(), "The server is busy");
        }
        ASSERT_EQ(model().Slides->Count(), expected.slides);
        EXPECT_EQ(model().ShapeCount(), expected.shapes);
        // Title 1 is read before Rect 2, so every failure leaves slide 256 with its title already
        // set.
        EXPECT_EQ(slide(0).Title, "Hello");
        const TTShape& shape = *slide(0).ShapeByIndex(1);
        EXPECT_EQ(shape.ShapeName, expected.name);
        EXPECT_EQ(shape.ShapeType, expected.type);
        EXPECT_EQ(shape.SlideID, expected.slideId);
        EXPECT_EQ(shape.ShapeID, expected.shapeId);
        // Only the last case reaches slide 257. Its Name read fails before its SlideID is read, so
        // both stay empty, and the chart is never added.
        if (expected.slides == 2) {
            EXPECT_EQ(slide(1).SlideName, u"");
            EXPECT_EQ(slide(1).SlideID, 0);
        }
    }
    app.ReadPresentation();
    // Each walk rebuilds the slides, so the count after the failed runs is 2 + 1 shapes, not a sum
    // over all runs.
    EXPECT_EQ(model().ShapeCount(), 3) << "a failed walk leaves the link ready for the next";
}

TEST_F(AnalysisTest, ReportsProgressOncePerShapeWithTheCountReadAgain) {
    deck.addSlide(256, u"A").addShape({.name = u"A1"});
    deck.slides.back()->addShape({.name = u"A2"});
    deck.addSlide(257, u"B");
    deck.addSlide(258, u"C").addShape({.name = u"C1"});
    connect();
    std::vector<std::pair<int32_t, int32_t>> events;
    // SlideCount is read from the server anew for each event, and CurrentIndex is the one-based
    // position of the slide being read.
    app.OnLoadSlide = [&](int32_t SlideCount, int32_t CurrentIndex) {
        events.emplace_back(SlideCount, CurrentIndex);
        if (events.size() == 2)
            deck.addSlide(259, u"Added while reading");
    };

    app.ReadPresentation();

    // Slide B has no shapes, so it fires nothing. The third event, for C1 on slide 3, sees the
    // slide added during the second event and reports 4.
    EXPECT_THAT(events, ElementsAre(std::pair(3, 1), std::pair(3, 1), std::pair(4, 3)));
    EXPECT_EQ(model().Slides->Count(), 3) << "the walk keeps the count it started with";
}

TEST_F(AnalysisTest, EmptiesTheModelAndFiresNothingWithoutSlides) {
    deck.addSlide(256, u"A").addShape({.name = u"A1"});
    connect();
    app.ReadPresentation();
    ASSERT_EQ(model().ShapeCount(), 1);
    // Emptying the deck after one analysis shows that a walk over no slides still clears the old
    // slides and shapes and reads the name again.
    deck.slides.clear();
    deck.name = u"Renamed.pptx";
    int events = 0;
    app.OnLoadSlide = [&](int32_t, int32_t) { ++events; };

    app.ReadPresentation();

    EXPECT_EQ(model().Slides->Count(), 0);
    EXPECT_EQ(model().ShapeCount(), 0);
    EXPECT_EQ(model().PreName, u"Renamed.pptx");
    EXPECT_EQ(events, 0);
}

TEST_F(AnalysisTest, ReadsTheObjectKindOfEmbeddedObjectsOnly) {
    // Only msoEmbeddedOLEObject shapes have their object kind read. A linked object or a
    // placeholder gets an empty OleType even when the fake holds a ProgID, and the count after the
    // walk shows their OLEFormat is never requested.
    const std::pair<FakeShape, std::u16string> cases[] = {
        {{.name = u"Chart", .type = msoEmbeddedOLEObject, .progId = u"MSGraph.Chart.8"},
         u"MSGraph.Chart.8"},
        {{.name = u"Sheet", .type = msoEmbeddedOLEObject, .progId = u"Excel.Sheet.12"},
         u"Excel.Sheet.12"},
        {{.name = u"Linked", .type = msoLinkedOLEObject, .progId = u"Excel.Sheet.12"}, u""},
        {{.name = u"Photo", .type = msoPicture}, u""},
        {{.name = u"Content", .type = msoPlaceholder, .progId = u"MSGraph.Chart.8"}, u""},
    };
    fakes::FakeSlide& fakeSlide = deck.addSlide(256, u"Objects");
    for (const auto& [shape, oleType] : cases)
        fakeSlide.addShape(shape);
    connect();

    app.ReadPresentation();

    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(slide(0).ShapeByIndex(i)->OleType, cases[i].second)
            << automation::toAnsi(cases[i].first.name);
    EXPECT_EQ(count("Shape[Linked].OLEFormat") + count("Shape[Content].OLEFormat"), 0);
}

TEST_F(AnalysisTest, KeepsGroupsAcrossAReanalysis) {
    deck.addSlide(256, u"A").addShape({.name = u"Rect 1", .id = 5});
    connect();
    app.ReadPresentation();
    // The group is made between the two analyses, so the second analysis has to carry it over.
    TShapeGroup* group = app.Dovudor->AddGroup(u"Boxes");
    group->AddShape(slide(0).ShapeByIndex(0));

    app.ReadPresentation();

    ASSERT_EQ(app.Dovudor->Groups->Count(), 1);
    // The same group object stays registered, and its member still has the name and ID read from
    // the server.
    EXPECT_EQ(app.Dovudor->Groups->Items(0), group);
    ASSERT_EQ(group->ShapeCount(), 1);
    EXPECT_EQ(group->ShapeByIndex(0)->ShapeName, u"Rect 1");
    EXPECT_EQ(group->ShapeByIndex(0)->ShapeID, 5);
    EXPECT_EQ(model().Slides->Count(), 1) << "the slides are rebuilt, not added to";
}

TEST_F(AnalysisTest, KeepsEveryCharacterOfNamesAndTitles) {
    const std::u16string title = u"こんにちは – שלום 🎉";
    deck.name = u"発表 🎉.pptx";
    deck.addSlide(256, u"スライド עברית")
        .addShape({.name = u"タイトル 🎉", .type = msoPlaceholder, .id = 2, .text = title});
    connect();

    app.ReadPresentation();

    EXPECT_EQ(model().PreName, u"発表 🎉.pptx");
    EXPECT_EQ(slide(0).SlideName, u"スライド עברית");
    EXPECT_EQ(slide(0).ShapeByIndex(0)->ShapeName, u"タイトル 🎉");
    // Title is an 8-bit string while names stay UTF-16; the converted title must keep characters
    // beyond the BMP, such as the emoji.
    EXPECT_EQ(slide(0).Title, "こんにちは – שלום 🎉") << "8-bit text is UTF-8 here";
}

TEST_F(AnalysisTest, RefusesToStartAgainWhileItRuns) {
    deck.addSlide(256, u"A").addShape({.name = u"A1"});
    deck.slides.back()->addShape({.name = u"A2"});
    connect();
    // Called during the walk, a second ReadPresentation throws std::runtime_error instead of
    // starting over, and the outer walk then carries on.
    app.OnLoadSlide = [&](int32_t, int32_t) {
        EXPECT_THROW(app.ReadPresentation(), std::runtime_error);
    };

    app.ReadPresentation();

    // One slide holding both shapes shows that the nested attempt did not disturb the running
    // walk.
    ASSERT_EQ(model().Slides->Count(), 1);
    EXPECT_EQ(slide(0).Shapes->Count(), 2);
    EXPECT_EQ(slide(0).ShapeByIndex(1)->ShapeName, u"A2");
}

} // namespace
