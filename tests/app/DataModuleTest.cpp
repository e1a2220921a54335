// The data module on a recording fake of the presentation server: attaching and analysing with
// the progress display, deleting shapes, labelling shape nodes, the version.

#include "ApplicationFixture.h"

#include "fakes/FakePowerPoint.h"
#include "navigator/w_TreeNodes.h"
#include "navigator/w_framPresentationView.h"

#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <stdexcept>
#include <vector>

namespace {

using namespace PowerPoint;

// Before each test the application is started and a fake server deck is built with slides 256, 257
// and 258. The first slide holds a title placeholder with text "Hello" and a picture, the second
// is empty, and the third holds an embedded chart object. The slide show is on slide 256.
class DataModuleTest : public ApplicationTest {
protected:
    void SetUp() override {
        StartApplication();
        // As the document host presents a file: in a slide show, with no document window.
        deck.slideShowRunning = true;
        deck.windowCount = 0;
        auto& First = deck.addSlide(256, u"Slide1");
        First.addShape({.name = u"Title 1", .type = msoPlaceholder, .id = 2, .text = u"Hello"});
        First.addShape({.name = u"Picture 3", .type = msoPicture, .id = 3});
        deck.addSlide(257, u"Slide2");
        deck.addSlide(258, u"Slide3")
            .addShape({.name = u"Chart 2",
                       .type = msoEmbeddedOLEObject,
                       .id = 2,
                       .progId = u"MSGraph.Chart.8"});
        deck.slideShowSlideId = 256;
    }

    TTPresentation& Model() { return *DM->PptApp->Dovudor->Presentation; }

    // Declared before `deck` because members are initialised in declaration order, and `deck` is
    // created by calling `ppt.addPresentation`.
    fakes::FakePowerPoint ppt;
    fakes::FakePresentation& deck = ppt.addPresentation(u"Deck.pptx");
};

// Attaching asks for the slide show window first and leaves the show once. Only then does it
// connect and read: 3 slides, title "Hello", and 3 shapes (2 + 0 + 1).
TEST_F(DataModuleTest, AttachEndsTheSlideShowThenConnectsAndAnalyses) {
    DM->AttachPresentation(ppt.automationObject(deck));

    const std::vector<std::string>& Calls = ppt.log().calls();
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls[0], "Presentation.SlideShowWindow");
    EXPECT_EQ(ppt.log().count("SlideShowView.Exit"), 1);
    EXPECT_FALSE(deck.slideShowRunning);
    ASSERT_NE(DM->PptApp->PptPresentation, nullptr);
    EXPECT_EQ(DM->PptApp->PptPresentation->Name(), u"Deck.pptx");
    ASSERT_EQ(Model().Slides->Count(), 3);
    EXPECT_EQ(Model().SlideByIndex(0)->Title, "Hello");
    EXPECT_EQ(Model().ShapeCount(), 3);
    EXPECT_TRUE(frmProgress->isVisible()) << "the navigator's rebuild closes it, not the analysis";
}

// With no slide show running, attaching raises before anything is connected, so no presentation is
// held and the model has no slides.
TEST_F(DataModuleTest, AttachWithoutASlideShowFailsBeforeConnecting) {
    deck.slideShowRunning = false;
    EXPECT_THROW(DM->AttachPresentation(ppt.automationObject(deck)), automation::EOleException);
    EXPECT_EQ(DM->PptApp->PptPresentation, nullptr);
    EXPECT_EQ(Model().Slides->Count(), 0);
}

// The hook calls `LoadSlideProgress` itself and records the bar after each shape. The three shapes
// report the positions 1, 1 and 3, each being the 1-based position of the shape's slide, on a
// range of 1 to 3 slides.
TEST_F(DataModuleTest, ProgressFollowsEveryShapeRead) {
    struct Step {
        int Min, Max, Position;
    };
    std::vector<Step> Steps;
    DM->PptApp->OnLoadSlide = [&](int32_t SlideCount, int32_t CurrentIndex) {
        DM->LoadSlideProgress(SlideCount, CurrentIndex);
        Steps.push_back({frmProgress->progBar->minimum(), frmProgress->progBar->maximum(),
                         frmProgress->progBar->value()});
    };
    DM->AttachPresentation(ppt.automationObject(deck));

    ASSERT_EQ(Steps.size(), 3u);
    const int Positions[] = {1, 1, 3};
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        EXPECT_EQ(Steps[i].Min, 1);
        EXPECT_EQ(Steps[i].Max, 3);
        EXPECT_EQ(Steps[i].Position, Positions[i]);
    }
    EXPECT_EQ(frmProgress->windowTitle(), "Analysis Powerpoint Presentaion");
    EXPECT_EQ(frmProgress->labDesc->text(), "Analysis Slide:");
}

// With no slides no shape is read, so `LoadSlideProgress` never runs. The shown window keeps the
// title, label and 1..100 at 33 it already had.
TEST_F(DataModuleTest, ProgressWindowShowsItsLastStateUntilTheFirstUpdate) {
    deck.slides.clear();
    DM->AttachPresentation(ppt.automationObject(deck));
    EXPECT_TRUE(frmProgress->isVisible());
    EXPECT_EQ(frmProgress->windowTitle(), "frmProgress");
    EXPECT_EQ(frmProgress->labDesc->text(), "import slide 1...");
    EXPECT_EQ(frmProgress->progBar->minimum(), 1);
    EXPECT_EQ(frmProgress->progBar->maximum(), 100);
    EXPECT_EQ(frmProgress->progBar->value(), 33);
}

// A nested `AnalysePresentation` from the progress hook raises, and the lambda catches it so the
// outer run finishes. `OnAnalysing` fires only around the outer run, true then false.
TEST_F(DataModuleTest, AnalysisIsAnnouncedOnceAroundTheOutermostRun) {
    DM->PptApp->ConnectPresentation(ppt.automationObject(deck));
    std::vector<bool> Announced;
    DM->OnAnalysing = [&](bool Running) { Announced.push_back(Running); };
    std::string NestedError;
    DM->PptApp->OnLoadSlide = [&](int32_t, int32_t) {
        try {
            DM->AnalysePresentation();
        } catch (const std::exception& Error) {
            NestedError = Error.what();
        }
    };
    DM->AnalysePresentation();
    EXPECT_EQ(Announced, (std::vector<bool>{true, false}));
    EXPECT_EQ(NestedError, "The presentation is already being analysed");

    Announced.clear();
    DM->PptApp->OnLoadSlide = nullptr;
    // Makes the fake raise when slide 256's shapes are asked for. The failure propagates, yet the
    // end of the analysis is still announced.
    ppt.failOn("Slide[256].Shapes", "The slide is gone");
    EXPECT_THROW(DM->AnalysePresentation(), automation::EOleException);
    EXPECT_EQ(Announced, (std::vector<bool>{true, false})) << "announced as ended after a failure";
}

// Deleting removes the picture from its model slide and from the presentation's shape list (3 to
// 2). On the server it deletes only that shape, found by looking up the presentation by name
// exactly once.
TEST_F(DataModuleTest, DeleteShapeRemovesItFromTheModelAndTheServer) {
    DM->AttachPresentation(ppt.automationObject(deck));
    TTShape* Picture = Model().SlideByIndex(0)->ShapeByIndex(1);
    // Cleared so that only calls made by the deletion are counted.
    ppt.log().clear();

    DM->DeleteShape(Picture);

    EXPECT_EQ(Model().SlideByIndex(0)->Shapes->Count(), 1);
    EXPECT_EQ(Model().ShapeCount(), 2);
    EXPECT_EQ(deck.slides[0]->findShape(u"Picture 3"), nullptr);
    EXPECT_NE(deck.slides[0]->findShape(u"Title 1"), nullptr);
    EXPECT_EQ(ppt.log().count("Presentations.Item(\"Deck.pptx\")"), 1);
}

// The server's shape was renamed, so the lookup by name fails. The model still loses the shape,
// the server keeps both shapes, and no message box appears.
TEST_F(DataModuleTest, DeleteShapeIgnoresTheServersFailureSilently) {
    DM->AttachPresentation(ppt.automationObject(deck));
    deck.slides[0]->findShape(u"Picture 3")->name = u"Renamed meanwhile";

    DM->DeleteShape(Model().SlideByIndex(0)->ShapeByIndex(1));

    EXPECT_EQ(Model().ShapeCount(), 2);
    EXPECT_EQ(deck.slides[0]->shapes.size(), 2u);
    EXPECT_TRUE(MessageBoxes().empty());
}

// The shape is reached through a group, not a slide. The deletion raises `invalid_argument` and
// changes neither the group nor the server.
TEST_F(DataModuleTest, DeleteShapeRefusesAShapeOnNoSlide) {
    DM->AttachPresentation(ppt.automationObject(deck));
    TShapeGroup* Group = DM->PptApp->Dovudor->AddGroup(u"Titles");
    Group->AddShape(Model().SlideByIndex(0)->ShapeByIndex(0));

    EXPECT_THROW(DM->DeleteShape(Group->ShapeByIndex(0)), std::invalid_argument);
    EXPECT_EQ(Group->ShapeCount(), 1);
    EXPECT_EQ(deck.slides[0]->shapes.size(), 2u);
}

// The model slide goes first and takes its shapes out of the presentation-wide list, leaving only
// "Chart 2". The server then gets exactly three calls, ending in slide 256's `Delete`.
TEST_F(DataModuleTest, DeleteSlideDestroysTheModelSlideThenDeletesItOnTheServer) {
    DM->AttachPresentation(ppt.automationObject(deck));
    ppt.log().clear();

    DM->DeleteSlide(Model().SlideByIndex(0));

    ASSERT_EQ(Model().Slides->Count(), 2);
    EXPECT_EQ(Model().SlideByIndex(0)->SlideID, 257);
    EXPECT_EQ(Model().ShapeCount(), 1) << "the slide's shapes left the presentation's list";
    EXPECT_EQ(Model().ShapeByIndex(0)->ShapeName, u"Chart 2");
    EXPECT_EQ(deck.findSlide(256), nullptr);
    EXPECT_EQ(deck.slides.size(), 2u);
    EXPECT_EQ(ppt.log().calls(),
              (std::vector<std::string>{"Presentation.Slides", "Slides.FindBySlideID(256)",
                                        "Slide[256].Delete"}));
}

// The server's error reaches the caller with its own message. By then the model slide is already
// gone, so the model has 2 slides while the server still has 3.
TEST_F(DataModuleTest, DeleteSlideRaisesTheServersFailure) {
    DM->AttachPresentation(ppt.automationObject(deck));
    ppt.failOn("Slide[257].Delete", "The slide is locked");
    try {
        DM->DeleteSlide(Model().SlideByIndex(1));
        FAIL() << "the failure was swallowed";
    } catch (const automation::EOleException& Error) {
        EXPECT_STREQ(Error.what(), "The slide is locked");
    }
    EXPECT_EQ(Model().Slides->Count(), 2) << "the model slide is gone all the same";
    EXPECT_EQ(deck.slides.size(), 3u);
}

// Without a connection the deletion raises `runtime_error` and the slide stays. After attaching, a
// slide of another model (even with a real slide id, 256) and a null pointer are refused with
// `invalid_argument` before any server call.
TEST_F(DataModuleTest, DeleteSlideRefusesWhatIsNoSlideOfTheConnectedPresentation) {
    TTSlide* Unconnected = Model().Slides->Add<TTSlide>();
    EXPECT_THROW(DM->DeleteSlide(Unconnected), std::runtime_error);
    EXPECT_EQ(Model().Slides->Count(), 1);

    DM->AttachPresentation(ppt.automationObject(deck));
    TTPresentation Other;
    TTSlide* Foreign = Other.Slides->Add<TTSlide>();
    Foreign->SlideID = 256;
    ppt.log().clear();
    EXPECT_THROW(DM->DeleteSlide(Foreign), std::invalid_argument);
    EXPECT_THROW(DM->DeleteSlide(nullptr), std::invalid_argument);
    EXPECT_EQ(Other.Slides->Count(), 1);
    EXPECT_EQ(Model().Slides->Count(), 3);
    EXPECT_TRUE(ppt.log().calls().empty());
}

// Deleting through the main window's action on slide 257 asks first, naming the untitled slide by
// its name. When the server then fails, its message appears in an "Error" box. The rebuilt tree
// has lost the slide although the server kept it.
TEST_F(DataModuleTest, DeleteSelectSlideShowsTheServersFailureAndRebuildsTheNavigator) {
    DM->AttachPresentation(ppt.automationObject(deck));
    QTreeWidget* Tree = frmMain->framPreView1->tvwPre;
    frmMain->framPreView1->ShowPresentation(&Model());
    // The second slide node under the presentation root, slide 257.
    Tree->setCurrentItem(Tree->topLevelItem(0)->child(1));
    ppt.failOn("Slide[257].Delete", "The slide is locked");
    Dialogs.answerMessageBox(platform::IDYES);

    frmMain->actDelSlide->trigger();

    const auto Boxes = MessageBoxes();
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].text, "Delete slide \"Slide2\"?") << "a slide without a title by its name";
    EXPECT_EQ(Boxes[1].caption, "Error");
    EXPECT_EQ(Boxes[1].text, "The slide is locked");
    ASSERT_EQ(Tree->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(NodeDataAs<TTSlide>(Tree->topLevelItem(0)->child(1))->SlideID, 258);
    EXPECT_EQ(deck.slides.size(), 3u);
}

// The main window's navigator reaches the data module, the progress window and the error display
// through the application's seam.
TEST_F(DataModuleTest, NavigatorWorksOnTheDataModulesLinkAndReportsToTheUser) {
    DM->AttachPresentation(ppt.automationObject(deck));
    TframPreView& Navigator = *frmMain->framPreView1;
    Navigator.ShowPresentation(&Model());
    // Showing the presentation in the navigator hides the progress window that attaching left
    // open.
    EXPECT_FALSE(frmProgress->isVisible());
    QTreeWidgetItem* Slide = Navigator.tvwPre->topLevelItem(0)->child(0);
    ASSERT_EQ(Slide->childCount(), 2);
    EXPECT_EQ(Slide->child(1)->text(0), "Picture:Picture 3");
    EXPECT_EQ(NodeImageIndex(Slide->child(1)), 7);

    // Deleting from the navigator's action reaches the server shape as well.
    Navigator.tvwPre->setCurrentItem(Slide->child(1));
    Navigator.actDelShp->trigger();
    EXPECT_EQ(deck.slides[0]->findShape(u"Picture 3"), nullptr);

    // The slide is removed from the fake behind the model's back, so clicking its shape node makes
    // the server fail and one error box is shown.
    deck.slides.erase(deck.slides.begin());
    Navigator.tvwPre->setCurrentItem(Slide->child(0));
    emit Navigator.tvwPre->itemClicked(Slide->child(0), 0);
    const auto Boxes = MessageBoxes();
    ASSERT_EQ(Boxes.size(), 1u) << "the server's failure to show the lost slide";
    EXPECT_EQ(Boxes[0].caption, "Error");
}

// Each case starts a node with the text "S"; the label becomes the type's prefix, ":", then that
// text. The program ID counts only for embedded OLE objects, and the Excel and MSGraph chart IDs
// match in any letter case. Other IDs, including one with a full-width first letter, become the
// label themselves with image 3. Linked OLE objects and unknown types give "Other" with image 0.
TEST_F(DataModuleTest, LabelShapeNodeByTypeAndProgID) {
    struct Case {
        int32_t Type;
        std::u16string ProgID;
        const char* Expected;
        int Image;
    };
    const Case Cases[] = {
        {msoAutoShape, u"", "Auto:S", 10},
        {msoAutoShape, u"Excel.Sheet.8", "Auto:S", 10},
        {msoCallout, u"", "Callout:S", 2},
        {msoChart, u"", "Chart:S", 3},
        {msoFreeform, u"", "FreeForm:S", 15},
        {msoGroup, u"", "Group:S", 11},
        {msoLine, u"", "Line:S", 12},
        {msoPicture, u"", "Picture:S", 7},
        {msoPlaceholder, u"", "PlaceHolder:S", 9},
        {msoTextBox, u"", "TextBox:S", 14},
        {msoTable, u"", "Table:S", 6},
        {0, u"", "Other:S", 0},
        {4, u"", "Other:S", 0},
        {8, u"", "Other:S", 0},
        {msoLinkedOLEObject, u"Excel.Sheet.8", "Other:S", 0},
        {16, u"", "Other:S", 0},
        {20, u"", "Other:S", 0},
        {-2, u"", "Other:S", 0},
        {msoEmbeddedOLEObject, u"MSGraph.Chart.8", "Chart:S", 3},
        {msoEmbeddedOLEObject, u"msgraph.chart", "Chart:S", 3},
        {msoEmbeddedOLEObject, u"MSGraph", "MSGraph:S", 3},
        {msoEmbeddedOLEObject, u"Excel.Sheet.8", "ExcelSheet:S", 13},
        {msoEmbeddedOLEObject, u"EXCEL.SHEET.12", "ExcelSheet:S", 13},
        {msoEmbeddedOLEObject, u"Excel.Chart.8", "Excel.Chart.8:S", 3},
        {msoEmbeddedOLEObject, u"Ｅxcel.Sheet.8", "Ｅxcel.Sheet.8:S", 3},
        {msoEmbeddedOLEObject, u"", ":S", 3},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "type " << C.Type << ", ProgID "
                                        << QString::fromStdU16String(C.ProgID).toStdString());
        QTreeWidgetItem Node(QStringList("S"));
        DM->LabelShapeNode(C.Type, &Node, C.ProgID);
        EXPECT_EQ(Node.text(0).toStdString(), C.Expected);
        EXPECT_EQ(NodeImageIndex(&Node), C.Image);
        // Every case gets an icon, including those with image 0.
        EXPECT_FALSE(Node.icon(0).isNull());
    }
}

// The module's image list has 17 icons, each giving a 24×24 pixmap.
TEST_F(DataModuleTest, ImageListHoldsSeventeenPicturesOfTwentyFour) {
    ASSERT_EQ(DM->ImgPresentation.size(), 17);
    for (const QIcon& Icon : DM->ImgPresentation)
        EXPECT_EQ(Icon.pixmap(24, 24).size(), QSize(24, 24));
}

// `DOVUDOR_PROJECT_VERSION` is the macro the build compiles in.
TEST_F(DataModuleTest, VersionIsTheOneStampedIntoTheExecutable) {
    EXPECT_EQ(DM->Version(), DOVUDOR_PROJECT_VERSION);
}

} // namespace
