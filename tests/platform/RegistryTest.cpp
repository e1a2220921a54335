/*
 * Tests TRegistry, a registry-like key and value store kept in a JSON file, and registryStorePath,
 * which picks that file from environment variables. Each RegistryTest works on a store inside its
 * own scratch folder. It writes through one instance and then reads through another, or checks the
 * file's text directly. The tests pin down names that compare without case, separate roots,
 * relative and absolute key paths, and the exceptions for missing or mistyped values. They also
 * check that writes are refused without a writable key or file, and that a damaged store raises
 * but is left unchanged.
 */
#include "platform/Registry.h"

#include "TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace platform;
using platformtest::readFile;
using platformtest::writeFile;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Each test gets a fresh fixture, so the scratch folder starts empty and the store's config folder
// does not exist until a write creates it.
class RegistryTest : public ::testing::Test {
protected:
    // The store sits one folder below the scratch folder, so the first write must also create that
    // folder, as the first test checks.
    fs::path store() const { return folder.path() / "config" / "registry.json"; }

    // A registry on the test's store, rooted where the data module looks.
    TRegistry classesRoot() const {
        // A registry made from a path alone starts at HKEY_CURRENT_USER, as RootsAreSeparate
        // shows, so the root is switched before any key is opened.
        TRegistry registry(store());
        registry.RootKey = HKEY_CLASSES_ROOT;
        return registry;
    }

    // Writes one integer through its own registry, which is destroyed on return; a failed OpenKey
    // records a failure and leaves this helper without writing.
    void writeFlags(const std::string& key, int32_t value) {
        TRegistry registry = classesRoot();
        ASSERT_TRUE(registry.OpenKey(key, true));
        registry.WriteInteger("BrowserFlags", value);
    }

    platformtest::ScratchFolder folder;
};

// The message of the ERegistryException that `action` throws.
template <class Action>
std::string registryError(Action action) {
    // Returns the message of the first ERegistryException; any other exception type passes through
    // to the test, and no throw at all records a failure and yields an empty string.
    try {
        action();
    } catch (const ERegistryException& error) {
        return error.what();
    }
    ADD_FAILURE() << "no ERegistryException";
    return {};
}

// One instance writes inside an inner scope and a fresh one reads, so the check covers the file
// and not one object's memory; non-ASCII text and a negative integer must come back unchanged.
TEST_F(RegistryTest, ValuesPersistAcrossInstancesAndFolderIsCreated) {
    {
        TRegistry writer = classesRoot();
        ASSERT_TRUE(writer.OpenKey("PowerPoint.Show.8", true));
        writer.WriteInteger("BrowserFlags", 8);
        writer.WriteString("Title", "Präsentation");
        writer.WriteInteger("Negative", -1);
    }
    TRegistry reader = classesRoot();
    EXPECT_TRUE(reader.KeyExists("PowerPoint.Show.8"));
    ASSERT_TRUE(reader.OpenKeyReadOnly("PowerPoint.Show.8"));
    EXPECT_EQ(reader.ReadInteger("BrowserFlags"), 8);
    EXPECT_EQ(reader.ReadString("Title"), "Präsentation");
    EXPECT_EQ(reader.ReadInteger("Negative"), -1);
    // -1 as a 32-bit DWORD is 2^32 - 1 = 4294967295, so the file holds the unsigned form while
    // ReadInteger gives back -1.
    EXPECT_THAT(readFile(store()), HasSubstr("4294967295")) << "a DWORD is stored unsigned";
    // Saving goes through a temporary file that does not stay behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(store().parent_path()), {}), 1);
}

TEST_F(RegistryTest, KeyAndValueNamesCompareWithoutCase) {
    writeFlags("PowerPoint.Show.12", 8);
    TRegistry registry = classesRoot();
    EXPECT_TRUE(registry.KeyExists("POWERPOINT.SHOW.12"));
    ASSERT_TRUE(registry.OpenKey("powerpoint.show.12", false));
    EXPECT_TRUE(registry.ValueExists("browserflags"));
    // Writing under an upper-case spelling replaces the existing value rather than adding a
    // second, so the read under the first spelling sees 2.
    registry.WriteInteger("BROWSERFLAGS", 2);
    EXPECT_EQ(registry.ReadInteger("BrowserFlags"), 2);

    const std::string stored = readFile(store());
    // The file keeps the spellings used when the key and value were first made; later spellings
    // only find them.
    EXPECT_THAT(stored, HasSubstr("\"PowerPoint.Show.12\"")) << "first spelling is kept";
    EXPECT_THAT(stored, HasSubstr("\"BrowserFlags\""));
    EXPECT_THAT(stored, ::testing::Not(HasSubstr("BROWSERFLAGS")));
}

TEST_F(RegistryTest, RootsAreSeparate) {
    writeFlags("PowerPoint.Show.8", 8);
    // Keys written under HKEY_CLASSES_ROOT in the same file are not visible from the default
    // HKEY_CURRENT_USER root.
    TRegistry user(store());
    EXPECT_EQ(user.RootKey, HKEY_CURRENT_USER);
    EXPECT_FALSE(user.KeyExists("PowerPoint.Show.8"));
}

TEST_F(RegistryTest, KeyPathsAreRelativeToTheOpenKeyUnlessTheyStartWithABackslash) {
    TRegistry registry = classesRoot();
    ASSERT_TRUE(registry.OpenKey("Software", true));
    // A path without a leading backslash is appended to the open key, so Software then
    // Dovudor\Settings gives Software\Dovudor\Settings.
    ASSERT_TRUE(registry.OpenKey("Dovudor\\Settings", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Dovudor\\Settings");
    // A leading backslash starts again from the root, so the current path becomes Other and not
    // Software\Dovudor\Settings\Other.
    ASSERT_TRUE(registry.OpenKey("\\Other", true));
    EXPECT_EQ(registry.CurrentPath(), "Other");
    registry.CloseKey();
    // After CloseKey, relative paths resolve from the root, and Software\Dovudor exists because it
    // lies on the path of a created key.
    EXPECT_TRUE(registry.KeyExists("Software\\Dovudor"));
    // Leading and trailing backslashes and letter case are ignored when looking a key up.
    EXPECT_TRUE(registry.KeyExists("\\software\\dovudor\\settings\\"));
    // Matching is by whole path segment: Dovudo is the start of an existing name but is not a key.
    EXPECT_FALSE(registry.KeyExists("Software\\Dovudo"));
}

TEST_F(RegistryTest, MissingKeysAndValues) {
    TRegistry registry = classesRoot();
    EXPECT_FALSE(registry.KeyExists("PowerPoint.Show.8"));
    EXPECT_FALSE(registry.OpenKey("PowerPoint.Show.8", false));
    EXPECT_FALSE(registry.OpenKeyReadOnly("PowerPoint.Show.8"));
    // KeyExists, OpenKey without create and OpenKeyReadOnly all fail here without writing a store
    // file.
    EXPECT_FALSE(fs::exists(store())) << "looking creates nothing";
    EXPECT_FALSE(registry.ValueExists("BrowserFlags")) << "no key is open";

    ASSERT_TRUE(registry.OpenKey("PowerPoint.Show.8", true));
    EXPECT_TRUE(fs::exists(store())) << "a created key is stored at once";
    EXPECT_FALSE(registry.ValueExists("BrowserFlags"));
    // A missing value reads as an empty string from ReadString, while ReadInteger raises instead
    // of returning a default.
    EXPECT_EQ(registry.ReadString("BrowserFlags"), "");
    EXPECT_EQ(registryError([&] { registry.ReadInteger("BrowserFlags"); }),
              "Failed to get data for 'BrowserFlags'");
}

TEST_F(RegistryTest, ReadingAValueOfTheOtherTypeRaises) {
    {
        TRegistry writer = classesRoot();
        ASSERT_TRUE(writer.OpenKey("PowerPoint.Show.8", true));
        writer.WriteString("BrowserFlags", "8");
        writer.WriteInteger("Count", 3);
    }
    TRegistry reader = classesRoot();
    ASSERT_TRUE(reader.OpenKeyReadOnly("PowerPoint.Show.8"));
    // Each value keeps the type it was written with; reading it through the other type's method
    // raises, even when the string's text is a valid number.
    EXPECT_EQ(registryError([&] { reader.ReadInteger("BrowserFlags"); }),
              "Invalid data type for 'BrowserFlags'");
    EXPECT_EQ(registryError([&] { reader.ReadString("Count"); }), "Invalid data type for 'Count'");
}

// The messages differ between having no key open and having one opened read-only, and neither
// failed write changes the store's bytes.
TEST_F(RegistryTest, WritingWithoutAWritableKeyRaisesAndChangesNothing) {
    writeFlags("PowerPoint.Show.8", 8);
    const std::string before = readFile(store());

    TRegistry registry = classesRoot();
    EXPECT_THAT(registryError([&] { registry.WriteInteger("BrowserFlags", 2); }),
                HasSubstr("Failed to set data for 'BrowserFlags': no key is open"));
    ASSERT_TRUE(registry.OpenKeyReadOnly("PowerPoint.Show.8"));
    EXPECT_THAT(registryError([&] { registry.WriteInteger("BrowserFlags", 2); }),
                HasSubstr("Failed to set data for 'BrowserFlags': the key was opened read-only"));
    EXPECT_EQ(readFile(store()), before);
}

TEST_F(RegistryTest, ReadOnlyStoreFileRefusesWrites) {
    writeFlags("PowerPoint.Show.8", 8);
    TRegistry opened = classesRoot();
    ASSERT_TRUE(opened.OpenKey("PowerPoint.Show.8", false));
    // Only read permission is left on the file after the registry opened it, so the case covers a
    // store that became read-only while in use.
    fs::permissions(store(), fs::perms::owner_read | fs::perms::group_read);
    const std::string before = readFile(store());

    // A new registry cannot OpenKey even an existing key without creating it, since OpenKey with
    // false still opens for writing; the registry opened earlier raises on write with a message
    // naming the store path, yet can still read.
    EXPECT_FALSE(classesRoot().OpenKey("PowerPoint.Show.8", false));
    EXPECT_THAT(registryError([&] { opened.WriteInteger("BrowserFlags", 2); }),
                ::testing::AllOf(HasSubstr("Failed to set data for 'BrowserFlags'"),
                                 HasSubstr("read-only"), HasSubstr(store().string())));
    EXPECT_EQ(opened.ReadInteger("BrowserFlags"), 8) << "reading still works";
    EXPECT_EQ(readFile(store()), before);
}

TEST_F(RegistryTest, ReadOnlyOrBlockedFolderRefusesWrites) {
    writeFlags("PowerPoint.Show.8", 8);
    TRegistry opened = classesRoot();
    ASSERT_TRUE(opened.OpenKey("PowerPoint.Show.8", false));
    // The folder keeps owner read and execute, so the store inside stays readable, but nothing in
    // it can be created or replaced; a new key cannot be opened for writing and writes from the
    // opened registry raise.
    fs::permissions(store().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_FALSE(classesRoot().OpenKey("PowerPoint.Show.12", true));
    EXPECT_THAT(registryError([&] { opened.WriteInteger("BrowserFlags", 2); }),
                HasSubstr("read-only"));
    EXPECT_EQ(opened.ReadInteger("BrowserFlags"), 8);

    // A file where the store's folder should be.
    writeFile(folder.path() / "blocked", "");
    // The store's parent path is a regular file, so its folder cannot be made, and OpenKey with
    // create reports false instead of raising.
    TRegistry blocked(folder.path() / "blocked" / "registry.json");
    EXPECT_FALSE(blocked.OpenKey("Software", true));
}

// Each entry is a store file the registry must reject: any access raises an error naming the file
// and the word damaged, creating a key also raises, and the file keeps exactly the bytes written.
// Because names compare without case, K and k count as one key, and V and v as one value.
TEST_F(RegistryTest, DamagedStoreIsReportedAndNeverOverwritten) {
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"", "empty file"},
        {"{\"HKEY_CLASSES_ROOT\": {", "truncated"},
        {"[1, 2]", "not an object"},
        {R"({"HKEY_CLASSES_ROOT": 5})", "root not an object"},
        {R"({"HKEY_CLASSES_ROOT": {"K": 5}})", "key not an object"},
        {R"({"HKEY_CLASSES_ROOT": {"\\K": {}}})", "key name with a backslash at the start"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {}, "k": {}}})", "key twice"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {"V": 8}}})", "value without type"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {"V": {"type": "binary", "data": 8}}}})", "unknown type"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {"V": {"type": "dword", "data": -1}}}})", "negative"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {"V": {"type": "dword", "data": 1.5}}}})", "fraction"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {"V": {"type": "dword", "data": 4294967296}}}})",
         "too large"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {"V": {"type": "dword", "data": "8"}}}})", "text"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {"V": {"type": "string", "data": 8}}}})", "number"},
        {R"({"HKEY_CLASSES_ROOT": {"K": {"V": {"type": "string", "data": ""},
                                          "v": {"type": "string", "data": ""}}}})",
         "value twice"},
    };
    // writeFile does not create folders, so the config folder is made once before the loop.
    fs::create_directories(store().parent_path());
    for (const auto& [contents, fault] : damaged) {
        SCOPED_TRACE(fault);
        writeFile(store(), contents);
        TRegistry registry = classesRoot();
        EXPECT_THAT(registryError([&] { registry.KeyExists("K"); }),
                    ::testing::AllOf(HasSubstr(store().string()), HasSubstr("damaged")));
        EXPECT_ANY_THROW(registry.OpenKey("New", true));
        EXPECT_EQ(readFile(store()), contents);
    }
}

TEST_F(RegistryTest, KeysOnlyImpliedByDeeperKeysExistAndCanBeWritten) {
    fs::create_directories(store().parent_path());
    // The store lists only A\B, so A exists only as its prefix, and the top-level member Unrelated
    // is not a root the registry uses.
    writeFile(store(), R"({"HKEY_CLASSES_ROOT": {"A\\B": {}}, "Unrelated": [1]})");
    TRegistry registry = classesRoot();
    // Opening the implied key a succeeds without creating it by matching A without case, and
    // writing a value into it keeps the deeper key and the unknown member.
    ASSERT_TRUE(registry.OpenKey("a", false));
    registry.WriteInteger("Value", 1);
    EXPECT_EQ(classesRoot().KeyExists("A\\B"), true);
    EXPECT_THAT(readFile(store()), HasSubstr("Unrelated")) << "members we do not know are kept";
}

// Sets an environment variable for the life of the guard.
class EnvironmentVariable {
public:
    // Keeps the previous value, if any, before changing the variable; a null value removes the
    // variable. Only the name pointer is held, so the name must outlive the guard.
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Puts the old value back, or removes the variable when it was unset before the guard.
    ~EnvironmentVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RegistryStorePath, ComesFromTheEnvironment) {
    struct Case {
        const char* file;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // A non-empty DOVUDOR_REGISTRY_FILE is used as is. Otherwise an absolute XDG_CONFIG_HOME gives
    // XDG_CONFIG_HOME/Dovudor/registry.json. An empty file variable and a relative XDG_CONFIG_HOME
    // are both passed over, falling back to HOME/.config/Dovudor/registry.json, as when neither is
    // set.
    const Case cases[] = {
        {"/stores/x/store.json", "/xdg", "/users/u", "/stores/x/store.json"},
        {nullptr, "/xdg", "/users/u", "/xdg/Dovudor/registry.json"},
        {"", "relative/xdg", "/users/u", "/users/u/.config/Dovudor/registry.json"},
        {nullptr, nullptr, "/users/u", "/users/u/.config/Dovudor/registry.json"},
    };
    for (const Case& c : cases) {
        // The guards live inside the loop body, so each case's variables are restored before the
        // next case sets its own.
        EnvironmentVariable file("DOVUDOR_REGISTRY_FILE", c.file);
        EnvironmentVariable xdg("XDG_CONFIG_HOME", c.xdg);
        EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(registryStorePath(), c.expected);
    }
}

} // namespace
