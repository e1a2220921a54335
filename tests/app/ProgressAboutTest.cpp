// The progress window and the about box.

#include "ApplicationFixture.h"

#include "app/w_About.h"
#include "app/w_Settings.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Each test starts the application from SetUp.
class ProgressAboutTest : public ApplicationTest {
protected:
    void SetUp() override { StartApplication(); }
};

// The timer queued before the call can only fire if UpdateProgress handles pending events, so
// Handled becomes true only that way.
TEST_F(ProgressAboutTest, UpdateProgressSetsEverythingThenHandlesMessages) {
    bool Handled = false;
    QTimer::singleShot(0, [&] { Handled = true; });

    UpdateProgress(*frmProgress, "Import Picture", 5, 0, 4, "Importing Picture");

    EXPECT_EQ(frmProgress->windowTitle(), "Import Picture");
    EXPECT_EQ(frmProgress->progBar->maximum(), 5);
    EXPECT_EQ(frmProgress->progBar->minimum(), 0);
    EXPECT_EQ(frmProgress->progBar->value(), 4);
    EXPECT_EQ(frmProgress->labDesc->text(), "Importing Picture");
    EXPECT_TRUE(Handled) << "pending messages are handled before it returns";
}

// Waiting until the main window is exposed settles its geometry before the centring is measured.
// Up to 4 pixels of Manhattan distance is allowed.
TEST_F(ProgressAboutTest, ProgressShowsCentredOverTheMainWindowAndOnTop) {
    frmMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMain));
    frmProgress->Show();

    EXPECT_TRUE(frmProgress->isVisible());
    EXPECT_FALSE(frmProgress->isModal());
    EXPECT_TRUE(frmProgress->windowFlags() & Qt::WindowStaysOnTopHint);
    const QPoint Offset = frmProgress->frameGeometry().center() - frmMain->frameGeometry().center();
    EXPECT_LE(Offset.manhattanLength(), 4) << "centred over the main window";
    EXPECT_EQ(frmProgress->size(), QSize(404, 92));
}

// FVersion is set before show and shown as given. The two clicks record the mailto target and then
// the web site, in call order.
TEST_F(ProgressAboutTest, AboutShowsTheVersionAsGivenAndReachesTheMakers) {
    TfrmAbout About;
    About.FVersion = "unknown";
    About.show();

    EXPECT_EQ(About.windowTitle(), "About Dovudor");
    EXPECT_EQ(About.Version->text(), "Version unknown");
    EXPECT_EQ(About.ProductName->text(), "Dovudor");
    EXPECT_FALSE(About.ProgramIcon->pixmap().isNull());

    About.Label1Click();
    About.labWebSiteClick();
    EXPECT_EQ(Shell.opened,
              (std::vector<std::string>{std::string("mailto:") + settings::SupportMail,
                                        settings::WebSite}));
}

TEST_F(ProgressAboutTest, AboutCommandShowsTheModuleVersionModally) {
    QString Shown;
    bool WasModal = false;
    // The box is modal, so the timer runs inside its loop. Clicking OK closes it so that trigger
    // returns, and no modal widget remains.
    QTimer::singleShot(0, [&] {
        auto* Box = dynamic_cast<TfrmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr);
        WasModal = Box->isModal();
        Shown = Box->Version->text();
        Box->OKButton->click();
    });
    frmMain->actAbout->trigger();
    EXPECT_TRUE(WasModal);
    EXPECT_EQ(Shown.toStdString(), "Version " + DM->Version());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
