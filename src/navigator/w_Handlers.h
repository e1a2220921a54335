#pragma once

// Event and command handlers that may fail: an error a handler raises is reported, and the
// program carries on with the next message.

#include <exception>
#include <functional>

class QAction;

// Where an error of a handler goes.
using TErrorReport = std::function<void(const std::exception& Error)>;

// Runs `Handler`; an error it raises goes to `Report`, one that is no std::exception as "An
// unknown error occurred".
void CallHandler(const std::function<void()>& Handler, const TErrorReport& Report);

// Makes `Handler` what `Action` does when triggered, through CallHandler, and enables the action
// (an action without a handler stays disabled).
void SetOnExecute(QAction* Action, std::function<void()> Handler, TErrorReport Report);
