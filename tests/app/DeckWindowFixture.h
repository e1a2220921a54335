#pragma once

// The whole program with its main window shown, opening real decks of the corpus as the user
// does; skipped when the corpus is not on this machine.

#include "ApplicationFixture.h"

#include "navigator/w_framPresentationView.h"
#include "office/view/DocumentHost.h"
#include "support/Corpus.h"

#include <QTreeWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>
#include <string>

class DeckWindowTest : public ApplicationTest {
protected:
    static constexpr int LoadTimeout = 30000;

    void SetUp() override {
        REQUIRE_CORPUS();
        StartApplication();
        frmMain->show();
    }

    // Opens `File` as the user does: the open dialog, then the document host loads it.
    void Open(const std::filesystem::path& File) {
        Dialogs.answerOpen({File.string()});
        frmMain->actOpen->trigger();
        ASSERT_TRUE(frmMain->Opening());
        ASSERT_TRUE(QTest::qWaitFor([] { return !frmMain->Opening(); }, LoadTimeout));
    }

    // Hands `File` to the host and waits until the host has reported it loaded.
    void OpenAndWaitForTheHost(const std::filesystem::path& File) {
        bool Completed = false;
        auto Previous = frmMain->Web->DocumentComplete;
        frmMain->Web->DocumentComplete = [&](const automation::DispatchRef&,
                                             const std::u16string&) { Completed = true; };
        frmMain->OpenPresentationFile(File.string());
        EXPECT_TRUE(QTest::qWaitFor([&] { return Completed; }, LoadTimeout));
        frmMain->Web->DocumentComplete = Previous;
    }

    TTPresentation& Model() { return *DM->PptApp->Dovudor->Presentation; }
    TframPreView& Navigator() { return *frmMain->framPreView1; }
    QTreeWidgetItem* PreRoot() { return Navigator().tvwPre->topLevelItem(0); }
    PowerPoint::Presentation& Deck() { return *DM->PptApp->PptPresentation; }

    // Where the user clicks a node: on its text, which may be wider than the tree.
    static QPoint NodePoint(QTreeWidget* Tree, QTreeWidgetItem* Node) {
        Tree->scrollToItem(Node);
        const QRect Row = Tree->visualItemRect(Node);
        return {std::min(Row.center().x(), Row.left() + 8), Row.center().y()};
    }
    static void Click(QTreeWidget* Tree, QTreeWidgetItem* Node) {
        QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, NodePoint(Tree, Node));
    }
    static void DoubleClick(QTreeWidget* Tree, QTreeWidgetItem* Node) {
        Click(Tree, Node);
        QTest::mouseDClick(Tree->viewport(), Qt::LeftButton, {}, NodePoint(Tree, Node));
    }
    // A copy of a corpus deck that the test may change, in `SubFolder` of the test's folder.
    std::filesystem::path CopyOf(const std::string& Relative, const std::string& SubFolder = {}) {
        const std::filesystem::path Into =
            std::filesystem::path(Folder.path().toStdString()) / SubFolder;
        std::filesystem::create_directories(Into);
        const std::filesystem::path Copy = Into / std::filesystem::path(Relative).filename();
        std::filesystem::copy_file(testsupport::corpusFile(Relative), Copy);
        return Copy;
    }
};
