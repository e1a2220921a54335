#pragma once

// Dialogs for tests: each kind of question is answered from its own queue, and every question is
// recorded with what it showed. A question with no answer queued gets the answer of a user who
// cancels (IDCANCEL, SaveChoice::Cancel, false, no file) and counts as unanswered.

#include "platform/Dialogs.h"

#include <deque>

namespace platform {

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { MessageBox, SaveChanges, InputQuery, OpenFiles, SaveFile };

    // One question as it was asked.
    struct Question {
        Kind kind = Kind::MessageBox;
        std::string text;    // message box and save question text, input box prompt
        std::string caption; // message box, save question and input box title
        unsigned flags = 0;  // message box flags
        std::string value;   // input box starting text
        FileDialogRequest file;
        bool answered = true;
    };

    // Answers, taken in the order queued, each by the next question of its kind.
    void answerMessageBox(int id) { messageAnswers_.push_back(id); }
    void answerSaveChanges(SaveChoice choice) { saveChangesAnswers_.push_back(choice); }
    // Nothing: the user cancels the input box.
    void answerInput(std::optional<std::string> text) { inputAnswers_.push_back(std::move(text)); }
    // No files: the user cancels the open dialog.
    void answerOpen(std::vector<std::string> files) { openAnswers_.push_back(std::move(files)); }
    // Nothing: the user cancels the save dialog.
    void answerSave(std::optional<std::string> file) { saveAnswers_.push_back(std::move(file)); }

    const std::vector<Question>& questions() const { return questions_; }
    int unansweredCount() const;
    // Answers queued that no question has taken yet.
    std::size_t pendingAnswers() const;

    int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                   unsigned flags) override;
    SaveChoice AskSaveChanges(QWidget* parent, const std::string& text,
                              const std::string& caption) override;
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override;
    std::vector<std::string> OpenFiles(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

private:
    Question& record(Kind kind);

    std::deque<int> messageAnswers_;
    std::deque<SaveChoice> saveChangesAnswers_;
    std::deque<std::optional<std::string>> inputAnswers_;
    std::deque<std::vector<std::string>> openAnswers_;
    std::deque<std::optional<std::string>> saveAnswers_;
    std::vector<Question> questions_;
};

} // namespace platform
