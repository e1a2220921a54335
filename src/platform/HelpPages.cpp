#include "platform/HelpPages.h"

#include "platform/FileVersion.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

bool isPlainFileName(const std::string& page) {
    return !page.empty() && page != "." && page != ".." &&
           page.find_first_of("/\\") == std::string::npos;
}

// Only places relative to the program: a program that looked in the tree it was built from would
// show that tree's pages, or none, once it is installed elsewhere.
std::vector<fs::path> helpFolders() {
    const fs::path program = executablePath();
    if (program.empty())
        return {};
    return {program.parent_path() / "english" / "help",
            program.parent_path().parent_path() / "share" / "dovudor" / "english" / "help"};
}

} // namespace

fs::path helpPagePath(const std::string& page) {
    if (!isPlainFileName(page))
        throw std::invalid_argument("\"" + page + "\" is not the name of a help page");
    std::string places;
    for (const fs::path& folder : helpFolders()) {
        std::error_code error;
        if (fs::is_regular_file(folder / page, error))
            return folder / page;
        places += (places.empty() ? "" : ", ") + folder.string();
    }
    throw std::runtime_error("The help page \"" + page + "\" is not installed (looked in " +
                             places + ")");
}

} // namespace platform
