// import-pictures DECK -o OUT [--layout 1|2|2diag|3|4|custom] [--rows R --cols C] [--background]
// FILE...: places picture files into new slides at the end of a deck through the layout engine,
// or each as the background of a slide of its own, as the program's batch picture import does,
// and saves the result under another name.

#include "CliCommand.h"
#include "LayoutOptions.h"

#include "automation/WideStrings.h"
#include "office/server/Application.h"
#include "powerpoint/w_Layout.h"
#include "powerpoint/w_PowerpointObject.h"

#include <filesystem>
#include <map>
#include <optional>

namespace cli {
namespace {

// `layout` stays empty unless --layout is given, so --background can reject an explicit layout;
// the one-picture default is applied only when the layout is built.
struct ImportRequest {
    std::string deck;
    std::string output;
    std::optional<TLayoutKind> layout;
    bool background = false;
    std::optional<int> rows;
    std::optional<int> columns;
    std::vector<std::u16string> pictures;
};

// Only one diagonal layout is offered here, "2diag", the left diagonal; other names fail with a
// usage error listing these six.
TLayoutKind layoutNamed(const std::string& name) {
    static const std::map<std::string, TLayoutKind> layouts{
        {"1", lkOnePicture},   {"2", lkTwoPicture},  {"2diag", lkLeftDiagonal},
        {"3", lkThreePicture}, {"4", lkFourPicture}, {"custom", lkCustom}};
    return cli::layoutNamed(layouts, name, "1, 2, 2diag, 3, 4 or custom");
}

// Enforces the option combinations: --background excludes --layout, --rows and --cols; --layout
// custom needs both counts; and counts are refused with any other layout or none, since an empty
// `layout` does not compare equal to lkCustom.
void checkGrid(const ImportRequest& request) {
    if (request.background && (request.layout || request.rows || request.columns))
        throw UsageError("--background puts one picture on each slide and takes no layout");
    const bool custom = request.layout == lkCustom;
    if (custom && (!request.rows || !request.columns))
        throw UsageError("--layout custom needs --rows R and --cols C");
    if (!custom && (request.rows || request.columns))
        throw UsageError("--rows and --cols go only with --layout custom");
}

// Same scheme as the other import commands: value options consume the next argument, --background
// is a bare flag, the first plain argument is the deck and the rest are picture files, made
// absolute against the current directory.
ImportRequest parse(const std::vector<std::string>& arguments) {
    ImportRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "-o" || argument == "--layout" ||
                                argument == "--rows" || argument == "--cols";
        if (takesValue && i + 1 == arguments.size())
            throw UsageError(argument + " needs a value");
        if (argument == "-o")
            request.output = arguments[++i];
        else if (argument == "--layout")
            request.layout = layoutNamed(arguments[++i]);
        else if (argument == "--rows")
            request.rows = gridCount(argument, arguments[++i]);
        else if (argument == "--cols")
            request.columns = gridCount(argument, arguments[++i]);
        else if (argument == "--background")
            request.background = true;
        else if (argument.starts_with("-"))
            throw UsageError("unknown option \"" + argument + "\"");
        else if (request.deck.empty())
            request.deck = argument;
        else
            request.pictures.push_back(std::filesystem::absolute(argument).u16string());
    }
    if (request.deck.empty())
        throw UsageError("no deck given");
    if (request.output.empty())
        throw UsageError("no output file given (-o OUT)");
    if (request.pictures.empty())
        throw UsageError("no picture file given");
    checkGrid(request);
    return request;
}

} // namespace

// Opens the deck, places every picture either as slide backgrounds or through a layout built from
// the request, then saves to the absolute path of OUT.
int runImportPictures(const std::vector<std::string>& arguments, std::ostream& out) {
    const ImportRequest request = parse(arguments);
    const auto application = office::server::Application::create();
    TPptApp link;
    link.ConnectPresentation(application->openPresentation(request.deck));
    const int32_t slidesBefore = link.PptPresentation->Slides()->Count();

    if (request.background) {
        PlaceBackgrounds(link, request.pictures);
    } else {
        TLayout layout;
        // The value_or(1) fallbacks serve the non-custom layouts, for which checkGrid allowed no
        // counts; for a custom layout both counts are present.
        TLayoutFactory::Build(layout, request.layout.value_or(lkOnePicture),
                              request.rows.value_or(1), request.columns.value_or(1));
        PlacePictures(link, layout, request.pictures);
    }
    link.PptPresentation->SaveAs(std::filesystem::absolute(request.output).u16string());

    // The picture figure is the number of files given, not a count of what was placed.
    out << "added " << link.PptPresentation->Slides()->Count() - slidesBefore << " slides and "
        << request.pictures.size() << " pictures\n";
    return 0;
}

} // namespace cli
