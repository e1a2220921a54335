/*
 * Shows the Dialogs interface through Qt widgets and turns Windows-style requests into Qt
 * settings. MessageBox maps the type, icon and default-button bits of flags to Qt buttons, then
 * maps the pressed button back to an ID. Both file dialogs share prepare, which turns the
 * "description|patterns" filter and the default extension into Qt form through qtNameFilters and
 * defaultSuffix. Each dialog is modal and blocks in exec until it is closed.
 */
#include "platform/QtDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int id;
};

// The order of each list is the order the buttons are added in, and the order the default-button
// index counts in.
std::vector<ButtonChoice> buttonsOf(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT},
                {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

std::size_t defaultButtonOf(unsigned flags, std::size_t buttonCount) {
    // The shift makes the default-button bits a zero-based index. It is clamped to the last
    // button, so a wanted index of 2 in a two-button box gives min(2, 1) = 1.
    const std::size_t wanted = (flags & MB_DEFMASK) >> 8;
    return std::min(wanted, buttonCount - 1);
}

std::vector<std::string> toStrings(const QStringList& files) {
    std::vector<std::string> result;
    for (const QString& file : files)
        result.push_back(file.toStdString());
    return result;
}

// Everything but the mode that the open and the save dialog have in common.
void prepare(QFileDialog& dialog, const FileDialogRequest& request) {
    if (!request.title.empty())
        dialog.setWindowTitle(QString::fromStdString(request.title));
    const QStringList filters = qtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; 0 or a value past the filters keeps Qt's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setDefaultSuffix(defaultSuffix(request.defaultExt));
    if (!request.initialDir.empty())
        dialog.setDirectory(QString::fromStdString(request.initialDir));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
}

} // namespace

int QtDialogs::MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                          unsigned flags) {
    QMessageBox box(iconOf(flags), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    // Plain text, so that characters such as "<" in the message are shown as they are and not read
    // as rich text.
    box.setTextFormat(Qt::PlainText);
    const std::vector<ButtonChoice> choices = buttonsOf(flags);
    for (const ButtonChoice& choice : choices)
        box.addButton(choice.button);
    box.setDefaultButton(choices[defaultButtonOf(flags, choices.size())].button);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonChoice& choice : choices) {
        if (choice.button == pressed)
            return choice.id;
    }
    // Reached when the box is closed without a listed button, so closing it counts as Cancel.
    return IDCANCEL;
}

SaveChoice QtDialogs::AskSaveChanges(QWidget* parent, const std::string& text,
                                     const std::string& caption) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption),
                    QString::fromStdString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    // Escape and the window's close button give Cancel rather than Save.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

bool QtDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                           std::string& value) {
    // The dialog has no parent. value is changed only when the dialog is accepted.
    QInputDialog dialog;
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(value));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue().toStdString();
    return true;
}

std::vector<std::string> QtDialogs::OpenFiles(const FileDialogRequest& request) {
    QFileDialog dialog(request.parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Multiple selection takes precedence over FileMustExist and always asks for existing files.
    if (request.options & AllowMultiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode((request.options & FileMustExist) ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    prepare(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return toStrings(dialog.selectedFiles());
}

std::optional<std::string> QtDialogs::SaveFile(const FileDialogRequest& request) {
    QFileDialog dialog(request.parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so asking is turned off unless OverwritePrompt is
    // set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.options & OverwritePrompt));
    prepare(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    // Descriptions and patterns alternate. "Pres|*.ppt;*.pps|All|*.*" gives "Pres (*.ppt *.pps)"
    // and "All (*.*)"; a trailing lone description fails i + 1 < size.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        filters.append(parts[i] + " (" + patterns.join(u' ') + ")");
    }
    return filters;
}

QString defaultSuffix(const std::string& defaultExt) {
    QString suffix = QString::fromStdString(defaultExt);
    // Strips any number of leading stars and dots, so "**..ppt" also gives "ppt".
    while (suffix.startsWith(u'*') || suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    return suffix;
}

} // namespace platform
