/*
 * Tests how the platform layer turns POSIX locale names into numeric locale identifiers, and how
 * GetSystemDefaultLCID chooses which environment variable to read.
 */
#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace platform;

TEST(SystemLocale, LocaleNamesMapToTheirIdentifiers) {
    // Encoding and @modifier suffixes are ignored, and a language without a territory still gets
    // one identifier. Unknown names, C, C.UTF-8, POSIX and the empty name all give the same
    // identifier as en_US.UTF-8.
    const std::pair<const char*, int32_t> cases[] = {
        {"en_US.UTF-8", 1033}, {"de_DE.UTF-8", 1031}, {"zh_CN.UTF-8", 2052},
        {"de_AT", 3079},       {"fr_CA.utf8", 3084},  {"pt_BR", 1046},
        {"de_DE@euro", 1031},  {"ja_JP.eucJP", 1041}, {"en_GB.ISO-8859-1", 2057},
        {"de_BE.UTF-8", 1031}, // territory not listed: the language's main country
        {"es", 3082},          {"xx_YY", 1033},       {"C", 1033},
        {"C.UTF-8", 1033},     {"POSIX", 1033},       {"", 1033},
    };
    for (const auto& [name, lcid] : cases)
        EXPECT_EQ(lcidOfLocaleName(name), lcid) << name;
}

TEST(SystemLocale, TheEnvironmentDecidesInThePosixOrder) {
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
        int32_t lcid;
    };
    // LC_ALL wins over LC_NUMERIC, which wins over LANG; an empty value counts as unset, as the
    // third case shows, and with none set the result equals that of the C locale.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "zh_CN.UTF-8", 1031},
        {nullptr, "fr_FR.UTF-8", "zh_CN.UTF-8", 1036},
        {"", "", "zh_CN.UTF-8", 2052},
        {nullptr, nullptr, nullptr, 1033},
    };
    const char* const names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    // The three variables are saved first and restored at the end, with those that were unset
    // removed again, so the test leaves the environment as it found it.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* value = std::getenv(names[i]))
            saved[i] = value;
    }
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.numeric, c.lang};
        for (int i = 0; i < 3; ++i)
            values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(GetSystemDefaultLCID(), c.lcid);
    }
    for (int i = 0; i < 3; ++i)
        saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

} // namespace
