#pragma once

// Checks that nothing more happens need an end to wait for, not a time: this delivers what the
// event loop already holds (posted events, zero-time timers) and what that delivery queues in
// turn, until the loop has nothing left to do.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <stdexcept>

namespace testsupport {

inline void drainEventQueue() {
    // Work that keeps queueing itself would never end; far more rounds than any test needs.
    constexpr int kRounds = 10000;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < kRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            return;
    }
    throw std::runtime_error("the event queue did not run dry");
}

} // namespace testsupport
