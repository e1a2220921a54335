// import-excel DECK -o OUT [--layout 1|2|2left|2right|3|4|custom] [--rows R --cols C]
// [--chart NAME] [--title ROW,COL] [--start ROW,COL] BOOK...: every worksheet of the workbooks
// becomes a chart of its data on new slides at the end of the deck, as the program's Excel
// import makes them, and the deck is saved under another name.

#include "CliCommand.h"
#include "LayoutOptions.h"

#include "automation/WideStrings.h"
#include "import/w_ExcelImport.h"
#include "office/server/Application.h"
#include "office/server/workbook/WorkbookApplication.h"
#include "powerpoint/w_PowerpointObject.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

namespace cli {
namespace {

// The parsed command line: the deck to open, the name to save under, the layout with its optional
// grid size, and in `import` the workbook paths, chart type, title cell and start cell handed to
// ImportExcelData; any import field that no option sets keeps TExcelImportRequest's own default.
struct ExcelRequest {
    std::string deck;
    std::string output;
    TLayoutKind layout = lkOnePicture;
    std::optional<int> rows;
    std::optional<int> columns;
    TExcelImportRequest import;
};

// This command's layout names, with separate left and right diagonal layouts; the shared lookup
// throws a UsageError listing these choices for any other name.
TLayoutKind layoutNamed(const std::string& name) {
    static const std::map<std::string, TLayoutKind> layouts{
        {"1", lkOnePicture},         {"2", lkTwoPicture},   {"2left", lkLeftDiagonal},
        {"2right", lkRightDiagonal}, {"3", lkThreePicture}, {"4", lkFourPicture},
        {"custom", lkCustom}};
    return cli::layoutNamed(layouts, name, "1, 2, 2left, 2right, 3, 4 or custom");
}

// The name is checked against ChartTypeNames before ResolveChartType sees it, so only a listed
// name is resolved and anything else is a usage error quoting the name as given.
int32_t chartNamed(const std::string& name) {
    const std::u16string wide = automation::toWide(name);
    const auto& names = ChartTypeNames();
    if (std::ranges::find(names, wide) == names.end())
        throw UsageError("--chart takes a chart type such as ColumnClustered, BarStacked or "
                         "3DPieExploded, not \"" +
                         name + "\"");
    return ResolveChartType(wide);
}

// "ROW,COL", both from 1.
std::pair<int32_t, int32_t> cellNamed(const std::string& option, const std::string& text) {
    // Splits at the first comma and parses each side whole: "3,2" gives {3, 2}, while "3,",
    // "3,2,1", "x,2" and "0,2" all fail, the last because both numbers count from 1.
    const std::size_t comma = text.find(',');
    const auto number = [&](std::string_view part) {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || value < 1)
            throw UsageError(option + " takes ROW,COL, two whole numbers from 1, not \"" + text +
                             "\"");
        return value;
    };
    // With no comma there is nothing to split; parsing the empty part always fails, so this raises
    // the same usage error as any other bad cell.
    if (comma == std::string::npos)
        number("");
    return {number(std::string_view(text).substr(0, comma)),
            number(std::string_view(text).substr(comma + 1))};
}

// One pass over the arguments: an option that takes a value consumes the next argument, a repeated
// option keeps its last value, the first plain argument is the deck and every later one a
// workbook; the checks after the loop need the whole line.
ExcelRequest parse(const std::vector<std::string>& arguments) {
    ExcelRequest request;
    bool layoutGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "-o" || argument == "--layout" ||
                                argument == "--rows" || argument == "--cols" ||
                                argument == "--chart" || argument == "--title" ||
                                argument == "--start";
        // Checked before `++i`, so an option at the end never reads past the arguments.
        if (takesValue && i + 1 == arguments.size())
            throw UsageError(argument + " needs a value");
        if (argument == "-o") {
            request.output = arguments[++i];
        } else if (argument == "--layout") {
            request.layout = layoutNamed(arguments[++i]);
            layoutGiven = true;
        } else if (argument == "--rows") {
            request.rows = gridCount(argument, arguments[++i]);
        } else if (argument == "--cols") {
            request.columns = gridCount(argument, arguments[++i]);
        } else if (argument == "--chart") {
            request.import.ChartType = chartNamed(arguments[++i]);
        } else if (argument == "--title") {
            std::tie(request.import.TitleRow, request.import.TitleColumn) =
                cellNamed(argument, arguments[++i]);
            // Giving a title cell is what turns the title on.
            request.import.WithTitle = true;
        } else if (argument == "--start") {
            std::tie(request.import.StartRow, request.import.StartColumn) =
                cellNamed(argument, arguments[++i]);
        } else if (argument.starts_with("-")) {
            throw UsageError("unknown option \"" + argument + "\"");
        } else if (request.deck.empty()) {
            request.deck = argument;
        } else {
            // Made absolute against the current directory before the import opens them.
            request.import.Files.push_back(std::filesystem::absolute(argument).u16string());
        }
    }
    if (request.deck.empty())
        throw UsageError("no deck given");
    if (request.output.empty())
        throw UsageError("no output file given (-o OUT)");
    if (request.import.Files.empty())
        throw UsageError("no workbook given");
    // A custom grid needs both counts, and any other layout, the default one included, takes
    // neither.
    const bool custom = layoutGiven && request.layout == lkCustom;
    if (custom && (!request.rows || !request.columns))
        throw UsageError("--layout custom needs --rows R and --cols C");
    if (!custom && (request.rows || request.columns))
        throw UsageError("--rows and --cols go only with --layout custom");
    return request;
}

} // namespace

// Parsing comes first, so a usage error is raised before any server is started; the workbook class
// is registered before the application and TExcel are created.
int runImportExcel(const std::vector<std::string>& arguments, std::ostream& out) {
    const ExcelRequest request = parse(arguments);
    office::server::WorkbookApplication::registerClass();
    const auto application = office::server::Application::create();
    TPptApp link;
    link.ConnectPresentation(application->openPresentation(request.deck));
    const int32_t slidesBefore = link.PptPresentation->Slides()->Count();

    TLayout layout;
    TLayoutFactory::Build(layout, request.layout, request.rows.value_or(1),
                          request.columns.value_or(1));
    TExcel excel;
    if (!excel.HasApplication())
        throw std::runtime_error("the workbook server could not be started");
    TGraph2003 graph;
    int charts = 0;
    // The callback runs once per chart made and only counts; its arguments are not used.
    ImportExcelData(
        link, layout, excel, graph, request.import,
        [&](const std::u16string&, const std::u16string&, int32_t, int32_t) { ++charts; });
    link.PptPresentation->SaveAs(std::filesystem::absolute(request.output).u16string());

    // Slides added is the difference from the count taken right after opening, so slides already
    // in the deck are not counted.
    out << "added " << link.PptPresentation->Slides()->Count() - slidesBefore << " slides and "
        << charts << " charts\n";
    return 0;
}

} // namespace cli
