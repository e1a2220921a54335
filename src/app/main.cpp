// Dovudor: starts the application with its windows, opening the presentation named on the
// command line when there is one.

#include "app/w_Application.h"

#include <QApplication>
#include <QStringList>

#include <iostream>

int main(int argc, char* argv[]) {
    QApplication QtApplication(argc, argv);
    const QStringList Arguments = QCoreApplication::arguments().mid(1);
    if (Arguments.size() > 1) {
        std::cerr << "usage: dovudor [presentation file]\n";
        return 2;
    }
    TApplication App;
    App.CreateForms();
    return App.Run(Arguments.isEmpty() ? std::string() : Arguments.front().toStdString());
}
