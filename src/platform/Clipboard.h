#pragma once

// The seam to the system clipboard, for text. The program uses clipboard(); tests install a
// MemoryClipboard.

#include "platform/Seam.h"

#include <string>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's text (UTF-8); empty when it holds none.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// The system clipboard, through QGuiApplication::clipboard(); needs a running application.
class QtClipboard : public Clipboard {
public:
    std::string Text() const override;
    void SetText(const std::string& text) override;
};

// A clipboard of its own that nothing else sees.
class MemoryClipboard : public Clipboard {
public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

// The clipboard in use: the system's unless a test installed another.
Clipboard& clipboard();
// Installs `replacement` (null puts the system clipboard back).
void setClipboard(Clipboard* replacement);
using ScopedClipboard = ScopedService<Clipboard>;

} // namespace platform
