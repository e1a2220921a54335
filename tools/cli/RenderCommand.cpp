// render FILE --slide N [--width W] -o OUT.png: draws one slide of a deck as the views draw it
// and writes it as a PNG picture.

#include "CliCommand.h"

#include "office/presentation/PresentationDocument.h"
#include "office/view/render/SlideRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

namespace cli {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kMaxWidth = 16384;

// `slide` stays 0 until --slide is given, and parse treats 0 as missing.
struct RenderRequest {
    std::string file;
    int slide = 0; // 1-based
    int width = kDefaultWidth;
    std::string output;
};

// Parses the whole text as an int from 1 to `largest`: with largest 16384, "800" passes while "0",
// "800px" and "20000" fail.
int positiveNumber(const std::string& option, const std::string& text, int largest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > largest)
        throw UsageError(option + " takes a whole number from 1 to " + std::to_string(largest) +
                         ", not \"" + text + "\"");
    return value;
}

RenderRequest parse(const std::vector<std::string>& arguments) {
    RenderRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "--slide" || argument == "--width" || argument == "-o";
        if (takesValue && i + 1 == arguments.size())
            throw UsageError(argument + " needs a value");
        // --slide is only bounded here, at a million; the deck's real slide count is checked after
        // it is opened.
        if (argument == "--slide")
            request.slide = positiveNumber(argument, arguments[++i], 1'000'000);
        else if (argument == "--width")
            request.width = positiveNumber(argument, arguments[++i], kMaxWidth);
        else if (argument == "-o")
            request.output = arguments[++i];
        else if (argument.starts_with("-"))
            throw UsageError("unknown option \"" + argument + "\"");
        else if (request.file.empty())
            request.file = argument;
        else
            throw UsageError("only one file can be rendered");
    }
    if (request.file.empty())
        throw UsageError("no file given");
    if (request.slide == 0)
        throw UsageError("no slide given (--slide N, counted from 1)");
    if (request.output.empty())
        throw UsageError("no picture file given (-o OUT.png)");
    return request;
}

// Drawing text needs a GUI application; without a display it draws offscreen.
std::unique_ptr<QGuiApplication> guiApplication() {
    // If a Qt application already exists it is used, and the null pointer returned owns nothing.
    if (QCoreApplication::instance())
        return nullptr;
    // With neither an X11 nor a Wayland display set, Qt is pointed at the offscreen platform;
    // overwrite 0 keeps a QT_QPA_PLATFORM the user already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static because QGuiApplication keeps using argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "dovudor-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Writes beside the target and replaces it only once the picture is complete.
void savePng(const QImage& image, const std::string& output) {
    QSaveFile file(QString::fromStdString(output));
    // Open, write and commit are tried in order and the first failure stops the rest; the error
    // text comes from the save file.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("cannot write \"" + output +
                                 "\": " + file.errorString().toStdString());
}

} // namespace

// Writes nothing to the output stream; the picture goes only to the -o file.
int runRender(const std::vector<std::string>& arguments, std::ostream&) {
    const RenderRequest request = parse(arguments);
    // Held until return so the GUI application outlives the document and the rendering.
    const auto application = guiApplication();
    const auto document = office::PresentationDocument::open(request.file);
    const std::size_t count = document->slideCount();
    // The slide number counts from 1, so --slide 3 on a 2-slide deck is refused here, and slide N
    // is index N - 1.
    if (static_cast<std::size_t>(request.slide) > count)
        throw std::runtime_error("there is no slide " + std::to_string(request.slide) + ": \"" +
                                 request.file + "\" has " + std::to_string(count) + " slides");
    office::SlideRenderer renderer;
    savePng(renderer.renderToImage(document->slide(static_cast<std::size_t>(request.slide - 1)),
                                   request.width),
            request.output);
    return 0;
}

} // namespace cli
