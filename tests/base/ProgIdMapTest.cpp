/*
 * Checks the small base helpers. ProgIdMap finds a registered id when asked for that id in any
 * ASCII letter case, or for that id followed by a dot and a version number. The ASCII case helpers
 * fold only the letters A to Z. quoted wraps text or a path in double quotes so blanks and empty
 * names show. TemporaryFolder makes a distinct directory for each instance and removes it, content
 * included, when it goes out of scope.
 */
#include "base/ProgIdMap.h"
#include "base/AsciiCase.h"
#include "base/Quoted.h"
#include "base/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ProgIdMap, FindsAsServersFindTheirClasses) {
    base::ProgIdMap<int> map;
    map.add("MSGraph.Chart", 1);
    map.add("Excel.Sheet.8", 2);
    map.add("Excel.Sheet", 3);
    struct Case {
        const char* progId;
        // A null expected means the lookup must find nothing.
        const int* expected;
    };
    const int one = 1, two = 2, three = 3;
    const Case cases[] = {
        {"MSGraph.Chart", &one},
        {"msgraph.CHART", &one},
        {"MSGraph.Chart.8", &one},
        {"Excel.Sheet.8", &two},
        {"EXCEL.SHEET.8", &two},
        {"Excel.Sheet.12", &three},
        {"MSGraph", nullptr},
        {"MSGraph.Chart.", nullptr},
        {"MSGraph.Chart.x8", nullptr},
        {"MSGraph.Chart.8.1", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const int* found = map.find(c.progId);
        if (c.expected)
            EXPECT_TRUE(found && *found == *c.expected) << c.progId;
        else
            EXPECT_EQ(found, nullptr) << c.progId;
    }
}

TEST(ProgIdMap, ALaterRegistrationReplacesAndRemovalForgets) {
    base::ProgIdMap<int> map;
    map.add("Word.Document", 1);
    // Ids that differ only in case are one key, so this later add replaces the value 1.
    map.add("WORD.document", 2);
    ASSERT_NE(map.find("word.document"), nullptr);
    EXPECT_EQ(*map.find("word.document"), 2);
    // Removal also ignores case, so the key added as "WORD.document" is forgotten.
    map.remove("Word.DOCUMENT");
    EXPECT_EQ(map.find("Word.Document"), nullptr);
}

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    EXPECT_TRUE(base::equalIgnoringAsciiCase(".PPTX", ".pptx"));
    EXPECT_FALSE(base::equalIgnoringAsciiCase(".ppt", ".pptx"));
    // Letters beyond ASCII are never folded: "É" and "é" stay different.
    EXPECT_FALSE(base::equalIgnoringAsciiCase(u"\u00C9", u"\u00E9"));
    // The codes of '[' and '{' differ as an upper and lower letter would, but they are not letters
    // and are never equated.
    EXPECT_FALSE(base::equalIgnoringAsciiCase("[", "{"));
    EXPECT_TRUE(base::startsWithIgnoringAsciiCase(u"MSGraph.Chart.8", u"msgraph.chart"));
    // A prefix longer than the string never matches.
    EXPECT_FALSE(base::startsWithIgnoringAsciiCase(u"MSGraph", u"msgraph.chart"));
    EXPECT_EQ(base::lowerAscii("Excel.Sheet.8"), "excel.sheet.8");
}

TEST(Quoted, KeepsBlanksAndEmptyNamesVisible) {
    EXPECT_EQ(base::quoted(" a "), "\" a \"");
    EXPECT_EQ(base::quoted(""), "\"\"");
    EXPECT_EQ(base::quoted(std::filesystem::path("dir/deck.pptx")), "\"dir/deck.pptx\"");
}

TEST(TemporaryFolder, IsPrivateAndGoesWithItsContent) {
    std::filesystem::path kept;
    {
        const base::TemporaryFolder first("test");
        const base::TemporaryFolder second("test");
        kept = first.path();
        // Two folders with the same prefix still get separate paths.
        EXPECT_NE(first.path(), second.path());
        EXPECT_TRUE(std::filesystem::is_directory(kept));
        EXPECT_NE(kept.filename().string().find("dovudor-test-"), std::string::npos);
        std::filesystem::create_directory(kept / "sub");
        std::ofstream(kept / "sub" / "file.txt") << "content";
    }
    // Leaving the scope removed the folder together with the nested folder and file.
    EXPECT_FALSE(std::filesystem::exists(kept));
}

} // namespace
