/*
 * Owns the main window, the data module and the progress window, creates them in CreateForms'
 * order and frees them in reverse, clearing each global pointer as its object goes. Run drives the
 * Qt loop and Terminate ends it. ProcessMessages throttles event handling through one interval
 * shared by every caller. The free functions send handler errors to the application's display, or
 * to an ownerless one while no application exists.
 */
#include "app/w_Application.h"

#include "app/w_Modules.h"
#include "app/w_frmMain.h"
#include "app/w_frmProgress.h"
#include "office/view/WorkbookServerHost.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"

#include <QApplication>

#include <stdexcept>
#include <utility>

TApplication* Application = nullptr;

namespace {

std::chrono::milliseconds MessageInterval = TApplication::DefaultMessageInterval;

} // namespace

TApplication::TApplication() {
    QApplication::setApplicationName("Dovudor");
    QApplication::setWindowIcon(platform::applicationIcon());
    Application = this;
}

TApplication::~TApplication() {
    // Each global pointer is cleared right after its object is freed, so nothing reaches a
    // destroyed window through it.
    FProgress.reset();
    frmProgress = nullptr;
    FDataModule.reset();
    DM = nullptr;
    FMainForm.reset();
    frmMain = nullptr;
    Application = nullptr;
}

void TApplication::CreateForms() {
    // The workbook application the Excel import starts is the engine's own.
    office::view::registerWorkbookServer();
    FMainForm = std::make_unique<TfrmMain>();
    frmMain = FMainForm.get();
    FDataModule = std::make_unique<TDM>();
    DM = FDataModule.get();
    FProgress = std::make_unique<TfrmProgress>();
    frmProgress = FProgress.get();
}

int TApplication::Run(const std::string& FileToOpen) {
    if (!FMainForm)
        throw std::logic_error("The application has no main window");
    FMainForm->show();
    if (!FileToOpen.empty())
        FMainForm->OpenPresentationFile(FileToOpen);
    // QCoreApplication::exit does nothing while no loop runs, so a Terminate made while the file
    // was being opened would otherwise leave exec running with every window hidden.
    if (FTerminated)
        return 0;
    return QApplication::exec();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FMainForm)
        FMainForm->hide();
    if (FProgress)
        FProgress->hide();
    QCoreApplication::exit(0);
}

QWidget* TApplication::MainForm() const {
    return FMainForm.get();
}

void TApplication::ShowException(const std::exception& Error) const {
    platform::showError(Error, MainForm());
}

void TApplication::ProcessMessages() {
    using Clock = std::chrono::steady_clock;
    // Last starts at the clock's epoch, so the first call always handles messages. It is taken
    // after processEvents, so the interval counts from the end of the last handling: at 15 ms,
    // calls 2, 9 and 14 ms after it return at once, and one at 16 ms handles messages.
    static Clock::time_point Last;
    const Clock::time_point Now = Clock::now();
    if (Now - Last < MessageInterval)
        return;
    QCoreApplication::processEvents();
    Last = Clock::now();
}

void TApplication::SetMessageInterval(std::chrono::milliseconds Interval) {
    MessageInterval = Interval;
}

void ShowHandlerError(const std::exception& Error) {
    if (Application)
        Application->ShowException(Error);
    else
        platform::showError(Error);
}

void CallHandler(const std::function<void()>& Handler) {
    CallHandler(Handler, ShowHandlerError);
}

void SetOnExecute(QAction* Action, std::function<void()> Handler) {
    SetOnExecute(Action, std::move(Handler), ShowHandlerError);
}
