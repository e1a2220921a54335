#pragma once

// The stand-in for the web-browser control that hosts an office document in place: navigating
// to a presentation file opens it through the presentation server and shows it inside this
// widget, starting in the slide show as a browser-hosted document does.
//
// Documents whose type has the "BrowserFlags" value 8 in the registry open in a window of their
// own instead, as the browser hands them to the office suite; the host then holds no document.

#include "automation/Dispatch.h"
#include "office/server/Application.h"
#include "platform/Registry.h"

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenuBar;
class QToolBar;

namespace office::view {

class DocumentView;
class MessagePage;
class SeparateDocumentWindow;

class DocumentHost : public QWidget {
public:
    // The browser commands the program sends (OLECMDID_HIDETOOLBARS, OLECMDEXECOPT_DONTPROMPTUSER).
    static constexpr int32_t kHideToolBars = 24;
    static constexpr int32_t kDontPromptUser = 2;

    // Opens documents through `application` (the shared presentation server when null) and reads
    // the document types' settings from `registry` (the program's registry store when none).
    explicit DocumentHost(QWidget* parent = nullptr,
                          std::shared_ptr<server::Application> application = nullptr,
                          std::optional<platform::TRegistry> registry = std::nullopt);
    ~DocumentHost() override;

    // Starts loading the file (a path, or a file: URL) and returns at once; NavigateComplete2 and
    // then DocumentComplete fire from the event loop once the document is shown. A file that cannot
    // be opened shows the reason in place of the document, and the events still fire.
    void Navigate(const std::u16string& path);

    // The hosted document: once a presentation is loaded, an object that supports
    // PowerPoint::Presentation; null before and while loading; an object that does not support
    // it when the file could not be opened or opened in a window of its own.
    automation::DispatchRef Document() const;

    // A browser command; kHideToolBars hides the host's tool bars. Other commands raise.
    void ExecWB(int32_t commandId, int32_t option);

    // Whether the engine can save a presentation to `file` in the format its extension names.
    static bool canSave(const std::filesystem::path& file);

    // The address of the document shown.
    std::u16string LocationURL() const;

    // Both events pass the hosted document as `disp`, and the address navigated to.
    std::function<void(const automation::DispatchRef& disp, const std::u16string& url)>
        NavigateComplete2;
    std::function<void(const automation::DispatchRef& disp, const std::u16string& url)>
        DocumentComplete;
    // Fires when the hosted presentation is saved, or changed for the first time since it was
    // opened or saved, whoever changed it: its Saved and, after a save under another name, its
    // Name may differ now.
    std::function<void()> DocumentSavedChange;

    // --- What the host shows ---------------------------------------------------------------

    // The presentation shown in place; null when none is.
    DocumentView* documentView() const;
    // The page that says why no document is shown (loading, failed, opened elsewhere).
    MessagePage& messagePage() const;
    // The window the last document kept out of the host opened in; null when none is open.
    SeparateDocumentWindow* separateWindow() const;
    // The hosted document's menu bar, shown while the server's command bar "Menu Bar" is
    // visible, and the host's tool bar, shown until ExecWB hides it.
    QMenuBar& menuBar() const;
    QToolBar& toolBar() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace office::view
