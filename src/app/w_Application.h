#pragma once

// The application object: it creates the program's single windows and the data module in their
// start-up order, owns them until the end, runs the message loop, and is where errors raised by
// command handlers end up (the default error display).

#include "navigator/w_Handlers.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QWidget;
class TfrmMain;
class TDM;
class TfrmProgress;

class TApplication {
public:
    // Initialises the application: its name and icon. A QApplication must exist.
    TApplication();
    // Destroys what it owns in the reverse order of creation.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates frmMain (the main window), DM and frmProgress, in this order, each stored in its
    // global instance variable.
    void CreateForms();
    // Shows the main window, opens `FileToOpen` when one is given, and runs the message loop
    // until Terminate. Returns the loop's exit code.
    int Run(const std::string& FileToOpen = {});
    // Ends the application: the main window goes and the message loop stops.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // The main window, or null before CreateForms.
    QWidget* MainForm() const;

    // Shows an error that a handler raised in the default error display, owned by the main
    // window.
    void ShowException(const std::exception& Error) const;

    // Lets the application handle its pending messages, so that windows repaint and input is
    // taken while long work runs. Long loops call this per item; it does the work at most once
    // per MessageInterval, as handling messages thousands of times a second would cost more than
    // the work itself and show nothing more.
    static void ProcessMessages();
    static constexpr std::chrono::milliseconds DefaultMessageInterval{15};
    static void SetMessageInterval(std::chrono::milliseconds Interval);

private:
    std::unique_ptr<TfrmMain> FMainForm;
    std::unique_ptr<TDM> FDataModule;
    std::unique_ptr<TfrmProgress> FProgress;
    bool FTerminated = false;
};

// The one application object, while it exists.
extern TApplication* Application;

// The application's default error display: a message box over the main window, or one of its own
// while no application runs.
void ShowHandlerError(const std::exception& Error);

// CallHandler and SetOnExecute with the application's default error display.
void CallHandler(const std::function<void()>& Handler);
void SetOnExecute(QAction* Action, std::function<void()> Handler);
