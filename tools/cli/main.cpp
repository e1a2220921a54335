// dovudor-cli COMMAND ARGUMENTS...: runs one command; errors go to stderr with a non-zero exit
// status (2 for a wrong call, 1 for a failure).

#include "CliCommand.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Built once on the first call and never changed afterwards, so the pointers that findCommand
// returns into it stay valid for the whole run.
const std::vector<cli::CliCommand>& commandTable() {
    static const std::vector<cli::CliCommand> commands{
        {"analyse", "FILE", "print the presentation model of a deck as JSON", cli::runAnalyse},
        {"template", "FILE", "print the presentation model that a template file builds as JSON",
         cli::runTemplate},
        {"render", "FILE --slide N [--width W] -o OUT.png",
         "draw slide N (from 1) W pixels wide (1280 unless given) as a PNG picture",
         cli::runRender},
        {"sheets", "FILE",
         "print a workbook's sheets (name, kind, visibility, used range) and the values of their "
         "used ranges as JSON",
         cli::runSheets},
        {"import-pictures",
         "DECK -o OUT [--layout 1|2|2diag|3|4|custom] [--rows R --cols C] [--background] "
         "FILE...",
         "put the pictures into new slides at the end of DECK, as many per slide as the layout "
         "has places or each as a slide's background, and save it as OUT",
         cli::runImportPictures},
        {"import-excel",
         "DECK -o OUT [--layout 1|2|2left|2right|3|4|custom] [--rows R --cols C] [--chart NAME] "
         "[--title ROW,COL] [--start ROW,COL] BOOK...",
         "make a chart of every worksheet's data (from --start, A1 unless given) on new slides "
         "at the end of DECK, titled by the --title cell, and save it as OUT",
         cli::runImportExcel},
    };
    return commands;
}

// Prints one two-line entry per command, in table order: the call form, then the indented summary.
void printUsage(std::ostream& out) {
    out << "usage: dovudor-cli COMMAND [ARGUMENTS]\n";
    for (const cli::CliCommand& command : commandTable())
        out << "  dovudor-cli " << command.name << ' ' << command.arguments << "\n      "
            << command.summary << '\n';
}

// Matches the whole name exactly and case-sensitively; main treats the nullptr result as an
// unknown command.
const cli::CliCommand* findCommand(const std::string& name) {
    for (const cli::CliCommand& command : commandTable()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    // With no command name there is nothing to run, so this counts as a wrong call, with status 2.
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    const cli::CliCommand* command = findCommand(argv[1]);
    if (!command) {
        std::cerr << "dovudor-cli: unknown command \"" << argv[1] << "\"\n";
        printUsage(std::cerr);
        return 2;
    }
    // UsageError is handled first, so that a wrong call gets the command's usage line and status 2
    // rather than the generic status 1.
    try {
        // Only the words after the command name are passed on: "dovudor-cli render a.pptx --slide
        // 3" gives {"a.pptx", "--slide", "3"}; the command's return value becomes the exit status.
        return command->run(std::vector<std::string>(argv + 2, argv + argc), std::cout);
    } catch (const cli::UsageError& error) {
        std::cerr << "dovudor-cli " << command->name << ": " << error.what() << '\n'
                  << "usage: dovudor-cli " << command->name << ' ' << command->arguments << '\n';
        return 2;
    } catch (const std::exception& error) {
        // Any other failure, such as a file that does not load, prints only its message.
        std::cerr << "dovudor-cli " << command->name << ": " << error.what() << '\n';
        return 1;
    }
}
