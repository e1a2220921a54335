// The link's operations on the server: connecting, going to slides, selecting, appending and
// deleting, and switching between the slide show and the editing view.

#include "PptAppFixture.h"

#include "automation/EOleException.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

using namespace PowerPoint;
using automation::EOleException;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Exercises TPptApp's commands on the fake server: connecting, moving to a slide, selecting and
// deleting shapes, appending slides, and reading or switching between the slide show and the
// editing view. The fixture's deck gets three slides, IDs 256 to 258 named Intro, Middle and End,
// each with one shape; one shape name mixes Hebrew and an emoji to check that names pass intact.
// Most tests call connect() first, which empties the call log, then set view fields on the deck
// such as windowCount. They then compare the logged calls and the deck's state.
class LinkTest : public PptAppTest {
protected:
    LinkTest() {
        deck.addSlide(256, u"Intro").addShape({.name = u"Title 1", .type = msoPlaceholder});
        deck.addSlide(257, u"Middle").addShape({.name = u"שלום 🎉", .type = msoTextBox});
        deck.addSlide(258, u"End").addShape({.name = u"Rect 1"});
    }
};

// connect() is not used here because it clears the log; the expected calls are those of connecting
// alone, ending with the menu bar made visible.
TEST_F(LinkTest, ConnectingHoldsThePresentationAndShowsTheMenuBar) {
    app.ConnectPresentation(ppt.automationObject(deck));

    EXPECT_THAT(calls(), ElementsAre("Presentation.Application", "Application.CommandBars",
                                     "CommandBars.Item(\"Menu Bar\")",
                                     "CommandBar[Menu Bar].Visible = true"));
    EXPECT_TRUE(ppt.findCommandBar(u"Menu Bar")->visible);
    ASSERT_NE(app.PptPresentation, nullptr);
    EXPECT_EQ(app.PptPresentation->Name(), u"Deck.pptx");
    EXPECT_NE(app.PptApplication, nullptr);
    EXPECT_EQ(app.DefaultInterface(), app.PptApplication);
    EXPECT_FALSE(app.AutoQuit());
}

TEST_F(LinkTest, ReconnectingReplacesThePresentationAndKeepsTheModel) {
    connect();
    app.ReadPresentation();
    app.Dovudor->AddGroup(u"Kept");
    fakes::FakePresentation& other = ppt.addPresentation(u"Other.pptx");

    // Connecting again swaps only the presentation, so the three slides read from Deck.pptx and
    // the group stay in the model.
    app.ConnectPresentation(ppt.automationObject(other));

    EXPECT_EQ(app.PptPresentation->Name(), u"Other.pptx");
    EXPECT_EQ(app.Dovudor->Presentation->Slides->Count(), 3);
    EXPECT_EQ(app.Dovudor->Groups->Count(), 1);
}

TEST_F(LinkTest, AFailedConnectionKeepsThePreviousOne) {
    connect();
    fakes::FakePresentation& other = ppt.addPresentation(u"Other.pptx");
    ppt.failOn("Presentation.Application", "The server has gone");

    EXPECT_THROW(app.ConnectPresentation(ppt.automationObject(other)), EOleException);
    EXPECT_THROW(app.ConnectPresentation(nullptr), std::invalid_argument);
    // Neither a server failure nor a null object replaces the presentation held from the first
    // connect.
    EXPECT_EQ(app.PptPresentation->Name(), u"Deck.pptx");
}

TEST_F(LinkTest, EveryOperationBeforeConnectingFailsWithoutTouchingAnything) {
    // A slide and a shape are put into the model by hand, so the test can see that no operation,
    // ReadPresentation included, changes it, and so ApplyFormat has a shape to take.
    app.Dovudor->Presentation->Slides->Add<TTSlide>();
    TTShape& shape = *app.Dovudor->Presentation->SlideByIndex(0)->Shapes->Add<TTShape>();
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"ReadPresentation", [&] { app.ReadPresentation(); }},
        {"AppendSlide", [&] { app.AppendSlide(ppLayoutText); }},
        {"GoToSlide", [&] { app.GoToSlide(256); }},
        {"SelectShape", [&] { app.SelectShape(u"Title 1", 256); }},
        {"DeleteShapeByName", [&] { app.DeleteShapeByName(u"Deck.pptx", u"Intro", u"Title 1"); }},
        {"HasDocumentWindow", [&] { app.HasDocumentWindow(); }},
        {"IsNormalView", [&] { app.IsNormalView(); }},
        {"ShowMenuBar", [&] { app.ShowMenuBar(); }},
        {"ViewStatus", [&] { app.ViewStatus(); }},
        {"SetViewStatus(SlideView)", [&] { app.SetViewStatus(SlideView); }},
        {"SetViewStatus(DesignView)", [&] { app.SetViewStatus(DesignView); }},
        {"PickUpFormat", [&] { app.PickUpFormat(); }},
        {"ApplyFormat", [&] { app.ApplyFormat(shape); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Every operation fails with this one message, including those that only read view
            // state.
            EXPECT_STREQ(e.what(), "No presentation is connected");
        }
    }
    EXPECT_EQ(app.Dovudor->Presentation->Slides->Count(), 1);
}

TEST_F(LinkTest, GoesToASlideOnlyWhenAnotherIsShown) {
    struct Case {
        const char* what;
        int32_t windows;
        int32_t shownSlide; // in the document window, or in the slide show without one
        int32_t target;
        std::vector<std::string> gotoCalls;
    };
    // With one window the editing view moves by slide index, so ID 258 becomes GotoSlide(3). With
    // no window the slide show moves by index too, 257 being 2, with a second argument of 0. A
    // slide already shown gets no goto call.
    const Case cases[] = {
        {"editing, already shown", 1, 256, 256, {}},
        {"editing, another slide", 1, 256, 258, {"View.GotoSlide(3)"}},
        {"slide show, another slide", 0, 256, 257, {"SlideShowView.GotoSlide(2, 0)"}},
        {"slide show, already shown", 0, 257, 257, {}},
    };
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deck.windowCount = c.windows;
        deck.shownSlideId = c.shownSlide;
        // No document window stands for a running slide show, and both shown-slide fields take the
        // same value, so each case sets it once.
        deck.slideShowRunning = c.windows == 0;
        deck.slideShowSlideId = c.shownSlide;
        // The log is cleared per case, so only that case's goto calls are collected.
        ppt.log().clear();

        app.GoToSlide(c.target);

        std::vector<std::string> gotoCalls = ppt.log().callsTo("View.GotoSlide");
        for (const std::string& call : ppt.log().callsTo("SlideShowView.GotoSlide"))
            gotoCalls.push_back(call);
        EXPECT_EQ(gotoCalls, c.gotoCalls);
        // The slide reached is checked in whichever view was active.
        EXPECT_EQ(c.windows > 0 ? deck.shownSlideId : deck.slideShowSlideId, c.target);
    }
}

TEST_F(LinkTest, AnUnknownSlideFailsBeforeAnyViewIsTouched) {
    connect();
    EXPECT_THROW(app.GoToSlide(999), EOleException);
    // The lookup by ID is the last call made, so an unknown ID stops the command before any window
    // or slide show is read.
    EXPECT_EQ(calls().back(), "Slides.FindBySlideID(999)");
    EXPECT_THROW(app.SelectShape(u"Title 1", 999), EOleException);
    EXPECT_EQ(calls().back(), "Slides.FindBySlideID(999)");
    EXPECT_EQ(count("Window[1].View") + count("Presentation.SlideShowWindow"), 0);
    EXPECT_EQ(deck.shownSlideId, 256);
}

TEST_F(LinkTest, SelectsAShapeByNameInTheNormalViewOnly) {
    connect();
    deck.shownSlideId = 257;

    app.SelectShape(u"שלום 🎉", 257);

    // The shape is looked up by its exact name, which reaches the server unchanged.
    EXPECT_THAT(calls(), Contains("Shapes.Item(\"שלום 🎉\")"));
    EXPECT_EQ(deck.selectionType, ppSelectionShapes);
    ASSERT_EQ(deck.selectedShapes.size(), 1u);
    EXPECT_EQ(deck.selectedShapes[0]->name, u"שלום 🎉");

    EXPECT_THROW(app.SelectShape(u"Missing", 257), EOleException);
    EXPECT_EQ(deck.selectedShapes[0]->name, u"שלום 🎉") << "a failed lookup selects nothing";
}

TEST_F(LinkTest, OutsideTheNormalViewSelectingLooksNothingUp) {
    // Neither the slide sorter nor the absence of a document window counts as the normal view. In
    // both, SelectShape does nothing and raises no error, unlike an unknown slide ID.
    const std::pair<int32_t, PpViewType> views[] = {{1, ppViewSlideSorter}, {0, ppViewNormal}};
    connect();
    for (const auto& [windows, viewType] : views) {
        SCOPED_TRACE(viewType);
        deck.windowCount = windows;
        deck.viewType = viewType;
        ppt.log().clear();

        app.SelectShape(u"Title 1", 256);

        EXPECT_EQ(count("Slides.FindBySlideID") + count("Shapes.Item"), 0);
        EXPECT_EQ(deck.selectionType, ppSelectionNone);
    }
}

TEST_F(LinkTest, AppendsAfterTheLastSlide) {
    // Each pair is an existing slide count and the expected position: the new slide goes at count
    // + 1, so an empty deck gives 1 and seven slides give 8. The logged 2 is the layout passed as
    // ppLayoutText.
    const std::pair<int, int32_t> cases[] = {{0, 1}, {7, 8}};
    connect();
    for (const auto& [existing, position] : cases) {
        SCOPED_TRACE(existing);
        // The deck is rebuilt per case, so the position depends only on the existing count.
        deck.slides.clear();
        for (int i = 0; i < existing; ++i)
            deck.addSlide(300 + i, u"Slide");
        ppt.log().clear();

        SlideRef added = app.AppendSlide(ppLayoutText);

        EXPECT_THAT(ppt.log().callsTo("Slides.Add"),
                    ElementsAre("Slides.Add(" + std::to_string(position) + ", 2)"));
        EXPECT_EQ(added->SlideIndex(), position);
        EXPECT_EQ(deck.slides.size(), static_cast<size_t>(position));
    }
}

TEST_F(LinkTest, ReadsTheViewStatusFromTheDocumentWindows) {
    // Zero document windows read as the slide show; one or more read as the editing view.
    const std::pair<int32_t, TViewStatus> cases[] = {
        {0, SlideView}, {1, DesignView}, {2, DesignView}};
    connect();
    for (const auto& [windows, status] : cases) {
        deck.windowCount = windows;
        EXPECT_EQ(app.ViewStatus(), status) << windows << " windows";
    }
}

TEST_F(LinkTest, WritingTheViewStatusStartsOrEndsTheSlideShow) {
    connect();
    app.SetViewStatus(SlideView);
    EXPECT_TRUE(deck.slideShowRunning);

    app.SetViewStatus(DesignView);
    EXPECT_FALSE(deck.slideShowRunning);
    EXPECT_THAT(calls(), Contains("SlideShowView.Exit"));

    // Ending the show when none runs is an error from the server, not a no-op.
    EXPECT_THROW(app.SetViewStatus(DesignView), EOleException) << "no slide show runs";

    // With no document window the view already counts as the slide show, so asking for it only
    // reads the window count and starts nothing.
    deck.windowCount = 0;
    ppt.log().clear();
    app.SetViewStatus(SlideView);
    EXPECT_THAT(calls(), ElementsAre("Presentation.Windows", "Windows.Count"));
    EXPECT_FALSE(deck.slideShowRunning);
}

TEST_F(LinkTest, DeletesAShapeOfAnyOpenPresentationByNames) {
    fakes::FakePresentation& other = ppt.addPresentation(u"Other.pptx");
    other.addSlide(400, u"Intro").addShape({.name = u"Title 1", .type = msoPlaceholder});
    connect();

    // The presentation, slide and shape are each looked up by name through the application's open
    // presentations, not through the connected one.
    app.DeleteShapeByName(u"Other.pptx", u"Intro", u"Title 1");

    EXPECT_THAT(calls(),
                ElementsAre("Application.Presentations", "Presentations.Item(\"Other.pptx\")",
                            "Presentation.Slides", "Slides.Item(\"Intro\")", "Slide[400].Shapes",
                            "Shapes.Item(\"Title 1\")", "Shape[Title 1].Delete"));
    EXPECT_EQ(other.slides[0]->findShape(u"Title 1"), nullptr);
    // Deck.pptx has a shape of the same name on its own Intro slide, and it must remain.
    EXPECT_NE(deck.slides[0]->findShape(u"Title 1"), nullptr);
}

TEST_F(LinkTest, DeletesNothingWhenANameIsUnknown) {
    // Each row has exactly one unknown name: the presentation, the slide or the shape.
    const std::u16string names[][3] = {{u"Nowhere.pptx", u"Intro", u"Title 1"},
                                       {u"Deck.pptx", u"Nowhere", u"Title 1"},
                                       {u"Deck.pptx", u"Intro", u"Nothing"}};
    connect();
    for (const auto& [presentation, slide, shape] : names) {
        EXPECT_THROW(app.DeleteShapeByName(presentation, slide, shape), EOleException);
    }
    // No Delete reaches the server, so each lookup fails before anything is removed.
    EXPECT_EQ(count("Shape[Title 1].Delete"), 0);
    EXPECT_NE(deck.slides[0]->findShape(u"Title 1"), nullptr);
}

} // namespace
