/*
 * Hosts one presentation at a time inside the widget, driven by browser-style calls. Navigate lets
 * go of what was shown, numbers the navigation, shows a loading note and defers the work to the
 * event loop. load then asks the registry whether the file opens in place, as a DocumentView
 * started in the slide show, or in a SeparateDocumentWindow opened for editing. Either way, or on
 * failure, the Impl's document gets what Document() hands out, and complete fires the two
 * navigation events; syncBars keeps the bars in line with all of this.
 */
#include "office/view/DocumentHost.h"

#include "office/presentation/PresentationDocument.h"
#include "office/view/DocumentCommands.h"
#include "office/view/DocumentView.h"
#include "office/view/MessagePage.h"
#include "office/view/ReportingErrors.h"
#include "office/view/SeparateDocumentWindow.h"
#include "office/view/SessionWatcher.h"

#include "platform/BrowserFlags.h"

#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace office::view {
namespace {

// What the host holds when it shows no presentation: a page, which supports none of a
// presentation's interfaces.
class PageDocument final : public automation::Dispatch {};

QString fileNameOf(const std::filesystem::path& file) {
    return QString::fromStdU16String(file.filename().u16string());
}

// The file an address names: a path as it is, or a file: URL as the browser takes it.
std::filesystem::path fileOf(const std::u16string& address) {
    // The prefix test ignores case, so "FILE:" counts too; anything else, relative paths included,
    // is returned unchanged.
    const QString text = QString::fromStdU16String(address);
    if (!text.startsWith("file:", Qt::CaseInsensitive))
        return address;
    return QUrl(text).toLocalFile().toStdU16String();
}

} // namespace

struct DocumentHost::Impl {
    DocumentHost& host;
    std::shared_ptr<server::Application> application;
    platform::TRegistry registry;
    QMenuBar* menuBar;
    QToolBar* toolBar;
    QStackedWidget* pages;
    MessagePage* message;

    DocumentView* view = nullptr;
    // hosted is the presentation opened in place, which unload closes; document is what Document()
    // returns, which may be a PageDocument instead.
    PowerPoint::PresentationRef hosted;
    QPointer<SeparateDocumentWindow> separate;
    automation::DispatchRef document;
    std::u16string url;
    // Counts navigations, so that a load or an event of one that was overtaken is dropped.
    std::uint64_t navigation = 0;
    bool toolBarsHidden = false;

    Impl(DocumentHost& host, std::shared_ptr<server::Application> application,
         platform::TRegistry registry)
        : host(host), application(std::move(application)), registry(std::move(registry)),
          menuBar(new QMenuBar(&host)), toolBar(new QToolBar(&host)),
          pages(new QStackedWidget(&host)), message(new MessagePage(pages)) {}

    void unload();
    void load();
    void showInPlace(const std::filesystem::path& file);
    void openSeparately(const std::filesystem::path& file);
    void showMessage(const QString& headline, const QString& detail);
    void showFailure(const std::exception& error);
    void complete(std::uint64_t navigated);
    void syncBars();
    bool menuBarWanted() const;
};

// Runs before every navigation and on destruction. The menus and tool bar hold the view's actions,
// so they are emptied before the view is deleted; Document() stays null from here until the next
// load ends.
void DocumentHost::Impl::unload() {
    document.reset();
    menuBar->clear();
    toolBar->clear();
    delete view;
    view = nullptr;
    // std::exchange clears hosted before the close, so a later unload closes nothing twice.
    if (hosted)
        closeShownPresentation(*application, std::exchange(hosted, nullptr));
    syncBars();
}

void DocumentHost::Impl::load() {
    const std::filesystem::path file = fileOf(url);
    if (platform::opensInPlace(registry, file))
        showInPlace(file);
    else
        openSeparately(file);
    syncBars();
}

void DocumentHost::Impl::showInPlace(const std::filesystem::path& file) {
    try {
        hosted = application->openPresentation(file, server::OpenMode::SlideShow);
        view = new DocumentView(application->sessionOf(hosted), pages);
    } catch (const std::exception& error) {
        // If the view cannot be built after the open succeeded, the presentation is closed again
        // and view stays null.
        if (hosted)
            closeShownPresentation(*application, std::exchange(hosted, nullptr));
        return showFailure(error);
    }
    pages->addWidget(view);
    pages->setCurrentWidget(view);
    view->currentPage()->setFocus();
    view->commands().addMenusTo(*menuBar);
    view->commands().addButtonsTo(*toolBar);
    // Both connections use the host as context, so they end with the host or with the sending
    // view.
    QObject::connect(view, &DocumentView::changed, &host, [this] { syncBars(); });
    QObject::connect(&view->watcher(), &SessionWatcher::savedChanged, &host, [this] {
        reportingErrors(&host, [this] {
            if (host.DocumentSavedChange)
                host.DocumentSavedChange();
        });
    });
    document = hosted;
}

// Opened for editing; the window takes the presentation and closes it when destroyed, so the host
// keeps only the pointer to the window.
void DocumentHost::Impl::openSeparately(const std::filesystem::path& file) {
    PowerPoint::PresentationRef presentation;
    try {
        presentation = application->openPresentation(file, server::OpenMode::Editing);
    } catch (const std::exception& error) {
        return showFailure(error);
    }
    separate = new SeparateDocumentWindow(application, std::move(presentation), &host);
    separate->show();
    showMessage(QObject::tr("\"%1\" opened in its own window").arg(fileNameOf(file)),
                QObject::tr("Documents of this type are set to open outside the browser, so "
                            "this page holds no document."));
    document = std::make_shared<PageDocument>();
}

void DocumentHost::Impl::showMessage(const QString& headline, const QString& detail) {
    message->setMessage(headline, detail);
    pages->setCurrentWidget(message);
}

void DocumentHost::Impl::showFailure(const std::exception& error) {
    showMessage(QObject::tr("This document cannot be shown"), QString::fromUtf8(error.what()));
    document = std::make_shared<PageDocument>();
}

void DocumentHost::Impl::complete(std::uint64_t navigated) {
    // Copied first because a NavigateComplete2 handler may call Navigate, which resets document
    // and replaces url; both events still report what this navigation showed.
    const automation::DispatchRef shown = document;
    const std::u16string address = url;
    reportingErrors(&host, [&] {
        if (host.NavigateComplete2)
            host.NavigateComplete2(shown, address);
    });
    // A handler that navigated again has raised the counter, so DocumentComplete of the overtaken
    // navigation is dropped; the new one fires its own events later.
    if (navigated != navigation)
        return;
    reportingErrors(&host, [&] {
        if (host.DocumentComplete)
            host.DocumentComplete(shown, address);
    });
}

// The first command bar named "Menu Bar" decides; without one the menu bar stays hidden.
bool DocumentHost::Impl::menuBarWanted() const {
    for (const server::Application::CommandBarState& bar : application->commandBars()) {
        if (bar.name == u"Menu Bar")
            return bar.visible;
    }
    return false;
}

// With no view (loading, failed or opened elsewhere) both bars hide; with a view the tool bar
// hides only after ExecWB, and the menu bar follows the server.
void DocumentHost::Impl::syncBars() {
    const bool hosting = view != nullptr;
    menuBar->setVisible(hosting && menuBarWanted());
    toolBar->setVisible(hosting && !toolBarsHidden);
}

DocumentHost::DocumentHost(QWidget* parent, std::shared_ptr<server::Application> application,
                           std::optional<platform::TRegistry> registry)
    : QWidget(parent),
      impl_(std::make_unique<Impl>(
          *this, application ? std::move(application) : server::Application::shared(),
          registry ? std::move(*registry) : platform::TRegistry())) {
    impl_->menuBar->setNativeMenuBar(false);
    impl_->toolBar->setMovable(false);
    impl_->toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    impl_->pages->addWidget(impl_->message);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(impl_->menuBar);
    layout->addWidget(impl_->toolBar);
    layout->addWidget(impl_->pages, 1);
    impl_->syncBars();
    // The application holds a single such callback, and it captures this, so the destructor clears
    // it.
    impl_->application->onCommandBarsChanged = [this] { impl_->syncBars(); };
}

DocumentHost::~DocumentHost() {
    // Cleared first so no command bar change reaches a host being destroyed; unload then closes
    // any presentation shown in place.
    impl_->application->onCommandBarsChanged = nullptr;
    impl_->unload();
}

void DocumentHost::Navigate(const std::u16string& path) {
    impl_->unload();
    impl_->url = path;
    // Each call gets a new number: Navigate(a) takes 1, Navigate(b) before the timer runs takes 2,
    // so the timer of 1 finds 2 and returns and only b loads.
    const std::uint64_t navigation = ++impl_->navigation;
    impl_->showMessage(QObject::tr("Opening %1…").arg(fileNameOf(fileOf(path))), QString());
    // The zero timer lets Navigate return first; with the host as context the timer is dropped if
    // the host is destroyed.
    QTimer::singleShot(0, this, [this, navigation] {
        if (navigation != impl_->navigation)
            return;
        impl_->load();
        impl_->complete(navigation);
    });
}

automation::DispatchRef DocumentHost::Document() const {
    return impl_->document;
}

void DocumentHost::ExecWB(int32_t commandId, int32_t /*option: nothing here ever prompts*/) {
    if (commandId != kHideToolBars)
        throw automation::EOleException("ExecWB: the command " + std::to_string(commandId) +
                                        " is not supported");
    // Nothing sets this back, so the tool bar stays hidden for the host's life, across
    // navigations.
    impl_->toolBarsHidden = true;
    impl_->syncBars();
}

bool DocumentHost::canSave(const std::filesystem::path& file) {
    return PresentationDocument::canSaveAs(file);
}

std::u16string DocumentHost::LocationURL() const {
    return impl_->url;
}

DocumentView* DocumentHost::documentView() const {
    return impl_->view;
}

MessagePage& DocumentHost::messagePage() const {
    return *impl_->message;
}

SeparateDocumentWindow* DocumentHost::separateWindow() const {
    return impl_->separate.data();
}

QMenuBar& DocumentHost::menuBar() const {
    return *impl_->menuBar;
}

QToolBar& DocumentHost::toolBar() const {
    return *impl_->toolBar;
}

} // namespace office::view
