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

std::vector<fs::path> helpFolders() {
    std::vector<fs::path> folders;
    if (const fs::path program = executablePath(); !program.empty()) {
        folders.push_back(program.parent_path() / "english" / "help");
        folders.push_back(program.parent_path().parent_path() / "share" / "dovudor" / "english" /
                          "help");
    }
    folders.push_back(fs::path(DOVUDOR_HELP_SOURCE_DIR) / "english" / "help");
    return folders;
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
