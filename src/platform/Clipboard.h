#pragma once

// The seam to the system clipboard, for text and for text with an HTML form beside it. The program
// uses clipboard(); tests install a MemoryClipboard.

#include "platform/Seam.h"

#include <string>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's text (UTF-8); empty when it holds none.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // Puts both forms on the clipboard at once, so that each program pastes the one it takes.
    virtual void SetTextAndHtml(const std::string& text, const std::string& html) = 0;
    // The HTML form; empty when the clipboard holds none.
    virtual std::string Html() const = 0;
};

// The system clipboard, through QGuiApplication::clipboard(); needs a running application.
class QtClipboard : public Clipboard {
public:
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetTextAndHtml(const std::string& text, const std::string& html) override;
    std::string Html() const override;
};

// A clipboard of its own that nothing else sees.
class MemoryClipboard : public Clipboard {
public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override {
        text_ = text;
        html_.clear();
    }
    void SetTextAndHtml(const std::string& text, const std::string& html) override {
        text_ = text;
        html_ = html;
    }
    std::string Html() const override { return html_; }

private:
    std::string text_;
    std::string html_;
};

// The clipboard in use: the system's unless a test installed another.
Clipboard& clipboard();
// Installs `replacement` (null puts the system clipboard back).
void setClipboard(Clipboard* replacement);
using ScopedClipboard = ScopedService<Clipboard>;

} // namespace platform
