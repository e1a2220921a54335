#pragma once

// The seam through which windows ask the user something: message boxes, the input box and the
// file dialogs. The program uses dialogs(); tests install a ScriptedDialogs that answers from a
// queue and records every question.

#include "platform/Seam.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// Buttons of a message box (one of these) ...
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
// ... plus at most one icon ...
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
// ... plus the default button, the first when none is given.
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;

// What a message box returns: the button pressed, IDCANCEL when the box was closed otherwise.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The answers to the question asked before unsaved changes would be lost.
enum class SaveChoice { Save, Discard, Cancel };

// Options of the file dialogs.
enum FileDialogOption : unsigned {
    FileMustExist = 0x1,
    PathMustExist = 0x2,
    OverwritePrompt = 0x4,
    HideReadOnly = 0x8, // there is no read-only box to hide here; accepted for the record
    AllowMultiSelect = 0x10,
};

// One showing of an open or save dialog.
struct FileDialogRequest {
    QWidget* parent = nullptr;
    std::string title; // the dialog's own ("Open", "Save As") when empty
    // Pairs of description and patterns, all joined by "|":
    // "Powerpoint File|*.ppt|All Powerpoint Format|*.ppt;*.pptx".
    std::string filter;
    int filterIndex = 1;    // 1-based: the pair chosen at first
    std::string defaultExt; // added to a name typed without one; "ppt", ".ppt" and "*.ppt" alike
    std::string initialDir;
    std::string fileName;
    unsigned options = 0; // FileDialogOption values
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows `text` titled `caption` with the buttons and icon of `flags`; returns the ID of the
    // button pressed.
    virtual int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                           unsigned flags) = 0;
    // Asks `text` titled `caption` with the buttons Save, Discard and Cancel, Save the default;
    // closing the box is Cancel.
    virtual SaveChoice AskSaveChanges(QWidget* parent, const std::string& text,
                                      const std::string& caption) = 0;
    // Asks for one line of text, starting from `value`; on OK stores the answer in `value` and
    // returns true (also for an empty answer); on Cancel returns false and leaves `value` alone.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt,
                            std::string& value) = 0;
    // The files chosen, in the order the dialog gives them; several only with AllowMultiSelect;
    // none when the user cancelled.
    virtual std::vector<std::string> OpenFiles(const FileDialogRequest& request) = 0;
    // The file to save to, or nothing when the user cancelled.
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;

    // The one file chosen in an open dialog, or nothing when the user cancelled.
    std::optional<std::string> OpenFile(const FileDialogRequest& request);
};

// The dialogs in use: the real ones unless a test installed others.
Dialogs& dialogs();
// Installs `replacement` (null puts the real dialogs back).
void setDialogs(Dialogs* replacement);
using ScopedDialogs = ScopedService<Dialogs>;

// The application's default error display: a message box titled "Error" with the error's text.
void showError(const std::exception& error, QWidget* parent = nullptr);

} // namespace platform
