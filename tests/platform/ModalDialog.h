#pragma once

// Answers the next modal dialog from inside its event loop, as a user would.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace platformtest {

// Runs `act` on the next modal dialog once it shows, when it is a `Dialog`; any other modal
// window is a test failure and is closed, so that the test does not hang.
template <class Dialog, class Act>
void onNextModal(Act act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, attempts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*attempts < 2000)
            return;
        timer->stop();
        timer->deleteLater();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            act(dialog);
        } else {
            ADD_FAILURE() << "expected a modal " << Dialog::staticMetaObject.className();
            if (modal)
                modal->close();
        }
    });
    timer->start();
}

} // namespace platformtest
