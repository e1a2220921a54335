#pragma once

// Shared by the presentation server's tests: a private scratch folder, copies of corpus decks
// to change, and a presentation opened on a new application with the presentation link
// connected to it, as the tool's open sequence leaves it.

#include "support/Corpus.h"
#include "support/ScratchFolder.h"

#include "office/server/Application.h"
#include "powerpoint/w_PowerpointObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace servertest {

namespace fs = std::filesystem;

using testsupport::ScratchFolder;

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A copy of a corpus deck in `folder`, for tests that save.
inline fs::path copyOfDeck(const ScratchFolder& folder, const std::string& deck) {
    const fs::path copy = folder / deck;
    fs::copy_file(testsupport::corpusFile("pptx/" + deck), copy);
    return copy;
}

// The server's presentation of a deck with the tool's link connected to it.
struct ConnectedDeck {
    std::shared_ptr<office::server::Application> application =
        office::server::Application::create();
    PowerPoint::PresentationRef presentation;
    TPptApp link;

    explicit ConnectedDeck(const fs::path& file,
                           office::server::OpenMode mode = office::server::OpenMode::Editing) {
        presentation = application->openPresentation(file, mode);
        link.ConnectPresentation(presentation);
    }

    office::server::PresentationSession& session() { return *application->sessionOf(presentation); }
    PowerPoint::ShapeRef shape(int32_t slideId, const std::u16string& name) {
        return presentation->Slides()->FindBySlideID(slideId)->Shapes()->Item(name);
    }
};

// What a run of dovudor-cli printed and returned.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs dovudor-cli with `arguments`, quoted for the shell by the caller.
inline CliRun runCli(const std::string& arguments) {
    ScratchFolder folder;
    std::ostringstream command;
    command << '\'' << DOVUDOR_CLI << "' " << arguments << " >'" << (folder / "out").string()
            << "' 2>'" << (folder / "err").string() << '\'';
    const int status = std::system(command.str().c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(folder / "out"),
            readBytes(folder / "err")};
}

} // namespace servertest
