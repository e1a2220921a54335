// The real main window on real decks: the open sequence through the document host, the
// automatic analysis, the navigator in both view types, clicks that move the hosted view,
// Delete Shape, Analysis Presentation, Save, and a look at the window.

#include "DeckWindowFixture.h"

#include "navigator/w_TreeNodes.h"
#include "office/server/Application.h"

#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

namespace {

namespace fs = std::filesystem;
using testsupport::corpusFile;

// The fixture supplies Open, Model, PreRoot, Navigator, Deck, Click and Folder. The tests here add
// no state of their own.
class OpenSequenceTest : public DeckWindowTest {};

// The first recorded question is the file dialog, so its filter is checked there. The sample deck
// has two slides with IDs starting at 256 and four shapes in all. Shape nodes are labelled
// "type:name", as in "PlaceHolder:The Title". The view status must be DesignView again once
// opening is over.
TEST_F(OpenSequenceTest, OpeningADeckAnalysesItAndFillsTheNavigator) {
    Open(corpusFile("pptx/poi-SampleShow.pptx"));

    const auto& Request = Dialogs.questions().at(0).file;
    EXPECT_EQ(Request.filter, "Powerpoint File|*.ppt|All Powerpoint Format|*.ppt;*.pptx");
    ASSERT_EQ(Model().Slides->Count(), 2);
    EXPECT_EQ(Model().SlideByIndex(0)->SlideID, 256);
    EXPECT_EQ(Model().SlideByIndex(0)->Title, "Title of the first slide");
    EXPECT_EQ(Model().SlideByIndex(1)->Title, "This is the second slide");
    EXPECT_EQ(Model().ShapeCount(), 4);
    EXPECT_EQ(PreRoot()->text(0), "poi-SampleShow.pptx");
    EXPECT_EQ(PreRoot()->childCount(), 2);
    EXPECT_EQ(PreRoot()->child(0)->child(0)->text(0), "PlaceHolder:The Title");
    EXPECT_FALSE(frmProgress->isVisible());
    EXPECT_EQ(DM->PptApp->ViewStatus(), DesignView) << "the host's slide show has ended";
    EXPECT_TRUE(frmMain->Web->toolBar().isHidden());
    EXPECT_TRUE(MessageBoxes().empty());
}

// No file answer is queued, so the dialog returns nothing and neither the host nor the model gets
// a document.
TEST_F(OpenSequenceTest, CancellingTheOpenDialogChangesNothing) {
    frmMain->actOpen->trigger();
    EXPECT_FALSE(frmMain->Opening());
    EXPECT_EQ(frmMain->Web->Document(), nullptr);
    EXPECT_EQ(DM->PptApp->PptPresentation, nullptr);
}

// Text written under a .pptx name gets as far as the host but attaches no presentation. Opening
// stays true, and the real deck opened afterwards in the same application shows that this pending
// state does not block later opens.
TEST_F(OpenSequenceTest, AFileThatIsNoPresentationAttachesNothingAndStaysPending) {
    const fs::path NotADeck = fs::path(Folder.path().toStdString()) / "notes.pptx";
    std::ofstream(NotADeck) << "not a presentation";
    OpenAndWaitForTheHost(NotADeck);

    EXPECT_TRUE(frmMain->Opening()) << "the next navigation tries again";
    EXPECT_EQ(DM->PptApp->PptPresentation, nullptr);
    EXPECT_TRUE(frmMain->Web->toolBar().isHidden());
    EXPECT_FALSE(frmProgress->isVisible());
    EXPECT_TRUE(MessageBoxes().empty());

    Open(corpusFile("pptx/poi-SampleShow.pptx"));
    EXPECT_EQ(Model().Slides->Count(), 2);
}

TEST_F(OpenSequenceTest, AFileThatLoadsWhileTheLastOneIsAnalysedReplacesIt) {
    bool Reopened = false;
    // std::exchange returns the old flag and sets it, so only the first progress step schedules
    // the second file. The zero-time timer runs it inside the message handling of that step. The
    // call is then passed on to LoadSlideProgress so the normal progress still happens.
    DM->PptApp->OnLoadSlide = [&](int32_t SlideCount, int32_t CurrentIndex) {
        // The second file finishes loading in the messages this step handles.
        if (!std::exchange(Reopened, true))
            QTimer::singleShot(0, [] {
                frmMain->OpenPresentationFile(corpusFile("pptx/poi-shapes.pptx").string());
            });
        DM->LoadSlideProgress(SlideCount, CurrentIndex);
    };
    Open(corpusFile("pptx/poi-SampleShow.pptx"));

    // The model, the navigator (six slides) and the progress window all have to end on the second
    // deck, not the first.
    EXPECT_EQ(Model().PreName, u"poi-shapes.pptx");
    EXPECT_EQ(Model().Slides->Count(), 6);
    EXPECT_EQ(PreRoot()->childCount(), 6);
    EXPECT_FALSE(frmProgress->isVisible());
    EXPECT_TRUE(MessageBoxes().empty());
}

// A second file handed to the host at the end of the first one's open (its last progress step,
// or while the navigator is built from its model) closes the first; the open goes on to the second.
TEST_F(OpenSequenceTest, AFileOpenedAtTheEndOfTheLastOnesOpenReplacesIt) {
    // The path is captured by value because the lambdas run later from timers, after this scope's
    // statements have moved on.
    const fs::path Second = corpusFile("pptx/poi-shapes.pptx");
    const auto OpenTheSecond = [Second] {
        QTimer::singleShot(0, [Second] { frmMain->OpenPresentationFile(Second.string()); });
    };
    // poi-SampleShow.pptx has four shapes, and the analysis reports each as a step.
    constexpr int SampleShowShapes = 4;
    // Each pair names a moment and installs a hook that hands the second file over at that moment.
    // The loop runs every moment against its own application.
    const std::pair<const char*, std::function<void()>> Moments[] = {
        {"the last progress step",
         [OpenTheSecond] {
             // With four shapes, Steps counts 1, 2, 3, 4 over the analysis, and only the fourth
             // call, the last step, schedules the second open.
             DM->PptApp->OnLoadSlide = [=, Steps = 0](int32_t SlideCount,
                                                      int32_t CurrentIndex) mutable {
                 if (++Steps == SampleShowShapes)
                     OpenTheSecond();
                 DM->LoadSlideProgress(SlideCount, CurrentIndex);
             };
         }},
        {"the navigator's build",
         [OpenTheSecond] {
             // Announce is a copy of the handler already installed and is called first, so the
             // usual reaction to analysis starting or stopping still happens. The first time
             // Running turns false, the second file is scheduled; Opened stops it from happening
             // again.
             DM->OnAnalysing = [Announce = DM->OnAnalysing, OpenTheSecond,
                                Opened = false](bool Running) mutable {
                 Announce(Running);
                 if (!Running && !std::exchange(Opened, true))
                     OpenTheSecond();
             };
         }},
    };
    for (const auto& [Moment, HandOverAtThatMoment] : Moments) {
        SCOPED_TRACE(Moment);
        // Resetting and restarting the application keeps the first moment's hook from reaching the
        // second run.
        App.reset();
        StartApplication();
        frmMain->show();
        HandOverAtThatMoment();
        std::u16string Completed;
        // The test waits until the host reports the second file's URL as completed, bounded by
        // LoadTimeout. Only then are the navigator, the model and the deck compared.
        frmMain->Web->DocumentComplete = [&](const automation::DispatchRef&,
                                             const std::u16string& URL) { Completed = URL; };

        Open(corpusFile("pptx/poi-SampleShow.pptx"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Completed == Second.u16string(); }, LoadTimeout));

        EXPECT_FALSE(frmMain->Opening());
        ASSERT_EQ(Model().PreName, u"poi-shapes.pptx");
        EXPECT_EQ(PreRoot()->text(0), "poi-shapes.pptx");
        EXPECT_EQ(PreRoot()->childCount(), 6);
        EXPECT_EQ(Deck().Name(), u"poi-shapes.pptx") << "the link follows the navigator";
        EXPECT_FALSE(frmProgress->isVisible());
        EXPECT_TRUE(MessageBoxes().empty());
    }
}

// A navigate-complete that arrives after the attach must not rebuild the tree. The root item's
// pointer stays the same object.
TEST_F(OpenSequenceTest, NavigationAfterTheAttachIsIgnored) {
    Open(corpusFile("pptx/poi-SampleShow.pptx"));
    QTreeWidgetItem* Built = PreRoot();
    frmMain->WebNavigateComplete2(frmMain->Web->Document(), u"elsewhere");
    EXPECT_EQ(PreRoot(), Built);
    EXPECT_FALSE(frmMain->Opening());
}

// The application is reset first so the registry value is written before the new one starts and
// reads it. Opening must still place the deck in the window, with no separate window.
TEST_F(OpenSequenceTest, DeckOpensInPlaceAlthoughTheStoreSaidOtherwise) {
    App.reset();
    platform::TRegistry Registry = ClassesRoot();
    ASSERT_TRUE(Registry.OpenKey("\\PowerPoint.Show.12", true));
    Registry.WriteInteger("BrowserFlags", 8);
    StartApplication();
    frmMain->show();

    Open(corpusFile("pptx/poi-SampleShow.pptx"));
    EXPECT_EQ(Model().Slides->Count(), 2);
    EXPECT_EQ(frmMain->Web->separateWindow(), nullptr);
}

// poi-shapes.pptx has six slides with 19 shapes under them. The second radio button of grpViewType
// switches to a flat list, where all 19 shapes become top-level nodes in deck order.
TEST_F(OpenSequenceTest, BothViewTypesShowEveryShapeOfARealDeck) {
    Open(corpusFile("pptx/poi-shapes.pptx"));
    ASSERT_EQ(PreRoot()->childCount(), 6);
    int ShapesUnderSlides = 0;
    for (int i = 0; i < PreRoot()->childCount(); ++i)
        ShapesUnderSlides += PreRoot()->child(i)->childCount();
    EXPECT_EQ(ShapesUnderSlides, 19);

    QTest::mouseClick(Navigator().grpViewType->findChildren<QRadioButton*>()[1], Qt::LeftButton);
    ASSERT_EQ(PreRoot()->childCount(), 19);
    QStringList Labels;
    for (int i = 0; i < 5; ++i)
        Labels << PreRoot()->child(i)->text(0);
    EXPECT_EQ(Labels, QStringList({"TextBox:TextBox 3", "Line:Straight Connector 5",
                                   "FreeForm:Freeform 6", "Picture:Picture 1", "Table:Table 2"}));
    EXPECT_EQ(NodeImageIndex(PreRoot()->child(4)), 6);
}

// Clicking slide 2's second shape node must move the first window of the deck (automation
// collections count from 1) to slide ID 257 and select exactly that shape there.
TEST_F(OpenSequenceTest, ClickMovesTheHostedViewAndSelectsTheShape) {
    Open(corpusFile("pptx/poi-SampleShow.pptx"));
    Click(Navigator().tvwPre, PreRoot()->child(1)->child(1));

    const auto Window = Deck().Windows()->Item(1);
    const auto Shown = automation::QueryInterface<PowerPoint::Slide>(Window->View()->Slide());
    EXPECT_EQ(Shown->SlideID(), 257);
    const auto Selection = Window->Selection();
    ASSERT_EQ(Selection->Type(), PowerPoint::ppSelectionShapes);
    EXPECT_EQ(Selection->ShapeRange()->Item(automation::OleVariant(int32_t{1}))->Name(),
              u"Content Placeholder 2");
    EXPECT_TRUE(MessageBoxes().empty());
}

// Double-clicking slide 1's title puts it into the group that was just added, and the group node
// later shows this as "Titles(1)". Deleting slide 2's first shape takes the total from 4 to 3.
// Analysing again must keep the same 3 shapes and the group's member.
TEST_F(OpenSequenceTest, DeleteShapeAndAnalysisPresentationAgree) {
    Open(corpusFile("pptx/poi-SampleShow.pptx"));
    DM->PptApp->Dovudor->AddGroup(u"Titles");
    DoubleClick(Navigator().tvwPre, PreRoot()->child(0)->child(0));

    Click(Navigator().tvwPre, PreRoot()->child(1)->child(0));
    frmMain->actDelShp->trigger();
    EXPECT_EQ(Model().ShapeCount(), 3);
    EXPECT_EQ(Deck().Slides()->Item(automation::OleVariant(int32_t{2}))->Shapes()->Count(), 1);

    frmMain->actGenTpl->trigger();
    EXPECT_EQ(Model().ShapeCount(), 3);
    EXPECT_EQ(PreRoot()->child(1)->childCount(), 1);
    EXPECT_EQ(Navigator().tvwGroup->topLevelItem(0)->child(0)->text(0), "Titles(1)");
    EXPECT_FALSE(frmProgress->isVisible());
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(OpenSequenceTest, DeleteSelectSlideAsksThenTakesTheSlideOutOfTheDeckAndTheNavigator) {
    Open(corpusFile("pptx/poi-SampleShow.pptx"));
    // Reads the SlideID stored in each slide node, in tree order, to compare the navigator with
    // the deck.
    const auto SlideIds = [this] {
        std::vector<int32_t> Ids;
        for (int i = 0; i < PreRoot()->childCount(); ++i)
            Ids.push_back(NodeDataAs<TTSlide>(PreRoot()->child(i))->SlideID);
        return Ids;
    };
    Click(Navigator().tvwPre, PreRoot()->child(1));

    // With IDNO nothing changes. With IDYES, slide 257 leaves the deck, the model and the tree,
    // the selection is cleared, and the hosted view shows slide 256.
    Dialogs.answerMessageBox(platform::IDNO);
    frmMain->actDelSlide->trigger();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "Delete slide \"This is the second slide\"?");
    EXPECT_EQ(MessageBoxes()[0].caption, "Question");
    EXPECT_EQ(MessageBoxes()[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(Deck().Slides()->Count(), 2);
    EXPECT_EQ(SlideIds(), (std::vector<int32_t>{256, 257}));

    Dialogs.answerMessageBox(platform::IDYES);
    frmMain->actDelSlide->trigger();
    EXPECT_EQ(MessageBoxes().size(), 2u);
    EXPECT_EQ(Deck().Slides()->Count(), 1);
    EXPECT_EQ(Model().Slides->Count(), 1);
    EXPECT_EQ(Model().ShapeCount(), 2);
    EXPECT_EQ(SlideIds(), (std::vector<int32_t>{256}));
    EXPECT_EQ(PreRoot()->child(0)->childCount(), 2);
    EXPECT_EQ(SelectedNode(Navigator().tvwPre), nullptr);
    const auto Shown =
        automation::QueryInterface<PowerPoint::Slide>(Deck().Windows()->Item(1)->View()->Slide());
    EXPECT_EQ(Shown->SlideID(), 256) << "the hosted view moved off the slide";
}

// Neither the root node nor a shape node is a slide node. Each gets "Please select a slide first."
// and leaves the deck, the model and the tree as they were.
TEST_F(OpenSequenceTest, DeleteSelectSlideWithoutASlideNodeOnlyTellsToSelectOne) {
    Open(corpusFile("pptx/poi-SampleShow.pptx"));
    for (QTreeWidgetItem* Node : {PreRoot(), PreRoot()->child(1)->child(0)}) {
        SCOPED_TRACE(Node->text(0).toStdString());
        Click(Navigator().tvwPre, Node);
        const std::size_t Before = MessageBoxes().size();
        frmMain->actDelSlide->trigger();
        ASSERT_EQ(MessageBoxes().size(), Before + 1);
        EXPECT_EQ(MessageBoxes().back().text, "Please select a slide first.");
        EXPECT_EQ(MessageBoxes().back().caption, "Tips");
        EXPECT_EQ(Deck().Slides()->Count(), 2);
        EXPECT_EQ(Model().ShapeCount(), 4);
        EXPECT_EQ(PreRoot()->childCount(), 2);
    }
}

// Working on a copy keeps the corpus file unchanged. Deleting slide 1's second shape leaves 1 and
// 2 shapes on the two slides. A separate server then reads the saved file to confirm those counts.
TEST_F(OpenSequenceTest, SaveWritesTheChangedDeckUnderItsOwnName) {
    const fs::path Copy = CopyOf("pptx/poi-SampleShow.pptx");
    Open(Copy);
    Navigator().tvwPre->setCurrentItem(PreRoot()->child(0)->child(1));
    Navigator().actDelShpExecute();
    frmMain->actSave->trigger();
    EXPECT_TRUE(MessageBoxes().empty());

    auto Server = office::server::Application::create();
    const auto Saved = Server->openPresentation(Copy);
    EXPECT_EQ(Saved->Slides()->Item(automation::OleVariant(int32_t{1}))->Shapes()->Count(), 1);
    EXPECT_EQ(Saved->Slides()->Item(automation::OleVariant(int32_t{2}))->Shapes()->Count(), 2);
}

// The timer fires inside Run's loop and waits there until the command-line file is open, then
// terminates so Run returns and the model can be checked.
TEST_F(OpenSequenceTest, ProgramOpensTheFileNamedOnItsCommandLine) {
    QTimer::singleShot(0, [this] {
        EXPECT_TRUE(QTest::qWaitFor([] { return !frmMain->Opening(); }, LoadTimeout));
        App->Terminate();
    });
    App->Run(corpusFile("pptx/poi-SampleShow.pptx").string());
    EXPECT_EQ(Model().Slides->Count(), 2);
}

// Saves a picture of the main window with a real deck open and analysed where
// DOVUDOR_SCREENSHOT_DIR says, to look at; checks that it shows the document and the navigator.
TEST_F(OpenSequenceTest, WindowWithAnAnalysedDeckLooksLikeADesktopProgram) {
    // The test needs a font family to be found before the window is drawn into a picture.
    ASSERT_FALSE(QFontInfo(QFont()).family().isEmpty());
    Open(corpusFile("pptx/poi-shapes.pptx"));
    Click(Navigator().tvwPre, PreRoot()->child(0)->child(3));
    DM->PptApp->Dovudor->AddGroup(u"Pictures");
    // Layouts and repaints are posted: the picture is taken once they have all been handled.
    QCoreApplication::sendPostedEvents();

    const QImage Picture = frmMain->grab().toImage();
    EXPECT_EQ(Picture.size(), frmMain->size());
    if (const char* Dir = std::getenv("DOVUDOR_SCREENSHOT_DIR"))
        Picture.save(QString(Dir) + "/main-window.png");
    const QImage Host = frmMain->Web->grab().toImage();
    QSet<QRgb> Colours;
    // Every seventh pixel in each direction is sampled. More than eight distinct colours is taken
    // as drawn document content rather than an empty page.
    for (int y = 0; y < Host.height(); y += 7)
        for (int x = 0; x < Host.width(); x += 7)
            Colours.insert(Host.pixel(x, y));
    EXPECT_GT(Colours.size(), 8) << "the hosted document is drawn, not a blank page";
}

} // namespace
