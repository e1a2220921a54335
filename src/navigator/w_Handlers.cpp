/*
 * Routes every exception a command handler raises to an error report, so none escapes the Qt
 * signal that runs it.
 */
#include "navigator/w_Handlers.h"

#include <QAction>

#include <stdexcept>
#include <utility>

void CallHandler(const std::function<void()>& Handler, const TErrorReport& Report) {
    try {
        Handler();
    } catch (const std::exception& Error) {
        Report(Error);
    } catch (...) {
        // Wraps anything else, so Report always receives a std::exception.
        Report(std::runtime_error("An unknown error occurred"));
    }
}

void SetOnExecute(QAction* Action, std::function<void()> Handler, TErrorReport Report) {
    Action->setEnabled(true);
    QObject::connect(Action, &QAction::triggered,
                     [Handler = std::move(Handler), Report = std::move(Report)] {
                         CallHandler(Handler, Report);
                     });
}
