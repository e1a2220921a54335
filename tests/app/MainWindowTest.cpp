// The main window before any document: its commands, menus and tool bar, its caption, the
// commands that need a presentation, Quit, Help and the navigator panel.

#include "ApplicationFixture.h"

#include "navigator/w_framPresentationView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace {

// Each test starts with StartApplication from SetUp, so the main window and the globals it uses
// exist before the body runs, and no presentation has been opened yet.
class MainWindowTest : public ApplicationTest {
protected:
    void SetUp() override { StartApplication(); }

    // Turns a menu's or tool bar's actions into their texts, writing "|" for each separator. For
    // example, Open, Save, a separator and Quit become "Open", "Save", "|", "Quit", which read
    // "Open, Save, |, Quit" once joined with ", ".
    static QStringList Texts(const QList<QAction*>& Actions) {
        QStringList Result;
        for (const QAction* Action : Actions)
            Result << (Action->isSeparator() ? "|" : Action->text());
        return Result;
    }
};

// Each row of the table states what one action must carry. The caption is read from iconText, the
// hint from statusTip, and the category from the dynamic property "category".
TEST_F(MainWindowTest, ActionsCarryTheirCategoryCaptionHintAndIcon) {
    struct Expected {
        QAction* Action;
        const char* Category;
        const char* Caption;
        const char* Hint;
        bool HasIcon;
        bool Enabled;
    };
    const Expected Table[] = {
        {frmMain->actOpen, "File", "Open Powerpoint File...", "Open power point file", true, true},
        {frmMain->actSave, "File", "Save", "Save Ppt Doc", true, true},
        {frmMain->actQuit, "File", "Quit ", "Quit application", true, true},
        {frmMain->actViewNav, "View", "Powerpoint Navigator ", "", false, true},
        {frmMain->actDelSlide, "Edit", "Delete Select slide", "", false, true},
        {frmMain->actViewApp, "Edit", "ViewApp", "", false, false},
        {frmMain->actDelShp, "Edit", "Delete Shape", "", false, true},
        {frmMain->actGenTpl, "Template", "Analysis Presentation", "Analysis Ppt document", true,
         true},
        {frmMain->actSFormatPainter, "Edit", "Super Format Painter", "Super Format Painter", true,
         true},
        {frmMain->actBatchImportPic, "Import", "Batch Import Picture...", "", true, true},
        {frmMain->actImportExcel, "Import", "Import Excel Data", "", true, false},
        {frmMain->actAbout, "Help", "About", " About Dovudor", true, true},
        {frmMain->actHelp, "Help", "Help", " Help", true, true},
        {frmMain->actOpenTpl, "Template", "Open Template...", "", false, true},
        {frmMain->actViewStatus, "Animation", "Action3", "", false, true},
    };
    // SCOPED_TRACE puts the action's object name on any failure, so a failed row can be told apart
    // from the other fourteen.
    for (const Expected& E : Table) {
        SCOPED_TRACE(E.Action->objectName().toStdString());
        EXPECT_EQ(E.Action->property("category").toString(), E.Category);
        EXPECT_EQ(E.Action->iconText(), E.Caption);
        EXPECT_EQ(E.Action->statusTip(), E.Hint);
        // The negated isNull gives true exactly when an icon is set, which matches the HasIcon
        // column. Every row also expects no shortcut.
        EXPECT_EQ(!E.Action->icon().isNull(), E.HasIcon);
        EXPECT_EQ(E.Action->isEnabled(), E.Enabled);
        EXPECT_TRUE(E.Action->shortcut().isEmpty());
    }
}

// Each menu bar entry becomes "Title: item, item, ...", built from the raw texts. The & mnemonic
// markers and the trailing spaces are therefore checked as well. Actions whose category is
// Template or Animation appear in no menu.
TEST_F(MainWindowTest, MenuBarAndToolBarHoldTheCommandsInOrder) {
    QStringList Menus;
    for (QAction* Menu : frmMain->menuBar()->actions())
        Menus << Menu->text() + ": " + Texts(Menu->menu()->actions()).join(", ");
    EXPECT_EQ(Menus, QStringList({
                         "&File: &Open Powerpoint File..., Open &Template..., &Save, |, &Quit ",
                         "&View: &Powerpoint Navigator ",
                         "&Edit: &Delete Select slide, &ViewApp, D&elete Shape",
                         "&Import: &Batch Import Picture..., &Import Excel Data",
                         "&Help: &Help, &About",
                     }));

    const QList<QAction*> Tools = frmMain->ActionToolBar1->actions();
    // Asserting eight slots keeps the index into the eight-entry Expected list in range.
    ASSERT_EQ(Tools.size(), 8);
    // A nullptr slot means that position must hold a separator, not an action.
    const QList<QAction*> Expected = {
        frmMain->actOpen,           frmMain->actSave, nullptr,           frmMain->actGenTpl,
        frmMain->actSFormatPainter, nullptr,          frmMain->actAbout, frmMain->actHelp};
    // The << i names the slot that failed.
    for (int i = 0; i < Tools.size(); ++i)
        EXPECT_TRUE(Expected[i] ? Tools[i] == Expected[i] : Tools[i]->isSeparator()) << i;
    EXPECT_EQ(frmMain->ActionToolBar1->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// Before show the caption is the bare program name, and show adds the version to it. Adding a
// group to the model must then appear under the group tree's first top-level item, which shows the
// navigator follows the model.
TEST_F(MainWindowTest, ShowingPutsTheVersionIntoTheCaptionAndHooksTheNavigator) {
    EXPECT_EQ(frmMain->windowTitle(), "Dovudor");
    frmMain->show();
    EXPECT_TRUE(frmMain->windowTitle().contains(DOVUDOR_PROJECT_VERSION))
        << frmMain->windowTitle().toStdString();

    DM->PptApp->Dovudor->AddGroup(u"Titles");
    QTreeWidgetItem* GroupRoot = frmMain->framPreView1->tvwGroup->topLevelItem(0);
    ASSERT_EQ(GroupRoot->childCount(), 1);
    EXPECT_EQ(GroupRoot->child(0)->text(0), "Titles");
}

// Message boxes pile up across the loop, so each command is measured against the count taken
// before it. Each trigger must add exactly one "Tips" box, and the progress window must stay
// hidden.
TEST_F(MainWindowTest, CommandsThatNeedAPresentationSaySoBeforeOneIsOpen) {
    for (QAction* Action : {frmMain->actSave, frmMain->actGenTpl, frmMain->actSFormatPainter,
                            frmMain->actDelSlide, frmMain->actDelShp, frmMain->actViewStatus}) {
        SCOPED_TRACE(Action->objectName().toStdString());
        const std::size_t Before = MessageBoxes().size();
        Action->trigger();
        const auto Boxes = MessageBoxes();
        ASSERT_EQ(Boxes.size(), Before + 1);
        EXPECT_EQ(Boxes.back().text, "Please open a presentation first.");
        EXPECT_EQ(Boxes.back().caption, "Tips");
        EXPECT_FALSE(frmProgress->isVisible());
    }
}

// The answer is queued before the trigger so the confirmation box takes it. IDNO must leave the
// application running and the window visible, and IDYES must end the application and hide the
// window. The flags value is compared as a raw number.
TEST_F(MainWindowTest, QuitAsksAndOnlyYesEndsTheApplication) {
    frmMain->show();
    Dialogs.answerMessageBox(platform::IDNO);
    frmMain->actQuit->trigger();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "are you sure Quit ?");
    EXPECT_EQ(MessageBoxes()[0].caption, "Tips");
    EXPECT_EQ(MessageBoxes()[0].flags, 36u);
    EXPECT_FALSE(App->Terminated());
    EXPECT_TRUE(frmMain->isVisible());

    Dialogs.answerMessageBox(platform::IDYES);
    frmMain->actQuit->trigger();
    EXPECT_TRUE(App->Terminated());
    EXPECT_FALSE(frmMain->isVisible());
}

// Closing goes another way from Quit: the application ends and no box is recorded.
TEST_F(MainWindowTest, ClosingTheWindowEndsWithoutAsking) {
    frmMain->show();
    frmMain->close();
    EXPECT_TRUE(App->Terminated());
    EXPECT_TRUE(MessageBoxes().empty());
}

// The zero-time timer only fires once Run's event loop is turning, so Terminate makes Run return 0
// instead of blocking the test.
TEST_F(MainWindowTest, RunReturnsWhenTheApplicationIsTerminated) {
    QTimer::singleShot(0, [this] { App->Terminate(); });
    EXPECT_EQ(App->Run(), 0);
}

// Shell records what would be opened. Only the end of the path is compared, and no message box may
// appear.
TEST_F(MainWindowTest, HelpOpensTheProgramsOwnHelpPage) {
    frmMain->actHelp->trigger();
    ASSERT_EQ(Shell.opened.size(), 1u);
    EXPECT_TRUE(Shell.opened[0].ends_with("english/help/Dovudor.html")) << Shell.opened[0];
    EXPECT_TRUE(MessageBoxes().empty());
}

// With Shell.result false the open reports failure, which must produce exactly one box captioned
// "Error".
TEST_F(MainWindowTest, HelpThatCannotBeShownIsReported) {
    Shell.result = false;
    frmMain->actHelp->trigger();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].caption, "Error");
}

// The panel must start visible; otherwise the two toggles would check the states in reverse.
TEST_F(MainWindowTest, NavigatorPanelCanBeHiddenAndShown) {
    frmMain->show();
    ASSERT_TRUE(frmMain->Panel1->isVisible());
    frmMain->actViewNav->trigger();
    EXPECT_FALSE(frmMain->Panel1->isVisible());
    EXPECT_FALSE(frmMain->actViewNav->isChecked());
    frmMain->actViewNav->trigger();
    EXPECT_TRUE(frmMain->Panel1->isVisible());
}

} // namespace
