/*
 * Tests the dialog layer in two halves. ScriptedDialogs is installed with a ScopedDialogs guard,
 * so calls through dialogs() take answers queued per kind of question and record every question
 * asked, in call order, for later checks. QtDialogs is driven through real Qt dialogs: onNextModal
 * registers a handler that inspects and closes the next modal box of a given type, and the call
 * under test then returns what that handler chose. The helpers qtNameFilters and defaultSuffix
 * turn the filter and extension strings of a FileDialogRequest into the forms Qt takes.
 */
#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"

#include "ModalDialog.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform;
using platformtest::onNextModal;
using Kind = ScriptedDialogs::Kind;
using ::testing::ElementsAre;

// Answers are queued per kind rather than in one line: the save answer is queued first yet taken
// by the last call, and the two message box answers go to the two message boxes in the order
// queued.
TEST(ScriptedDialogs, AnswersEachKindFromItsQueueAndRecordsTheQuestions) {
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    script.answerSave("/tmp/out.ppt");
    script.answerMessageBox(IDNO);
    script.answerOpen({"/a/1.jpg", "/a/2.jpg"});
    script.answerMessageBox(IDYES);
    script.answerInput("Titles");
    script.answerOpen({"/a/deck.ppt"});

    EXPECT_EQ(
        dialogs().MessageBox(nullptr, "are you sure Quit ?", "Tips", MB_YESNO | MB_ICONQUESTION),
        IDNO);
    EXPECT_EQ(dialogs().MessageBox(nullptr, "again", "Tips", MB_YESNO), IDYES);
    std::string name = "old";
    EXPECT_TRUE(dialogs().InputQuery("GroupName", "Pleaase input Group Name:", name));
    EXPECT_EQ(name, "Titles");
    FileDialogRequest pictures;
    pictures.filter = "Bitmaps (*.bmp)|*.bmp";
    pictures.options = AllowMultiSelect | FileMustExist;
    EXPECT_THAT(dialogs().OpenFiles(pictures), ElementsAre("/a/1.jpg", "/a/2.jpg"));
    FileDialogRequest open;
    open.filter = "Powerpoint File|*.ppt";
    open.defaultExt = "*.ppt";
    EXPECT_EQ(dialogs().OpenFile(open), "/a/deck.ppt");
    EXPECT_EQ(dialogs().SaveFile({}), "/tmp/out.ppt");

    // questions() keeps each call in the order made, with the values the caller passed rather than
    // the answers given.
    const auto& asked = script.questions();
    ASSERT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked[0].kind, Kind::MessageBox);
    EXPECT_EQ(asked[0].text, "are you sure Quit ?");
    EXPECT_EQ(asked[0].caption, "Tips");
    EXPECT_EQ(asked[0].flags, 36u);
    EXPECT_EQ(asked[2].kind, Kind::InputQuery);
    EXPECT_EQ(asked[2].caption, "GroupName");
    EXPECT_EQ(asked[2].text, "Pleaase input Group Name:");
    // value holds the text the input started with, before the queued answer replaced it.
    EXPECT_EQ(asked[2].value, "old") << "the starting text";
    EXPECT_EQ(asked[3].file.options, AllowMultiSelect | FileMustExist);
    // The single-file OpenFile call is recorded with the OpenFiles kind and took its answer from
    // the same queue answerOpen fills for OpenFiles.
    EXPECT_EQ(asked[4].kind, Kind::OpenFiles);
    EXPECT_EQ(asked[4].file.filter, "Powerpoint File|*.ppt");
    EXPECT_EQ(asked[4].file.defaultExt, "*.ppt");
    EXPECT_EQ(asked[5].kind, Kind::SaveFile);
    // Both are zero: each question found an answer waiting, and each queued answer was used.
    EXPECT_EQ(script.unansweredCount(), 0);
    EXPECT_EQ(script.pendingAnswers(), 0u);
}

TEST(ScriptedDialogs, UnansweredQuestionsAreCancelledAndCounted) {
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    // A queued nullopt answers the first input query with a cancel, and that question still counts
    // as answered.
    script.answerInput(std::nullopt);

    std::string name = "kept";
    EXPECT_FALSE(dialogs().InputQuery("GroupName", "Name:", name)) << "queued cancel";
    // With nothing queued each kind falls back to its cancel result: false for input, IDCANCEL for
    // a message box, nullopt for the file dialogs, and the caller's text is left as it was.
    EXPECT_FALSE(dialogs().InputQuery("GroupName", "Name:", name)) << "nothing queued";
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(dialogs().MessageBox(nullptr, "?", "Question", MB_YESNO), IDCANCEL);
    EXPECT_EQ(dialogs().OpenFile({}), std::nullopt);
    EXPECT_EQ(dialogs().SaveFile({}), std::nullopt);
    // Four are unanswered: the second input query, the message box and the two file dialogs; the
    // first input query took the queued cancel.
    EXPECT_EQ(script.unansweredCount(), 4);
    EXPECT_FALSE(script.questions()[1].answered);
    EXPECT_TRUE(script.questions()[0].answered);
}

TEST(ScriptedDialogs, AnswersTheSaveQuestionFromItsOwnQueue) {
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    script.answerMessageBox(IDYES);
    // The save-changes question has its own queue, so the IDYES queued for message boxes is not
    // used by AskSaveChanges.
    script.answerSaveChanges(SaveChoice::Discard);

    EXPECT_EQ(dialogs().AskSaveChanges(nullptr, "Save changes to Deck.pptx?", "Dovudor"),
              SaveChoice::Discard);
    // Cancel is the result when nothing is queued for this kind.
    EXPECT_EQ(dialogs().AskSaveChanges(nullptr, "again?", "Dovudor"), SaveChoice::Cancel)
        << "nothing queued";
    ASSERT_EQ(script.questions().size(), 2u);
    EXPECT_EQ(script.questions()[0].kind, Kind::SaveChanges);
    EXPECT_EQ(script.questions()[0].text, "Save changes to Deck.pptx?");
    EXPECT_EQ(script.questions()[0].caption, "Dovudor");
    EXPECT_EQ(script.unansweredCount(), 1);
    EXPECT_EQ(script.pendingAnswers(), 1u) << "the message box's answer is not taken";
}

// A guard puts back whatever was installed when it was made, so nested guards unwind in order, and
// even a setDialogs call made inside the outer guard is undone when that guard ends.
TEST(ScriptedDialogs, GuardsNestAndPutBackTheRealDialogs) {
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
    ScriptedDialogs outer, inner;
    {
        ScopedDialogs first(outer);
        {
            ScopedDialogs second(inner);
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &outer);
        setDialogs(&inner);
        EXPECT_EQ(&dialogs(), &inner);
    }
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
}

// showError sends the exception's what() text through dialogs().MessageBox with the caption
// "Error", an OK button and the error icon.
TEST(ScriptedDialogs, DefaultErrorDisplayIsAnErrorBoxWithTheErrorsText) {
    ScriptedDialogs script;
    ScopedDialogs installed(script);
    showError(std::runtime_error("List index out of bounds (3)"));
    ASSERT_EQ(script.questions().size(), 1u);
    EXPECT_EQ(script.questions()[0].text, "List index out of bounds (3)");
    EXPECT_EQ(script.questions()[0].caption, "Error");
    EXPECT_EQ(script.questions()[0].flags, MB_OK | MB_ICONERROR);
}

TEST(QtDialogs, FiltersBecomeQtNameFilters) {
    // Filters come as description|patterns pairs; the patterns are split at ';' and joined by
    // spaces in parentheses, an empty pattern left by a trailing ';' is dropped, a description
    // with no patterns after it is dropped, and an empty string gives no filters.
    EXPECT_THAT(
        qtNameFilters("Powerpoint 1997-2003|*.ppt|All Powerpoint Format|*.ppt;*.pptx"),
        ElementsAre("Powerpoint 1997-2003 (*.ppt)", "All Powerpoint Format (*.ppt *.pptx)"));
    EXPECT_THAT(qtNameFilters("All (*.jpg;*.bmp)|*.jpg;*.bmp;|Metafiles (*.wmf)|*.wmf"),
                ElementsAre("All (*.jpg;*.bmp) (*.jpg *.bmp)", "Metafiles (*.wmf) (*.wmf)"));
    EXPECT_THAT(qtNameFilters("Template File|*.xml|Dangling"),
                ElementsAre("Template File (*.xml)"));
    EXPECT_TRUE(qtNameFilters("").isEmpty());

    // defaultSuffix drops a leading "*." or "." and keeps a bare extension or an empty string as
    // given.
    const std::pair<const char*, const char*> suffixes[] = {
        {"*.ppt", "ppt"}, {".xml", "xml"}, {"jpg", "jpg"}, {"", ""}};
    for (const auto& [given, suffix] : suffixes)
        EXPECT_EQ(defaultSuffix(given), suffix) << given;
}

TEST(QtDialogs, MessageBoxShowsTheTextAndReturnsTheButtonPressed) {
    struct Case {
        unsigned flags;
        QMessageBox::StandardButton press; // NoButton: close the box instead
        int expected;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
    };
    // Each case pairs flags with the icon and default button Qt should show; without a DEFBUTTON
    // flag the first button is the default, and closing the OK/Cancel box instead of pressing a
    // button yields IDCANCEL.
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, IDYES, QMessageBox::Question,
         QMessageBox::Yes},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::No, IDNO, QMessageBox::Question,
         QMessageBox::No},
        {MB_OK | MB_ICONERROR, QMessageBox::Ok, IDOK, QMessageBox::Critical, QMessageBox::Ok},
        {MB_OKCANCEL | MB_ICONWARNING, QMessageBox::NoButton, IDCANCEL, QMessageBox::Warning,
         QMessageBox::Ok},
        {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, QMessageBox::Cancel, IDCANCEL,
         QMessageBox::Information, QMessageBox::Cancel},
        {MB_ABORTRETRYIGNORE, QMessageBox::Retry, IDRETRY, QMessageBox::NoIcon, QMessageBox::Abort},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, QMessageBox::Retry, IDRETRY, QMessageBox::NoIcon,
         QMessageBox::Cancel},
    };
    QtDialogs qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The handler runs while the box is modal; it checks the box, then ends it by pressing
        // c.press or by rejecting, and MessageBox returns the matching ID.
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "Tips");
            // The markup is passed as the text and must show literally, which is why the format is
            // checked to be plain text.
            EXPECT_EQ(box->text(), "<b>are</b> you sure Quit ?");
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
            if (c.press == QMessageBox::NoButton)
                box->reject();
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(qt.MessageBox(nullptr, "<b>are</b> you sure Quit ?", "Tips", c.flags),
                  c.expected);
    }
}

TEST(QtDialogs, SaveQuestionOffersSaveDiscardAndCancel) {
    // Closing the box without a button counts as Cancel, the same as pressing Cancel.
    const std::pair<QMessageBox::StandardButton, SaveChoice> cases[] = {
        {QMessageBox::Save, SaveChoice::Save},
        {QMessageBox::Discard, SaveChoice::Discard},
        {QMessageBox::Cancel, SaveChoice::Cancel},
        {QMessageBox::NoButton, SaveChoice::Cancel}, // the box closed
    };
    QtDialogs qt;
    for (const auto& [press, expected] : cases) {
        SCOPED_TRACE(press);
        onNextModal<QMessageBox>([press = press](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "Dovudor");
            EXPECT_EQ(box->text(), "Save changes to <b>Deck</b>.pptx?");
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->standardButtons(),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            EXPECT_EQ(box->standardButton(box->defaultButton()), QMessageBox::Save);
            if (press == QMessageBox::NoButton)
                box->reject();
            else
                box->button(press)->click();
        });
        EXPECT_EQ(qt.AskSaveChanges(nullptr, "Save changes to <b>Deck</b>.pptx?", "Dovudor"),
                  expected);
    }
}

TEST(QtDialogs, InputQueryReturnsTheTextOnOkOnly) {
    QtDialogs qt;
    std::string value = "start";
    // The dialog opens with the caller's current value as its text; accepting copies the edited
    // text back into value.
    onNextModal<QInputDialog>([](QInputDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "GroupName");
        EXPECT_EQ(dialog->labelText(), "Pleaase input Group Name:");
        EXPECT_EQ(dialog->textValue(), "start");
        dialog->setTextValue("Titles");
        dialog->accept();
    });
    EXPECT_TRUE(qt.InputQuery("GroupName", "Pleaase input Group Name:", value));
    EXPECT_EQ(value, "Titles");

    // Rejecting keeps the earlier accepted "Titles" in value, even though the dialog's text was
    // changed first.
    onNextModal<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue("ignored");
        dialog->reject();
    });
    EXPECT_FALSE(qt.InputQuery("GroupName", "Name:", value));
    EXPECT_EQ(value, "Titles");
}

TEST(QtDialogs, FileDialogsTakeTheRequestAndReturnTheChoice) {
    platformtest::ScratchFolder folder;
    const std::string existing = (folder.path() / "deck.ppt").string();
    platformtest::writeFile(existing, "x");

    FileDialogRequest request;
    request.filter = "Powerpoint 1997-2003|*.ppt|All Powerpoint Format|*.ppt;*.pptx";
    // filterIndex counts from 1, so 2 selects the second pair, shown as "All Powerpoint Format
    // (*.ppt *.pptx)".
    request.filterIndex = 2;
    request.defaultExt = "*.ppt";
    request.initialDir = folder.path().string();
    request.options = FileMustExist | PathMustExist | HideReadOnly;
    QtDialogs qt;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // FileMustExist makes the dialog accept only an existing file, which is why a file was
        // written into the scratch folder first.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->nameFilters().size(), 2);
        EXPECT_EQ(dialog->selectedNameFilter(), "All Powerpoint Format (*.ppt *.pptx)");
        dialog->selectFile(QString::fromStdString(existing));
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_THAT(qt.OpenFiles(request), ElementsAre(existing));

    onNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    // A rejected open dialog returns an empty list.
    EXPECT_TRUE(qt.OpenFiles(request).empty());

    // A name typed without an extension gets the default one, whatever form it was given in.
    request.options = OverwritePrompt | PathMustExist;
    request.title = "Save As";
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Save As");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // OverwritePrompt leaves DontConfirmOverwrite off, so Qt asks before replacing a file.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        dialog->selectFile(QString::fromStdString((folder.path() / "copy").string()));
        static_cast<QDialog*>(dialog)->accept();
    });
    // The typed name "copy" comes back with the suffix of defaultExt: "*.ppt" gives copy.ppt.
    EXPECT_EQ(qt.SaveFile(request), (folder.path() / "copy.ppt").string());
}

} // namespace
