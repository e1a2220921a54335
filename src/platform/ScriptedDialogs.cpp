/*
 * Answers each dialog call from the queue for its kind, after recording the call as a Question.
 * Questions are kept in call order in one list, so a test can check what was asked and in what
 * order; unansweredCount gives the questions that found no answer and pendingAnswers the answers
 * that no question took.
 */
#include "platform/ScriptedDialogs.h"

#include <algorithm>

namespace platform {

namespace {

// The next answer of `queue`, or `cancelled` when it is empty; `answered` tells which.
template <class Answer>
Answer take(std::deque<Answer>& queue, Answer cancelled, bool& answered) {
    // Sets the question's own flag, so a question that found its queue empty is counted by
    // unansweredCount.
    answered = !queue.empty();
    if (!answered)
        return cancelled;
    Answer answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

int ScriptedDialogs::unansweredCount() const {
    return static_cast<int>(std::count_if(questions_.begin(), questions_.end(),
                                          [](const Question& q) { return !q.answered; }));
}

std::size_t ScriptedDialogs::pendingAnswers() const {
    return messageAnswers_.size() + saveChangesAnswers_.size() + inputAnswers_.size() +
           openAnswers_.size() + saveAnswers_.size();
}

// The returned reference is good only until the next record call, since emplace_back may move the
// vector's elements.
ScriptedDialogs::Question& ScriptedDialogs::record(Kind kind) {
    Question& question = questions_.emplace_back();
    question.kind = kind;
    return question;
}

int ScriptedDialogs::MessageBox(QWidget*, const std::string& text, const std::string& caption,
                                unsigned flags) {
    Question& question = record(Kind::MessageBox);
    question.text = text;
    question.caption = caption;
    question.flags = flags;
    return take(messageAnswers_, IDCANCEL, question.answered);
}

SaveChoice ScriptedDialogs::AskSaveChanges(QWidget*, const std::string& text,
                                           const std::string& caption) {
    Question& question = record(Kind::SaveChanges);
    question.text = text;
    question.caption = caption;
    return take(saveChangesAnswers_, SaveChoice::Cancel, question.answered);
}

bool ScriptedDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                                 std::string& value) {
    Question& question = record(Kind::InputQuery);
    question.text = prompt;
    question.caption = caption;
    // Recorded before the answer may overwrite value.
    question.value = value;
    const std::optional<std::string> answer =
        take(inputAnswers_, std::optional<std::string>(), question.answered);
    // A queued nullopt and an empty queue both leave value untouched and return false; only the
    // answered flag tells them apart.
    if (!answer)
        return false;
    value = *answer;
    return true;
}

std::vector<std::string> ScriptedDialogs::OpenFiles(const FileDialogRequest& request) {
    Question& question = record(Kind::OpenFiles);
    question.file = request;
    return take(openAnswers_, std::vector<std::string>(), question.answered);
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogRequest& request) {
    Question& question = record(Kind::SaveFile);
    question.file = request;
    return take(saveAnswers_, std::optional<std::string>(), question.answered);
}

} // namespace platform
