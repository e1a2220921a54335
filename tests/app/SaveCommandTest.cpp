// Save on the recording fake: under the presentation's own name when it can be written there,
// otherwise through the save dialog as a .pptx package.

#include "ApplicationFixture.h"

#include "fakes/FakePowerPoint.h"

#include <QStatusBar>

#include <cstdlib>

namespace {

// Hides LibreOffice from the program for as long as it lives, as on a machine without it.
class NoConverter {
public:
    // The value is copied into a std::string because a later setenv may invalidate the pointer
    // getenv returned; an unset PATH is kept as an empty string.
    NoConverter() : FPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        // Any existing value is overwritten, and a PATH naming one missing folder leaves a search
        // by PATH no program to find.
        setenv("PATH", "/nonexistent", 1);
    }
    ~NoConverter() { setenv("PATH", FPath.c_str(), 1); }

private:
    std::string FPath;
};

class SaveCommandTest : public ApplicationTest {
protected:
    void SetUp() override { StartApplication(); }
    // An empty Folder gives the fake presentation no path, as for one never saved. The log is
    // cleared after connecting so that Saves() sees only the calls the command itself makes.
    void Connect(std::u16string Name, std::u16string Folder) {
        fakes::FakePresentation& Deck = ppt.addPresentation(std::move(Name));
        Deck.folder = std::move(Folder);
        DM->PptApp->ConnectPresentation(ppt.automationObject(Deck));
        ppt.log().clear();
    }
    // "Presentation.Save" must match exactly, since a read of "Presentation.Saved" also starts
    // with that text and would otherwise count as a save.
    std::vector<std::string> Saves() {
        std::vector<std::string> Calls;
        for (const std::string& Call : ppt.log().calls())
            if (Call == "Presentation.Save" || Call.starts_with("Presentation.SaveAs("))
                Calls.push_back(Call);
        return Calls;
    }

    fakes::FakePowerPoint ppt;
};

TEST_F(SaveCommandTest, PackageIsSavedUnderItsOwnNameWithoutAsking) {
    NoConverter Hidden;
    Connect(u"Deck.pptx", u"/decks");
    frmMain->actSave->trigger();
    EXPECT_EQ(Saves(), (std::vector<std::string>{"Presentation.Save"}));
    EXPECT_TRUE(Dialogs.questions().empty());
    EXPECT_EQ(frmMain->StatusBar1->currentMessage(), "Saved Deck.pptx");
}

TEST_F(SaveCommandTest, LegacyFileWithoutTheConverterAsksForAPackage) {
    NoConverter Hidden;
    Connect(u"Deck.PPT", u"/decks");
    // The answer is queued before the trigger, because the save dialog is asked while the action
    // runs.
    Dialogs.answerSave("/decks/Deck.pptx");
    frmMain->actSave->trigger();

    ASSERT_EQ(Dialogs.questions().size(), 1u);
    const platform::FileDialogRequest& Asked = Dialogs.questions()[0].file;
    EXPECT_EQ(Asked.filter, "Powerpoint 1997-2003|*.ppt|All Powerpoint Format|*.ppt;*.pptx");
    // The index counts from 1, so 2 selects the second entry of the filter, the one that admits
    // .pptx.
    EXPECT_EQ(Asked.filterIndex, 2);
    EXPECT_EQ(Asked.fileName, "/decks/Deck.pptx");
    EXPECT_TRUE(Asked.options & platform::OverwritePrompt);
    EXPECT_EQ(Saves(), (std::vector<std::string>{"Presentation.SaveAs(\"/decks/Deck.pptx\")"}));
    EXPECT_EQ(frmMain->StatusBar1->currentMessage(), "Saved Deck.pptx") << "under its new name";
    // The "[*]" is Qt's placeholder for the modified marker, kept in the stored title.
    EXPECT_TRUE(frmMain->windowTitle().endsWith(" - Deck.pptx[*]"));
}

TEST_F(SaveCommandTest, CancellingTheSaveDialogSavesNothing) {
    Connect(u"Presentation1", u"");
    // No answer is queued here, so the dialog returns without a file, as a user who cancels it.
    frmMain->actSave->trigger();
    ASSERT_EQ(Dialogs.questions().size(), 1u) << "a presentation never saved has no name to use";
    EXPECT_EQ(Dialogs.questions()[0].file.fileName, "Presentation1.pptx");
    EXPECT_TRUE(Saves().empty());
    EXPECT_TRUE(frmMain->StatusBar1->currentMessage().isEmpty());
}

TEST_F(SaveCommandTest, FailedSaveIsReported) {
    Connect(u"Deck.pptx", u"/decks");
    // Occurrence 0 is the default, so every later Save raises an exception carrying this text.
    ppt.failOn("Presentation.Save", "The disk is full");
    frmMain->actSave->trigger();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "The disk is full");
    EXPECT_EQ(MessageBoxes()[0].caption, "Error");
}

} // namespace
