/*
 * Runs a command and turns a std::exception it throws into an error dialog over parent; anything
 * else thrown passes on.
 */
#include "office/view/ReportingErrors.h"

#include "platform/Dialogs.h"

#include <exception>

namespace office::view {

void reportingErrors(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        platform::showError(error, parent);
    }
}

} // namespace office::view
