/*
 * Checks the shipped help pages: that their links and anchors resolve within the two pages, that
 * they cover each menu command and the troubleshooting topics, and that helpPagePath finds the
 * pages beside the running program and rejects any name that is not an existing page name.
 * Contents are read from the source tree, while paths are checked against where the program runs.
 */
#include "platform/HelpPages.h"
#include "platform/FileVersion.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <stdexcept>

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Contents come from the source tree, so the content checks do not depend on an installation.
const fs::path helpFolder = fs::path(DOVUDOR_SOURCE_DIR) / "resources/help/english/help";

// Returns the first capture group of each match, in order, so each pattern passed needs at least
// one group.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(HelpPages, EveryLinkAndAnchorResolvesWithinTheHelp) {
    std::map<std::string, std::set<std::string>> anchors;
    std::map<std::string, std::string> pages;
    for (const char* page : {MainHelpPage, TroubleshootingHelpPage}) {
        pages[page] = platformtest::readFile(helpFolder / page);
        ASSERT_FALSE(pages[page].empty()) << page;
        for (const std::string& id : matches(pages[page], std::regex(R"re(\bid="([^"]*)")re")))
            EXPECT_TRUE(anchors[page].insert(id).second) << page << ": id " << id << " twice";
    }
    for (const auto& [page, html] : pages) {
        SCOPED_TRACE(page);
        EXPECT_NE(html.find("<title>"), std::string::npos);
        EXPECT_EQ(html.find("src="), std::string::npos) << "pages load nothing from elsewhere";
        EXPECT_EQ(html.find("<link"), std::string::npos);
        for (const std::string& link : matches(html, std::regex(R"re(href="([^"]*)")re"))) {
            const std::size_t hash = link.find('#');
            // A link starting with '#' points into its own page; otherwise the part before '#', or
            // the whole link, must name one of the two pages.
            const std::string target = hash == 0 ? page : link.substr(0, hash);
            ASSERT_TRUE(pages.count(target)) << link << " leaves the help";
            if (hash != std::string::npos) {
                EXPECT_TRUE(anchors[target].count(link.substr(hash + 1))) << link;
            }
        }
    }
}

TEST(HelpPages, ExplainEveryCommandAndTheBrowserFlagsSetting) {
    const std::string help = platformtest::readFile(helpFolder / MainHelpPage);
    for (const char* command : {"Open Powerpoint File...",
                                "Save",
                                "Quit",
                                "Analysis Presentation",
                                "Super Format Painter",
                                "Batch Import Picture...",
                                "Import Excel Data",
                                "Open Template...",
                                "About",
                                "Help",
                                "Powerpoint Navigator",
                                "Delete Select slide",
                                "ViewApp",
                                "Delete Shape",
                                "ViewSlide",
                                "ViewShape",
                                "NewGroup",
                                "Delete Group",
                                "Edit Group",
                                "Super Painter Apply",
                                "Group Edit",
                                "As Shape",
                                "As Background",
                                "Custom...",
                                "Custom Chart Table",
                                "Has Title",
                                "are you sure Quit ?"})
        EXPECT_NE(help.find(command), std::string::npos) << command;

    const std::string troubleshooting =
        platformtest::readFile(helpFolder / TroubleshootingHelpPage);
    // Beyond the error message, the troubleshooting page must name the BrowserFlags setting, both
    // PowerPoint types, and the store file and its variable.
    for (const char* topic :
         {"Can not Open Powerpoint document in Dovudor, Do you read the help?", "BrowserFlags",
          "PowerPoint.Show.8", "PowerPoint.Show.12", "libreoffice-impress", "registry.json",
          "DOVUDOR_REGISTRY_FILE", "password"})
        EXPECT_NE(troubleshooting.find(topic), std::string::npos) << topic;
}

bool liesWithin(const fs::path& path, const fs::path& folder) {
    // A result that is empty or starts with ".." means path is not under folder; /opt/d/share/x
    // against /opt/d gives share/x, which passes.
    const fs::path relative = fs::relative(path, folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Also run from an installed bin folder by the installation's test: wherever the program is, its
// pages are found relative to it, never in the tree it was built from.
TEST(HelpPages, PathsLeadToThePages) {
    // Two levels up from the executable, the folder holding the folder the program runs from.
    const fs::path installation = executablePath().parent_path().parent_path();
    for (const char* page : {MainHelpPage, TroubleshootingHelpPage}) {
        const fs::path path = helpPagePath(page);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_TRUE(liesWithin(path, installation)) << path << " lies outside " << installation;
        EXPECT_EQ(path.filename(), page);
        EXPECT_EQ(path.parent_path().filename(), "help");
        EXPECT_EQ(path.parent_path().parent_path().filename(), "english");
    }
    EXPECT_THROW(helpPagePath("Missing.html"), std::runtime_error);
    // Empty and dot names, climbs, absolute paths and names with a backslash give
    // invalid_argument, unlike the runtime_error of a page that is missing.
    for (const char* name : {"", ".", "..", "../help/Dovudor.html", "/etc/passwd", "a\\b.html"})
        EXPECT_THROW(helpPagePath(name), std::invalid_argument) << name;
}

} // namespace
