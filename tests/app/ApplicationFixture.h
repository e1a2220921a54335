#pragma once

// The whole program in a test: the application object with its windows and data module, started
// on a registry store of its own in a temporary folder. Message boxes, the input box and the file
// dialogs are answered from Dialogs' queues; the shell only records what it was asked to open.
// Long loops handle their messages at every step, so events posted by a test arrive
// deterministically.

#include "app/w_Application.h"
#include "app/w_Modules.h"
#include "app/w_frmMain.h"
#include "app/w_frmProgress.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

class ApplicationTest : public testing::Test {
protected:
    ApplicationTest() {
        if (const char* Previous = std::getenv("DOVUDOR_REGISTRY_FILE"))
            PreviousRegistryFile = Previous;
        setenv("DOVUDOR_REGISTRY_FILE", RegistryFile().c_str(), 1);
        TApplication::SetMessageInterval(std::chrono::milliseconds(0));
    }
    ~ApplicationTest() override {
        App.reset();
        TApplication::SetMessageInterval(TApplication::DefaultMessageInterval);
        if (PreviousRegistryFile)
            setenv("DOVUDOR_REGISTRY_FILE", PreviousRegistryFile->c_str(), 1);
        else
            unsetenv("DOVUDOR_REGISTRY_FILE");
    }

    // Creates the application and its windows, as the program does at start-up.
    void StartApplication() {
        App = std::make_unique<TApplication>();
        App->CreateForms();
    }

    std::string RegistryFile() const { return Folder.filePath("registry.json").toStdString(); }
    // The registry store the application reads, with HKEY_CLASSES_ROOT as its root.
    platform::TRegistry ClassesRoot() const {
        platform::TRegistry Registry(RegistryFile());
        Registry.RootKey = platform::HKEY_CLASSES_ROOT;
        return Registry;
    }

    // Message boxes asked so far.
    std::vector<platform::ScriptedDialogs::Question> MessageBoxes() const {
        std::vector<platform::ScriptedDialogs::Question> Boxes;
        for (const auto& Question : Dialogs.questions())
            if (Question.kind == platform::ScriptedDialogs::Kind::MessageBox)
                Boxes.push_back(Question);
        return Boxes;
    }

    QTemporaryDir Folder;
    std::optional<std::string> PreviousRegistryFile;
    platform::ScriptedDialogs Dialogs;
    platform::RecordingShell Shell;
    platform::ScopedDialogs DialogsInstalled{Dialogs};
    platform::ScopedShell ShellInstalled{Shell};
    std::unique_ptr<TApplication> App;
};
