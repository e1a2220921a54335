// No change is lost silently: the caption shows a deck's unsaved changes, and Quit, the
// title-bar close and Open of another deck ask about them before they would be thrown away.
// An unchanged deck is left exactly as before.

#include "DeckWindowFixture.h"

#include "automation/WideStrings.h"
#include "office/server/Application.h"

#include <QPainter>
#include <QStatusBar>
#include <QStyleOptionTitleBar>
#include <QWindow>

#include <fstream>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using platform::SaveChoice;
using testsupport::corpusFile;
using Kind = platform::ScriptedDialogs::Kind;

const std::string DeckFile = "pptx/poi-SampleShow.pptx";
const std::string DeckName = "poi-SampleShow.pptx";
// poi-SampleShow.pptx has two shapes on its first slide; the change deletes one.
constexpr int32_t ShapesBeforeTheChange = 2;

std::string ReadBytes(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

// The shapes on the first slide of the deck as `File` holds it.
int32_t ShapesOnFirstSlideOf(const fs::path& File) {
    const auto Server = office::server::Application::create();
    return Server->openPresentation(File)
        ->Slides()
        ->Item(automation::OleVariant(int32_t{1}))
        ->Shapes()
        ->Count();
}

// The ways a deck is left behind.
enum class TLeaving { Quit, TitleBarClose, OpenAnother };

std::string NameOf(TLeaving Leaving) {
    switch (Leaving) {
    case TLeaving::Quit:
        return "Quit";
    case TLeaving::TitleBarClose:
        return "TitleBarClose";
    case TLeaving::OpenAnother:
        return "OpenAnother";
    }
    return "?";
}

std::string NameOf(SaveChoice Choice) {
    switch (Choice) {
    case SaveChoice::Save:
        return "Save";
    case SaveChoice::Discard:
        return "Discard";
    case SaveChoice::Cancel:
        return "Cancel";
    }
    return "?";
}

const TLeaving AllLeavings[] = {TLeaving::Quit, TLeaving::TitleBarClose, TLeaving::OpenAnother};

class UnsavedChangesTest : public DeckWindowTest {
protected:
    // Opens a copy of the deck at `File`.
    void OpenCopy(const fs::path& File) {
        Original = ReadBytes(File);
        Copy = File;
        Open(File);
    }
    // Deletes a shape as the user does, in the navigator.
    void Change() {
        Navigator().tvwPre->setCurrentItem(PreRoot()->child(0)->child(1));
        Navigator().actDelShpExecute();
        ASSERT_EQ(FirstSlideShapes(), ShapesBeforeTheChange - 1);
    }
    int32_t FirstSlideShapes() {
        return Deck().Slides()->Item(automation::OleVariant(int32_t{1}))->Shapes()->Count();
    }
    // Leaves the deck that way; true when the program went on: it ended, or took the other deck.
    bool Leave(TLeaving Leaving) {
        switch (Leaving) {
        case TLeaving::Quit:
            frmMain->actQuit->trigger();
            return App->Terminated();
        case TLeaving::TitleBarClose:
            frmMain->close();
            return App->Terminated();
        case TLeaving::OpenAnother:
            Dialogs.answerOpen({corpusFile("pptx/poi-shapes.pptx").string()});
            frmMain->actOpen->trigger();
            return frmMain->Opening();
        }
        return false;
    }
    std::vector<platform::ScriptedDialogs::Question> Asked(Kind Kind) const {
        std::vector<platform::ScriptedDialogs::Question> Found;
        for (const auto& Question : Dialogs.questions())
            if (Question.kind == Kind)
                Found.push_back(Question);
        return Found;
    }
    // The caption as the window system shows it, with Qt's modified marker resolved.
    static QString ShownCaption() { return frmMain->windowHandle()->title(); }
    static QString ProgramTitle() {
        return QString("Dovudor - Version ") + DOVUDOR_PROJECT_VERSION;
    }

    fs::path Copy;
    std::string Original;
};

// Draws the window under a title bar that shows its caption as the window system gets it, since
// an offscreen grab has no frame; saved where DOVUDOR_SCREENSHOT_DIR says, to look at.
void SaveCaptionPicture(const std::string& Name) {
    const char* Dir = std::getenv("DOVUDOR_SCREENSHOT_DIR");
    if (!Dir || !*Dir)
        return;
    const QPixmap Window = frmMain->grab();
    QStyleOptionTitleBar Bar;
    Bar.initFrom(frmMain);
    Bar.text = frmMain->windowHandle()->title();
    Bar.icon = frmMain->windowIcon();
    Bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    Bar.titleBarState = Qt::WindowActive;
    Bar.state |= QStyle::State_Active;
    const int Height = frmMain->style()->pixelMetric(QStyle::PM_TitleBarHeight, &Bar, frmMain);
    Bar.rect = QRect(0, 0, Window.width(), Height);
    QImage Picture(Window.width(), Height + Window.height(), QImage::Format_ARGB32);
    Picture.fill(Qt::white);
    QPainter Painter(&Picture);
    frmMain->style()->drawComplexControl(QStyle::CC_TitleBar, &Bar, &Painter, frmMain);
    Painter.drawPixmap(0, Height, Window);
    Painter.end();
    Picture.save(QString::fromStdString((fs::path(Dir) / (Name + ".png")).string()));
}

TEST_F(UnsavedChangesTest, CaptionNamesTheDeckAndMarksChangesUntilTheyAreSaved) {
    EXPECT_EQ(frmMain->windowTitle(), ProgramTitle()) << "no deck yet";
    OpenCopy(CopyOf(DeckFile));
    EXPECT_EQ(frmMain->windowTitle(), ProgramTitle() + " - " + DeckName.c_str() + "[*]");
    EXPECT_FALSE(frmMain->isWindowModified());
    EXPECT_EQ(ShownCaption(), ProgramTitle() + " - " + DeckName.c_str());
    SaveCaptionPicture("caption-saved");

    // A change the main window's commands know nothing of, as the imports and the hosted views
    // make them, shows as well.
    Deck().Slides()->FindBySlideID(257)->Delete();
    EXPECT_TRUE(frmMain->isWindowModified());
    EXPECT_EQ(ShownCaption(), ProgramTitle() + " - " + DeckName.c_str() + "*");
    SaveCaptionPicture("caption-modified");

    frmMain->actSave->trigger();
    EXPECT_FALSE(frmMain->isWindowModified());
    EXPECT_EQ(ShownCaption(), ProgramTitle() + " - " + DeckName.c_str());
    EXPECT_EQ(frmMain->StatusBar1->currentMessage(), QString::fromStdString("Saved " + DeckName));
    EXPECT_EQ(Dialogs.questions().size(), 1u) << "only the open dialog was shown";

    Change();
    EXPECT_TRUE(frmMain->isWindowModified()) << "the next change after a save shows again";
}

TEST_F(UnsavedChangesTest, AnotherDeckHandedToTheHostTakesTheOldOnesNameOffTheCaption) {
    OpenCopy(CopyOf(DeckFile));
    Change();
    Dialogs.answerSaveChanges(SaveChoice::Discard);
    ASSERT_TRUE(Leave(TLeaving::OpenAnother));
    EXPECT_EQ(frmMain->windowTitle(), ProgramTitle()) << "the old deck is closed";
    EXPECT_FALSE(frmMain->isWindowModified());
    ASSERT_TRUE(QTest::qWaitFor([] { return !frmMain->Opening(); }, LoadTimeout));
    EXPECT_EQ(ShownCaption(), ProgramTitle() + " - poi-shapes.pptx");
    EXPECT_FALSE(frmMain->isWindowModified());
}

// --- An unchanged deck: as before any deck had a modified state -----------------------------

class UnchangedDeckTest : public UnsavedChangesTest,
                          public testing::WithParamInterface<TLeaving> {};

TEST_P(UnchangedDeckTest, IsLeftWithoutAQuestionAboutChanges) {
    OpenCopy(CopyOf(DeckFile));
    if (GetParam() == TLeaving::Quit)
        Dialogs.answerMessageBox(platform::IDYES);
    EXPECT_TRUE(Leave(GetParam()));

    EXPECT_TRUE(Asked(Kind::SaveChanges).empty());
    const auto Boxes = Asked(Kind::MessageBox);
    if (GetParam() == TLeaving::Quit) {
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].text, "are you sure Quit ?");
        EXPECT_EQ(Boxes[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    } else {
        EXPECT_TRUE(Boxes.empty());
    }
    EXPECT_EQ(ReadBytes(Copy), Original);
}

INSTANTIATE_TEST_SUITE_P(Leavings, UnchangedDeckTest, testing::ValuesIn(AllLeavings),
                         [](const auto& Info) { return NameOf(Info.param); });

// --- A changed deck: one question, and its answer is followed --------------------------------

class ChangedDeckTest : public UnsavedChangesTest,
                        public testing::WithParamInterface<std::tuple<TLeaving, SaveChoice>> {};

TEST_P(ChangedDeckTest, AsksOnceAndFollowsTheAnswer) {
    const auto [Leaving, Answer] = GetParam();
    OpenCopy(CopyOf(DeckFile));
    Change();
    Dialogs.answerSaveChanges(Answer);
    const bool WentOn = Leave(Leaving);

    const auto Questions = Asked(Kind::SaveChanges);
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_EQ(Questions[0].text, "Save changes to " + DeckName + "?");
    EXPECT_TRUE(Asked(Kind::MessageBox).empty()) << "no \"are you sure Quit ?\" on top";
    EXPECT_EQ(WentOn, Answer != SaveChoice::Cancel);
    if (Answer == SaveChoice::Save)
        EXPECT_EQ(ShapesOnFirstSlideOf(Copy), ShapesBeforeTheChange - 1);
    else
        EXPECT_EQ(ReadBytes(Copy), Original);
    if (Answer == SaveChoice::Cancel) {
        EXPECT_TRUE(frmMain->isVisible());
        EXPECT_TRUE(frmMain->isWindowModified());
        EXPECT_EQ(FirstSlideShapes(), ShapesBeforeTheChange - 1) << "the change is still there";
    }
}

INSTANTIATE_TEST_SUITE_P(LeavingsAndAnswers, ChangedDeckTest,
                         testing::Combine(testing::ValuesIn(AllLeavings),
                                          testing::Values(SaveChoice::Save, SaveChoice::Discard,
                                                          SaveChoice::Cancel)),
                         [](const auto& Info) {
                             return NameOf(std::get<0>(Info.param)) + "_" +
                                    NameOf(std::get<1>(Info.param));
                         });

// --- A save that fails: the program stays, with the changes ----------------------------------

class FailedSaveTest : public UnsavedChangesTest, public testing::WithParamInterface<TLeaving> {};

TEST_P(FailedSaveTest, SaysWhyAndKeepsTheProgramAndTheChanges) {
    // A name that leaves no room for the temporary file beside it: writing fails even for a
    // user whom no permission stops.
    const fs::path Normal = CopyOf(DeckFile);
    const fs::path Unwritable = Normal.parent_path() / (std::string(245, 'd') + ".pptx");
    fs::rename(Normal, Unwritable);
    OpenCopy(Unwritable);
    Change();
    Dialogs.answerSaveChanges(SaveChoice::Save);

    EXPECT_FALSE(Leave(GetParam()));
    const auto Boxes = Asked(Kind::MessageBox);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].caption, "Error");
    EXPECT_TRUE(Boxes[0].text.starts_with("Presentation.Save: ")) << Boxes[0].text;
    EXPECT_FALSE(App->Terminated());
    EXPECT_TRUE(frmMain->isVisible());
    EXPECT_FALSE(frmMain->Opening());
    EXPECT_TRUE(frmMain->isWindowModified());
    EXPECT_EQ(FirstSlideShapes(), ShapesBeforeTheChange - 1);
    EXPECT_EQ(ReadBytes(Copy), Original);
}

INSTANTIATE_TEST_SUITE_P(Leavings, FailedSaveTest, testing::ValuesIn(AllLeavings),
                         [](const auto& Info) { return NameOf(Info.param); });

} // namespace
