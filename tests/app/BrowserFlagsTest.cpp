// The start-up check that lets the document host show presentations in place, on a prepared
// registry store.

#include "ApplicationFixture.h"

#include "platform/BrowserFlags.h"
#include "platform/Dialogs.h"

#include <filesystem>

namespace {

using platform::PowerPointShow12;
using platform::PowerPointShow8;

// A document type's key in the store, written as a test reads it: "" no key, "-" the key without
// "BrowserFlags", "8" a DWORD, "s:8" a string.
struct BrowserFlagsCase {
    // One case of the start-up check, named for gtest by `Name`: the two keys' values before
    // start-up in the notation above, the values expected after it, and whether exactly one
    // question is expected.
    const char* Name;
    const char* Show8Before;
    const char* Show12Before;
    const char* Show8After;
    const char* Show12After;
    bool Asks;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const BrowserFlagsCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class BrowserFlagsTest : public ApplicationTest {
protected:
    // Writes one key in the notation `Read` returns. An empty value leaves the key absent, "-"
    // creates the key with no "BrowserFlags" value, "s:" writes the rest as a string, and anything
    // else goes through `std::stoi` as a DWORD.
    void Prepare(const char* Key, const std::string& Value) {
        if (Value.empty())
            return;
        platform::TRegistry Registry = ClassesRoot();
        ASSERT_TRUE(Registry.OpenKey(std::string("\\") + Key, true));
        // `rfind` from position 0 is a prefix test: it matches only when "s:" starts the value.
        if (Value.rfind("s:", 0) == 0)
            Registry.WriteString(platform::BrowserFlagsValue, Value.substr(2));
        else if (Value != "-")
            Registry.WriteInteger(platform::BrowserFlagsValue, std::stoi(Value));
    }

    // Reads a key back in the notation `Prepare` takes, so each case compares strings directly. A
    // key that cannot be opened gives "", a missing value gives "-", and a value that
    // `ReadInteger` rejects with `ERegistryException` is reread as a string and prefixed "s:".
    std::string Read(const char* Key) {
        platform::TRegistry Registry = ClassesRoot();
        if (!Registry.OpenKeyReadOnly(std::string("\\") + Key))
            return "";
        if (!Registry.ValueExists(platform::BrowserFlagsValue))
            return "-";
        try {
            return std::to_string(Registry.ReadInteger(platform::BrowserFlagsValue));
        } catch (const platform::ERegistryException&) {
            return "s:" + Registry.ReadString(platform::BrowserFlagsValue);
        }
    }

    // The check's one question: exactly one message box, with this text and caption, offering Yes
    // and No.
    void ExpectOneQuestion() {
        const auto Boxes = MessageBoxes();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].text,
                  "Can not Open Powerpoint document in Dovudor, Do you read the help?");
        EXPECT_EQ(Boxes[0].caption, "Question");
        EXPECT_EQ(Boxes[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    }
};

class BrowserFlagsCases : public BrowserFlagsTest,
                          public testing::WithParamInterface<BrowserFlagsCase> {};

// Prepares both keys, starts the program and compares the stored values with the case. An empty
// shell log and a created `PptApp` show that a No answer, or no question at all, lets start-up go
// on.
TEST_P(BrowserFlagsCases, RewritesOnlyAnEightAndStartsUp) {
    const BrowserFlagsCase& Case = GetParam();
    Prepare(PowerPointShow8, Case.Show8Before);
    Prepare(PowerPointShow12, Case.Show12Before);
    // Queued in every case; when the check asks nothing the answer simply stays unused.
    Dialogs.answerMessageBox(platform::IDNO);

    StartApplication();

    EXPECT_EQ(Read(PowerPointShow8), Case.Show8After);
    EXPECT_EQ(Read(PowerPointShow12), Case.Show12After);
    if (Case.Asks)
        ExpectOneQuestion();
    else
        EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_TRUE(Shell.opened.empty());
    ASSERT_NE(DM, nullptr);
    EXPECT_NE(DM->PptApp, nullptr) << "start-up goes on after the check";
}

// The cases show what gets rewritten. Only a DWORD of exactly 8 becomes 2, so 0, 2 and 9 stay. A
// key without the value stops the check, leaving the second key's 8 alone. A string value asks,
// and a rewrite of the first key is not undone when the second key then asks.
INSTANTIATE_TEST_SUITE_P(
    Store, BrowserFlagsCases,
    testing::Values(BrowserFlagsCase{"NoKeys", "", "", "", "", false},
                    BrowserFlagsCase{"EightBecomesTwo", "8", "", "2", "", false},
                    BrowserFlagsCase{"ZeroStays", "0", "", "0", "", false},
                    BrowserFlagsCase{"TwoStays", "2", "", "2", "", false},
                    BrowserFlagsCase{"NineHasTheBitButStays", "9", "", "9", "", false},
                    BrowserFlagsCase{"BothKeysRewritten", "8", "8", "2", "2", false},
                    BrowserFlagsCase{"OnlyTheSecondKey", "", "8", "", "2", false},
                    BrowserFlagsCase{"KeyWithoutValueEndsTheCheck", "-", "8", "-", "8", false},
                    BrowserFlagsCase{"StringValueAsks", "s:8", "8", "s:8", "8", true},
                    BrowserFlagsCase{"FirstRewriteStaysWhenTheSecondFails", "8", "s:x", "2", "s:x",
                                     true}),
    [](const testing::TestParamInfo<BrowserFlagsCase>& Info) { return Info.param.Name; });

// With the store file's write bits removed, the rewrite of "8" cannot be saved, so the check asks
// and the stored value is still "8".
TEST_F(BrowserFlagsTest, ReadOnlyStoreAsksAndKeepsTheValue) {
    Prepare(PowerPointShow8, "8");
    namespace fs = std::filesystem;
    fs::permissions(RegistryFile(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Dialogs.answerMessageBox(platform::IDNO);

    StartApplication();

    ExpectOneQuestion();
    EXPECT_EQ(Read(PowerPointShow8), "8");
    EXPECT_TRUE(Shell.opened.empty());
}

// Answering Yes makes the shell open exactly one path, the help page, and that file must exist on
// disk.
TEST_F(BrowserFlagsTest, YesOpensTheTroubleshootingPage) {
    Prepare(PowerPointShow8, "s:8");
    Dialogs.answerMessageBox(platform::IDYES);

    StartApplication();

    ExpectOneQuestion();
    ASSERT_EQ(Shell.opened.size(), 1u);
    EXPECT_TRUE(Shell.opened[0].ends_with("english/help/DovudorHelp.html")) << Shell.opened[0];
    EXPECT_TRUE(std::filesystem::is_regular_file(Shell.opened[0]));
}

} // namespace
