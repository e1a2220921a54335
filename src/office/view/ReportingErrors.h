#pragma once

// What the user starts from a view runs through here: a request the server refuses is shown to
// the user as the program's error message instead of escaping into the event loop.

#include <functional>

class QWidget;

namespace office::view {

// Runs `command`; an error it raises is shown in a message box owned by `parent`.
void reportingErrors(QWidget* parent, const std::function<void()>& command);

} // namespace office::view
