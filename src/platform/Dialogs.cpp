/*
 * Builds the single-file open dialog on OpenFiles and routes dialogs() and showError through the
 * service seam.
 */
#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"

namespace platform {

std::optional<std::string> Dialogs::OpenFile(const FileDialogRequest& request) {
    FileDialogRequest single = request;
    // Clearing AllowMultiSelect holds the dialog to one file, which front() then returns.
    single.options &= ~AllowMultiSelect;
    std::vector<std::string> files = OpenFiles(single);
    if (files.empty())
        return std::nullopt;
    return std::move(files.front());
}

Dialogs& dialogs() {
    return currentService<Dialogs, QtDialogs>();
}

void setDialogs(Dialogs* replacement) {
    installedService<Dialogs>() = replacement;
}

void showError(const std::exception& error, QWidget* parent) {
    dialogs().MessageBox(parent, error.what(), "Error", MB_OK | MB_ICONERROR);
}

} // namespace platform
