#pragma once

// The real dialogs, shown with Qt's message box, input dialog and file dialog.

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

namespace platform {

class QtDialogs : public Dialogs {
public:
    int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                   unsigned flags) override;
    SaveChoice AskSaveChanges(QWidget* parent, const std::string& text,
                              const std::string& caption) override;
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override;
    std::vector<std::string> OpenFiles(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
};

// Qt's name filters for a filter of "description|patterns" pairs: "Template File|*.xml" gives
// "Template File (*.xml)", patterns split by ";" are joined by blanks. A description without
// patterns after it is dropped.
QStringList qtNameFilters(const std::string& filter);

// The suffix Qt adds to a name typed without one: "*.ppt", ".ppt" and "ppt" all give "ppt".
QString defaultSuffix(const std::string& defaultExt);

} // namespace platform
