#pragma once

// The seam to the desktop shell: open a web page, a local file or a mail to someone in the user's
// default application. The program uses shell(); tests install a RecordingShell.

#include "platform/Seam.h"

#include <string>
#include <vector>

namespace platform {

class Shell {
public:
    virtual ~Shell() = default;

    // Opens `target`, an address with a scheme ("https://...", "mailto:...") or a local path, in
    // its default application. Fire and forget: false only when no application could be asked.
    virtual bool Open(const std::string& target) = 0;

    // Starts a new mail to `address` in the default mail program.
    bool MailTo(const std::string& address);
};

// The desktop's own shell, through QDesktopServices.
class QtShell : public Shell {
public:
    bool Open(const std::string& target) override;
};

// Records what it was asked to open and answers `result`.
class RecordingShell : public Shell {
public:
    bool Open(const std::string& target) override {
        opened.push_back(target);
        return result;
    }

    std::vector<std::string> opened;
    bool result = true;
};

// The shell in use: the desktop's unless a test installed another.
Shell& shell();
// Installs `replacement` (null puts the desktop's shell back).
void setShell(Shell* replacement);
using ScopedShell = ScopedService<Shell>;

} // namespace platform
