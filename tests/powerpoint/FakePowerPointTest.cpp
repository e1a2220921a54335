// The recording fake behaves like a presentation server where the tool's tests rely on it.

#include "fakes/FakePowerPoint.h"

#include "automation/EOleException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace PowerPoint;
using automation::EOleException;
using fakes::FakeSlide;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Each test starts from one presentation with two slides. Slide ID 256 holds Title 1 and a red
// Rect 3, and slide ID 300 holds an MSGraph chart and a blue Rect 3, so both slides share a shape
// name with different formats.
class FakePowerPointTest : public testing::Test {
protected:
    FakePowerPointTest() {
        FakeSlide& first = deck.addSlide(256, u"Intro");
        first.addShape({.name = u"Title 1", .type = msoPlaceholder, .id = 2, .text = u"Hello"});
        first.addShape({.name = u"Rect 3", .type = msoAutoShape, .id = 3, .format = u"red"});
        FakeSlide& second = deck.addSlide(300, u"Data");
        second.addShape({.name = u"Chart 1",
                         .type = msoEmbeddedOLEObject,
                         .id = 2,
                         .progId = u"MSGraph.Chart.8"});
        second.addShape({.name = u"Rect 3", .type = msoAutoShape, .id = 3, .format = u"blue"});
    }

    SlidesRef slides() { return presentation->Slides(); }
    // Looks a shape up through the automation objects, so each step is logged; an integer slide
    // argument is a 1-based position and a string is a name.
    ShapeRef shape(const OleVariant& slide, const OleVariant& name) {
        return slides()->Item(slide)->Shapes()->Item(name);
    }

    fakes::FakePowerPoint ppt;
    // Members initialize in declaration order: deck refers to ppt and presentation to deck, so ppt
    // must stay declared first.
    fakes::FakePresentation& deck = ppt.addPresentation(u"Deck.pptx");
    PresentationRef presentation = ppt.automationObject(deck);
};

TEST_F(FakePowerPointTest, RecordsEveryCallReadably) {
    shape(int32_t{1}, u"Title 1")->TextFrame()->TextRange()->Text();
    presentation->Windows()->Item(1)->View()->GotoSlide(2);
    // Item(1) yields Chart 1, the first shape by position on slide 300. The select succeeds
    // because the GotoSlide(2) above showed that slide, and msoTrue appears in the log as -1.
    slides()->FindBySlideID(300)->Shapes()->Item(int32_t{1})->Select(msoTrue);
    ppt.application()->CommandBars()->Item(u"Menu Bar")->SetVisible(true);

    // Log entries name objects by slide ID or shape name, chain property reads with dots and
    // record property sets as Name = value.
    EXPECT_THAT(ppt.log().calls(),
                ElementsAre("Presentation.Slides", "Slides.Item(1)", "Slide[256].Shapes",
                            "Shapes.Item(\"Title 1\")", "Shape[Title 1].TextFrame",
                            "Shape[Title 1].TextFrame.TextRange",
                            "Shape[Title 1].TextFrame.TextRange.Text", "Presentation.Windows",
                            "Windows.Item(1)", "Window[1].View", "View.GotoSlide(2)",
                            "Presentation.Slides", "Slides.FindBySlideID(300)", "Slide[300].Shapes",
                            "Shapes.Item(1)", "Shape[Chart 1].Select(-1)",
                            "Application.CommandBars", "CommandBars.Item(\"Menu Bar\")",
                            "CommandBar[Menu Bar].Visible = true"));
    EXPECT_EQ(ppt.log().count("Presentation.Slides"), 2);
    EXPECT_THAT(ppt.log().callsTo("Slides.FindBySlideID"),
                ElementsAre("Slides.FindBySlideID(300)"));
    // Calls change the fake's state as well as the log, so the command bar is now visible.
    EXPECT_TRUE(ppt.findCommandBar(u"Menu Bar")->visible);
}

TEST_F(FakePowerPointTest, ArmedFailuresRaiseTheirTextOnTheChosenCall) {
    // With a count, only that numbered call to the entry fails: here the first and third reads of
    // Top succeed and only the second raises. Without a count the first call fails, as the
    // FindBySlideID check shows.
    ppt.failOn("Shape[Rect 3].Top", "The shape is gone", 2);
    ppt.failOn("Slides.FindBySlideID", "No such slide");
    auto rect = shape(int32_t{1}, u"Rect 3");

    EXPECT_NO_THROW(rect->Top());
    try {
        rect->Top();
        FAIL() << "the second read should fail";
    } catch (const EOleException& e) {
        EXPECT_STREQ(e.what(), "The shape is gone");
    }
    EXPECT_NO_THROW(rect->Top());
    EXPECT_NO_THROW(rect->Left());
    EXPECT_THROW(slides()->FindBySlideID(256), EOleException);
    // All three reads are logged, the failed one included.
    EXPECT_EQ(ppt.log().count("Shape[Rect 3].Top"), 3);
    EXPECT_EQ(ppt.log().count("Slides.FindBySlideID"), 1) << "a failed call is still recorded";
}

TEST_F(FakePowerPointTest, FailedLookupsNameWhatWasLookedUp) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // Each expected text only has to appear in the error. An index past the two slides names the
    // range 1 to 2, and an empty variant as an index is a type mismatch.
    const Case cases[] = {
        {"slide position", [&] { slides()->Item(int32_t{3}); },
         "Slides.Item: 3 is not in the valid range of 1 to 2"},
        {"slide name", [&] { slides()->Item(u"Outro"); }, "\"Outro\""},
        {"slide id", [&] { slides()->FindBySlideID(999); }, "999"},
        {"shape name", [&] { shape(int32_t{1}, u"Rect 9"); }, "Shapes.Item: the item \"Rect 9\""},
        {"presentation", [&] { ppt.application()->Presentations()->Item(u"Other.pptx"); },
         "\"Other.pptx\""},
        {"placeholder", [&] { slides()->Item(int32_t{1})->Shapes()->Placeholders()->Item(2); },
         "Placeholders.Item: 2"},
        {"no text frame", [&] { shape(int32_t{2}, u"Chart 1")->TextFrame(); },
         "Shape[Chart 1].TextFrame"},
        {"no OLE object", [&] { shape(int32_t{1}, u"Rect 3")->OLEFormat(); },
         "Shape[Rect 3].OLEFormat"},
        {"no slide show", [&] { presentation->SlideShowWindow(); }, "no slide show is running"},
        {"index of no kind", [&] { slides()->Item(OleVariant()); }, "type mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const EOleException& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(FakePowerPointTest, AddsSlidesAndShapesWhereAsked) {
    auto added = slides()->Add(2, ppLayoutText);
    EXPECT_EQ(added->SlideIndex(), 2);
    // The new slide gets the next ID after the highest existing one, 300 + 1, and sits at position
    // 2, pushing slide 300 to position 3.
    EXPECT_EQ(added->SlideID(), 301);
    EXPECT_EQ(deck.slides[1]->id, 301);
    auto body = added->Shapes()->Placeholders()->Item(2);
    EXPECT_EQ(body->Name(), u"Text Placeholder 2");
    // Position 5 lies beyond the end of the three slides, so Add raises.
    EXPECT_THROW(slides()->Add(5, ppLayoutText), EOleException);

    auto picture = added->Shapes()->AddPicture(u"a.jpg", msoFalse, msoTrue, 10, 20, 30.5f, 40);
    // The new text slide already holds its title and Text Placeholder 2, so the picture is named
    // Picture 3.
    EXPECT_EQ(picture->Name(), u"Picture 3");
    EXPECT_EQ(picture->Type(), msoPicture);
    EXPECT_EQ(picture->Width(), 30.5f);
    auto chart = added->Shapes()->AddOLEObject(1, 2, 3, 4, u"MSGraph.Chart", u"", msoFalse, u"", 0,
                                               u"", msoFalse);
    EXPECT_EQ(chart->OLEFormat()->ProgID(), u"MSGraph.Chart");
    EXPECT_NE(chart->OLEFormat()->Object(), nullptr);
    // msoFalse and msoTrue are logged as 0 and -1, and the float width prints as 30.5.
    EXPECT_EQ(ppt.log().count("Shapes.AddPicture(\"a.jpg\", 0, -1, 10, 20, 30.5, 40)"), 1);
}

TEST_F(FakePowerPointTest, ViewsSelectionAndFormatsFollowTheCalls) {
    auto window = presentation->Windows()->Item(1);
    // The window starts on the first slide, so selecting a shape of slide 2 raises until
    // GotoSlide(2) shows it.
    EXPECT_THROW(shape(int32_t{2}, u"Rect 3")->Select(msoTrue), EOleException)
        << "only shapes of the slide shown can be selected";

    window->View()->GotoSlide(2);
    EXPECT_EQ(deck.shownSlideId, 300);
    shape(int32_t{2}, u"Chart 1")->Select(msoTrue);
    // Select(msoFalse) adds to the selection rather than replacing it, giving two shapes.
    shape(int32_t{2}, u"Rect 3")->Select(msoFalse);
    EXPECT_EQ(window->Selection()->Type(), ppSelectionShapes);
    EXPECT_EQ(window->Selection()->ShapeRange()->Count(), 2);

    // PickUp copies the red format of slide 1's Rect 3, and Apply writes it over the blue one on
    // slide 2.
    shape(int32_t{1}, u"Rect 3")->PickUp();
    auto target = shape(int32_t{2}, u"Rect 3");
    target->Apply();
    EXPECT_EQ(deck.slides[1]->findShape(u"Rect 3")->format, u"red");

    // Deleting removes the shape from its slide and from the selection, and the held reference
    // then raises on use.
    target->Delete();
    EXPECT_EQ(deck.slides[1]->findShape(u"Rect 3"), nullptr);
    EXPECT_EQ(window->Selection()->ShapeRange()->Count(), 1);
    EXPECT_THROW(target->Name(), EOleException) << "a deleted shape is gone";
}

TEST_F(FakePowerPointTest, DeletedSlidesTakeTheirShapesAndMoveTheViewsOff) {
    // The slide show and the document window both show slide 300, and two of its shapes are
    // selected, before that slide is deleted.
    presentation->SlideShowSettings()->Run()->View()->GotoSlide(2, msoFalse);
    presentation->Windows()->Item(1)->View()->GotoSlide(2);
    deck.selectShapes(300, {u"Chart 1", u"Rect 3"});
    const SlideRef data = slides()->Item(int32_t{2});
    const ShapeRef chart = shape(int32_t{2}, u"Chart 1");

    data->Delete();
    EXPECT_EQ(deck.slides.size(), 1u);
    // Deleting the last slide moves both views to the slide before it and clears the selection of
    // the deleted slide's shapes.
    EXPECT_EQ(deck.shownSlideId, 256) << "the last slide's successor is the one before it";
    EXPECT_EQ(deck.slideShowSlideId, 256);
    EXPECT_EQ(deck.selectionType, ppSelectionNone);
    EXPECT_TRUE(deck.selectedShapes.empty());
    EXPECT_THROW(chart->Name(), EOleException);
    try {
        data->Delete();
        FAIL() << "a slide was deleted twice";
    } catch (const EOleException& e) {
        EXPECT_STREQ(e.what(), "Slide[300].Delete: the slide has been deleted");
    }
    // The refused second delete is logged as well, so the entry counts 2.
    EXPECT_EQ(ppt.log().count("Slide[300].Delete"), 2);

    deck.selectShapes(256, {u"Title 1"});
    slides()->Item(int32_t{1})->Delete();
    EXPECT_TRUE(deck.slides.empty());
    // With no slides left, the shown and slide-show IDs fall to 0, and asking the window's view
    // for its slide raises.
    EXPECT_EQ(deck.shownSlideId, 0);
    EXPECT_EQ(deck.slideShowSlideId, 0);
    EXPECT_EQ(deck.selectionType, ppSelectionNone);
    EXPECT_THROW(presentation->Windows()->Item(1)->View()->Slide(), EOleException);
}

TEST_F(FakePowerPointTest, RunsAndEndsTheSlideShow) {
    // SlideShowWindow is available only between Run and Exit, and the view starts on the first
    // slide, 256.
    presentation->SlideShowSettings()->Run();
    auto view = presentation->SlideShowWindow()->View();
    EXPECT_EQ(view->Slide()->SlideID(), 256);
    view->GotoSlide(2, msoFalse);
    EXPECT_EQ(view->Slide()->SlideID(), 300);
    view->Exit();
    EXPECT_FALSE(deck.slideShowRunning);
    EXPECT_THROW(presentation->SlideShowWindow(), EOleException);
}

TEST_F(FakePowerPointTest, ActiveWindowNeedsADocumentWindow) {
    deck.selectText(256, u"Title 1");
    EXPECT_EQ(ppt.application()->ActiveWindow()->Selection()->Type(), ppSelectionText);
    // Setting windowCount to 0 leaves no document window, so ActiveWindow raises even though text
    // is selected.
    deck.windowCount = 0;
    EXPECT_THROW(ppt.application()->ActiveWindow(), EOleException);
}

} // namespace
