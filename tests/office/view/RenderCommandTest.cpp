// dovudor-cli render run as a program: the picture it writes, and how it refuses bad calls.

#include "ViewTesting.h"

#include "office/presentation/PresentationDocument.h"
#include "office/view/render/SlideRenderer.h"

#include <QImage>

#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace {

// CliRun holds the program's exit code and everything it wrote to stderr.
struct CliRun {
    int status;
    std::string err;
};

// The caller must quote the arguments. The program path is single-quoted and stderr goes to a file
// in the scratch folder. std::system gives a wait status, so the exit code is taken from it, or -1
// when the program did not exit normally.
CliRun runCli(const viewtest::ScratchFolder& scratch, const std::string& arguments) {
    std::ostringstream command;
    command << '\'' << DOVUDOR_CLI << "' " << arguments << " 2>'" << (scratch / "err").string()
            << '\'';
    const int status = std::system(command.str().c_str());
    std::ostringstream err;
    // Streaming the file's rdbuf reads the whole file.
    err << std::ifstream(scratch / "err").rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
}

// The path is wrapped in single quotes so that spaces in it survive the shell.
std::string quoted(const std::filesystem::path& path) {
    std::ostringstream text;
    text << '\'' << path.string() << '\'';
    return text.str();
}

// --slide counts from 1: slide 1 on the command line is compared with document slide(0) below.
TEST(RenderCommand, DrawsTheSlideAtTheWidthAsked) {
    REQUIRE_CORPUS();
    viewtest::ScratchFolder scratch;
    const std::filesystem::path out = scratch / "slide.png";
    const CliRun run = runCli(scratch, "render " + quoted(viewtest::deck("poi-shapes.pptx")) +
                                           " --slide 1 --width 640 -o " + quoted(out));
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(out.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(640, 480)); // a 4:3 deck

    const auto document = office::PresentationDocument::open(viewtest::deck("poi-shapes.pptx"));
    office::SlideRenderer renderer;
    const QImage drawn = renderer.renderToImage(document->slide(0), 640);
    // The loaded PNG is converted to the renderer's format so the comparison is pixel for pixel,
    // not by storage format.
    EXPECT_EQ(image.convertToFormat(drawn.format()), drawn);
}

// Status 2 marks a call that is wrong as written, and status 1 marks a call that fails while
// running (missing slide, missing deck, unwritable output).
TEST(RenderCommand, RefusesBadCallsAndMissingSlidesWithAMessage) {
    REQUIRE_CORPUS();
    viewtest::ScratchFolder scratch;
    const std::string deck = quoted(viewtest::deck("poi-SampleShow.pptx"));
    const std::string out = quoted(scratch / "out.png");
    const struct {
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {"render " + deck + " -o " + out, 2, "no slide given"},
        {"render " + deck + " --slide 1", 2, "no picture file given"},
        {"render " + deck + " --slide 0 -o " + out, 2, "--slide takes a whole number"},
        {"render " + deck + " --slide 1 --width 0 -o " + out, 2, "--width takes"},
        {"render " + deck + " --slide 1 --width wide -o " + out, 2, "--width takes"},
        {"render " + deck + " --slide 1 --zoom 2 -o " + out, 2, "unknown option"},
        {"render " + deck + " --slide", 2, "--slide needs a value"},
        {"render " + deck + " --slide 3 -o " + out, 1, "there is no slide 3"},
        {"render " + quoted(scratch / "missing.pptx") + " --slide 1 -o " + out, 1, "missing.pptx"},
        {"render " + deck + " --slide 1 -o " + quoted(scratch / "no-folder" / "out.png"), 1,
         "cannot write"},
    };
    // Each message is matched as a substring of stderr, so only its key words must appear.
    for (const auto& c : cases) {
        const CliRun run = runCli(scratch, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    }
    // No case may leave the picture behind, not even those that named out.png and failed later.
    EXPECT_FALSE(std::filesystem::exists(scratch / "out.png"));
}

} // namespace
