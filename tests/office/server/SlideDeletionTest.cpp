// Slide.Delete on the server: the document window, the selection and a running slide show move
// off the slide, the views are told, objects of the slide fail clearly, and a save keeps it gone.

#include "ServerTesting.h"

#include "automation/EOleException.h"

#include <functional>

using namespace PowerPoint;
using office::server::Change;
using servertest::ConnectedDeck;

namespace {

namespace fs = std::filesystem;

// poi-shapes.pptx holds six slides, in this order: 256, 258, 257, 259, 260, 261.
const char* const kDeck = "pptx/poi-shapes.pptx";

// Runs `call` and returns the message of the automation error it throws, or "no error" when it
// returns normally. Other exception types pass straight through. This lets a case compare the
// exact message with EXPECT_EQ.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const automation::EOleException& error) {
        return error.what();
    }
    return "no error";
}

// Reads the id of the slide shown in the first document window. View.Slide hands back a generic
// object, so it is queried for the Slide interface first. It throws when the window shows no
// slide.
int32_t windowSlideId(const PresentationRef& presentation) {
    const auto view = presentation->Windows()->Item(1)->View();
    return automation::QueryInterface<Slide>(view->Slide())->SlideID();
}

// Finds the slide by id rather than by index, so the ids a test names stay valid while indices
// shift after each deletion.
void deleteSlide(ConnectedDeck& deck, int32_t slideId) {
    deck.presentation->Slides()->FindBySlideID(slideId)->Delete();
}

TEST(DeleteSlide, TheWindowAndTheShowMoveToTheNextSlideOrThePrevious) {
    REQUIRE_CORPUS();
    struct Case {
        const char* what;
        int32_t shown;
        int32_t deleted;
        int32_t shownAfter;
    };
    // With the deck's order 256, 258, 257, 259, 260, 261, deleting the shown 257 moves both views
    // to the next slide, 259. The last slide, 261, has no next slide, so the views go back to 260.
    // Deleting 258 while 256 is shown leaves 256 where it was.
    const Case cases[] = {
        {"the slide shown", 257, 257, 259},
        {"the last slide, shown", 261, 261, 260},
        {"another slide", 256, 258, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh deck for each case, since every case deletes a slide from it.
        ConnectedDeck deck(testsupport::corpusFile(kDeck));
        deck.link.GoToSlide(c.shown);
        // The show's view is taken before the deletion and read after it, so this same view object
        // has to follow the move.
        const auto show = deck.presentation->SlideShowSettings()->Run()->View();
        // GotoSlide takes a 1-based index, not an id, so the id is turned into its current index
        // first.
        show->GotoSlide(deck.presentation->Slides()->FindBySlideID(c.shown)->SlideIndex(),
                        msoFalse);

        deleteSlide(deck, c.deleted);

        EXPECT_EQ(deck.presentation->Slides()->Count(), 5);
        EXPECT_EQ(windowSlideId(deck.presentation), c.shownAfter);
        EXPECT_EQ(show->Slide()->SlideID(), c.shownAfter);
    }
}

TEST(DeleteSlide, TheLastSlideLeftLeavesTheViewsShowingNone) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/pptxpy-shp-access-ole-object.pptx"));
    const auto show = deck.presentation->SlideShowSettings()->Run()->View();

    // 256 is the single slide of this deck, so the count drops to 0. Both views then refuse Slide
    // with a message rather than returning something. Appending a slide gives the window a slide
    // to show again.
    deleteSlide(deck, 256);

    EXPECT_EQ(deck.presentation->Slides()->Count(), 0);
    EXPECT_EQ(errorOf([&] { windowSlideId(deck.presentation); }),
              "View.Slide: The presentation has no slides");
    EXPECT_EQ(errorOf([&] { show->Slide(); }),
              "SlideShowView.Slide: The presentation has no slides");
    const PpSlideLayout blank = 12; // the only layout of the deck's master
    const SlideRef added = deck.link.AppendSlide(blank);
    EXPECT_EQ(windowSlideId(deck.presentation), added->SlideID());
    EXPECT_NE(added->SlideID(), 256) << "the id of a deleted slide stays retired";
}

TEST(DeleteSlide, TheSelectionGoesWithTheSlideShownAndTheViewsHearOfIt) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    deck.shape(256, u"The Title")->Select(msoTrue);
    deck.shape(256, u"Another Subtitle")->Select(msoFalse);
    // Records each change the session reports, with its slide id, in the order reported.
    std::vector<std::pair<Change, std::uint32_t>> heard;
    deck.session().setObserver([&](Change what, std::uint32_t slideId) {
        // Whoever is told may look at what the window shows; it never is the slide that went.
        if (what == Change::Slides) {
            EXPECT_NO_THROW(deck.session().windowSlide());
        }
        heard.emplace_back(what, slideId);
    });
    const auto selection = deck.application->ActiveWindow()->Selection();

    // The window starts on 256, which holds the selection, so deleting 257 leaves the selection
    // alone. Only Slides is reported, followed by Saved because this is the deck's first change.
    deleteSlide(deck, 257);
    EXPECT_EQ(selection->ShapeRange()->Count(), 2) << "the slide shown stays with its selection";
    EXPECT_EQ(heard, (std::vector<std::pair<Change, std::uint32_t>>{{Change::Slides, 0},
                                                                    {Change::Saved, 0}}));

    heard.clear();
    const SlideRef added = deck.link.AppendSlide(ppLayoutText);
    // Clears what the append reported, so only the changes of the next deletion are compared.
    heard.clear();
    // Deleting 256, the slide shown and the one holding the selection, moves the window to the
    // appended slide and empties the selection. The changes come as Slides, View, Selection, with
    // no Saved this time.
    deleteSlide(deck, 256);
    EXPECT_EQ(selection->Type(), ppSelectionNone);
    EXPECT_EQ(errorOf([&] { selection->ShapeRange(); }),
              "Selection.ShapeRange: No shapes are selected");
    EXPECT_EQ(windowSlideId(deck.presentation), added->SlideID());
    EXPECT_EQ(heard, (std::vector<std::pair<Change, std::uint32_t>>{
                         {Change::Slides, 0}, {Change::View, 0}, {Change::Selection, 0}}));
}

TEST(DeleteSlide, ObjectsOfTheSlideFailClearlyAfterwards) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile(kDeck));
    const SlideRef slide = deck.presentation->Slides()->FindBySlideID(258);
    const std::u16string name = slide->Name();
    const ShapesRef shapes = slide->Shapes();
    const ShapeRef shape = shapes->Item(u"Title 2");
    const auto frame = shape->TextFrame();
    const ShapeRef other = deck.shape(257, u"Group 4");
    // The engine's slide and the session's identity for its "Title 2" shape are taken before the
    // deletion, so the identity can be checked for the deleted mark afterwards.
    const office::Slide engineSlide = deck.session().slide(258);
    const office::server::ShapeIdentityRef identity =
        deck.session().identityOf(engineSlide, *engineSlide.findShape("Title 2"));

    slide->Delete();
    EXPECT_TRUE(identity->deleted) << "its element went with the slide";

    struct Case {
        std::function<void()> call;
        const char* error;
    };
    // Every object taken from the slide before Delete, down to its shape's text frame, fails with
    // its own member's name and one fixed message. Lookups by id, through the object model or
    // through the link, name the id instead.
    const Case cases[] = {
        {[&] { slide->Name(); }, "Slide.Name: The slide no longer exists"},
        {[&] { slide->SlideIndex(); }, "Slide.SlideIndex: The slide no longer exists"},
        {[&] { slide->Shapes(); }, "Slide.Shapes: The slide no longer exists"},
        {[&] { slide->Delete(); }, "Slide.Delete: The slide no longer exists"},
        {[&] { shapes->Count(); }, "Shapes.Count: The slide no longer exists"},
        {[&] { shape->Name(); }, "Shape.Name: The slide no longer exists"},
        {[&] { shape->Select(msoTrue); }, "Shape.Select: The slide no longer exists"},
        {[&] { frame->HasText(); }, "TextFrame.HasText: The slide no longer exists"},
        {[&] { deck.presentation->Slides()->FindBySlideID(258); },
         "Slides.FindBySlideID: no slide with id 258"},
        {[&] { deck.link.GoToSlide(258); }, "Slides.FindBySlideID: no slide with id 258"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error);
    // Looking up the old name only has to fail; its message is not pinned.
    EXPECT_NE(errorOf([&] { deck.presentation->Slides()->Item(name); }), "no error");
    EXPECT_EQ(other->Name(), u"Group 4") << "shapes of the other slides live on";
}

TEST(DeleteSlide, IsGoneAfterSavingAndReopening) {
    REQUIRE_CORPUS();
    servertest::ScratchFolder folder;
    const fs::path file = servertest::copyOfDeck(folder, "poi-shapes.pptx");
    {
        ConnectedDeck deck(file);
        deleteSlide(deck, 257);
        deleteSlide(deck, 261);
        deck.presentation->Save();
    }
    ConnectedDeck reopened(file);
    // ReadPresentation fills the link's own model from the reopened presentation. The ids are read
    // from that model, not from the object model.
    reopened.link.ReadPresentation();
    const TTPresentation& model = *reopened.link.Dovudor->Presentation;
    std::vector<int32_t> ids;
    // SlideByIndex counts from 0. From 256, 258, 257, 259, 260, 261, deleting 257 and 261 leaves
    // 256, 258, 259, 260.
    for (int i = 0; i < model.Slides->Count(); ++i)
        ids.push_back(model.SlideByIndex(i)->SlideID);
    EXPECT_EQ(ids, (std::vector<int32_t>{256, 258, 259, 260}));
}

} // namespace
