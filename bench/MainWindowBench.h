#pragma once

// The whole program for benchmarks that go through its main window: started as at start-up on a
// registry store of its own, and a deck opened as the open dialog opens it.

#include "app/w_Application.h"
#include "app/w_frmMain.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace bench {

// Opens `deck` as the open dialog does and waits until the navigator shows it.
inline void openThroughTheMainWindow(const std::filesystem::path& deck) {
    frmMain->OpenPresentationFile(deck.string());
    while (frmMain->Opening())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Starts the program with its main window shown, then runs the benchmarks registered.
inline int runWithTheMainWindow(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The start-up check reads and may write a registry store: give it one of its own.
    QTemporaryDir store;
    setenv("DOVUDOR_REGISTRY_FILE", store.filePath("registry.json").toLocal8Bit().constData(), 1);
    QApplication qtApplication(argc, argv);
    TApplication application;
    application.CreateForms();
    frmMain->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
