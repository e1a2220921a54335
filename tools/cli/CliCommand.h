#pragma once

// A command of dovudor-cli: its name, how it is called, and what runs it. A command writes its
// result to `out` and returns the exit status; it raises UsageError for arguments it cannot
// take and any other exception for a failure, which the dispatcher reports on stderr.

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CliCommand {
    std::string_view name;
    std::string_view arguments; // "FILE"
    std::string_view summary;
    std::function<int(const std::vector<std::string>& arguments, std::ostream& out)> run;
};

// analyse FILE: the presentation model of a deck as JSON.
int runAnalyse(const std::vector<std::string>& arguments, std::ostream& out);

// template FILE: the presentation model that a template file builds, as JSON.
int runTemplate(const std::vector<std::string>& arguments, std::ostream& out);

// render FILE --slide N [--width W] -o OUT.png: one slide drawn as a PNG picture.
int runRender(const std::vector<std::string>& arguments, std::ostream& out);

// sheets FILE: the sheets of a workbook and the values of their used ranges as JSON.
int runSheets(const std::vector<std::string>& arguments, std::ostream& out);

// import-pictures DECK -o OUT [--layout ...] [--rows R --cols C] [--background] FILE...:
// pictures placed into new slides through the layout engine or as their backgrounds, the deck
// saved as OUT.
int runImportPictures(const std::vector<std::string>& arguments, std::ostream& out);

// import-excel DECK -o OUT [--layout ...] [--rows R --cols C] [--chart NAME] [--title ROW,COL]
// [--start ROW,COL] BOOK...: every worksheet a chart of its data on new slides, the deck saved
// as OUT.
int runImportExcel(const std::vector<std::string>& arguments, std::ostream& out);

} // namespace cli
