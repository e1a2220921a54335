/*
 * Checks how a document's extension picks its registry type, and how the BrowserFlags value under
 * that type decides whether the document opens inside the host. Each fixture test writes a
 * JSON-backed registry in a scratch folder with store, then reads it back through fresh TRegistry
 * objects, so no open key or root is shared between a write and a read.
 */
#include "platform/BrowserFlags.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Only a final .ppt or .pptx matches, in any case; a dot in a folder name, a further suffix such
// as .bak, or a bare "ppt" gives the empty type.
TEST(BrowserFlags, DocumentTypeFollowsTheExtensionInAnyCase) {
    const std::pair<const char*, std::string> cases[] = {
        {"/a/deck.ppt", PowerPointShow8},
        {"deck.PPT", PowerPointShow8},
        {"deck.pptx", PowerPointShow12},
        {"/a/b.c/DECK.Pptx", PowerPointShow12},
        {"deck.pps", ""},
        {"deck.ppt.bak", ""},
        {"ppt", ""},
        {"", ""},
    };
    for (const auto& [file, type] : cases)
        EXPECT_EQ(documentTypeOf(file), type) << file;
}

class BrowserFlagsStore : public ::testing::Test {
protected:
    TRegistry registry() const { return TRegistry(folder.path() / "registry.json"); }

    // Writes under HKEY_CLASSES_ROOT, the root the reads are expected to search, and creates the
    // key when it is absent.
    void store(const std::string& key, int32_t flags) {
        TRegistry writer = registry();
        writer.RootKey = HKEY_CLASSES_ROOT;
        ASSERT_TRUE(writer.OpenKey(key, true));
        writer.WriteInteger(BrowserFlagsValue, flags);
    }

    platformtest::ScratchFolder folder;
};

TEST_F(BrowserFlagsStore, ReadsTheFlagsOfATypeUnderClassesRoot) {
    EXPECT_EQ(readBrowserFlags(registry(), PowerPointShow8), std::nullopt) << "no key";
    store(PowerPointShow8, 8);
    EXPECT_EQ(readBrowserFlags(registry(), PowerPointShow8), 8u);
    EXPECT_EQ(readBrowserFlags(registry(), PowerPointShow12), std::nullopt);

    // The caller's registry keeps its root and open key.
    TRegistry caller = registry();
    ASSERT_TRUE(caller.OpenKey("Software", true));
    EXPECT_EQ(readBrowserFlags(caller, "powerpoint.show.8"), 8u);
    EXPECT_EQ(caller.CurrentPath(), "Software");
    // HKEY_CURRENT_USER is the root a fresh TRegistry starts with here, so the read has not left
    // its own root set on the caller's object.
    EXPECT_EQ(caller.RootKey, HKEY_CURRENT_USER);
}

TEST_F(BrowserFlagsStore, AFlagsValueThatIsNotADwordRaises) {
    TRegistry writer = registry();
    writer.RootKey = HKEY_CLASSES_ROOT;
    ASSERT_TRUE(writer.OpenKey(PowerPointShow12, true));
    writer.WriteString(BrowserFlagsValue, "8");
    EXPECT_THROW(readBrowserFlags(registry(), PowerPointShow12), ERegistryException);
    // Storing the flags as a string makes the direct read throw, while opensInPlace catches that
    // and answers as if no flags were stored.
    EXPECT_TRUE(opensInPlace(registry(), "deck.pptx")) << "an unreadable setting is no setting";
}

TEST_F(BrowserFlagsStore, OnlyTheSeparateWindowBitKeepsADocumentOutOfTheHost) {
    const std::pair<int32_t, bool> cases[] = {
        {0, true}, {2, true}, {8, false}, {0x18, false}, {0x24, true}};
    for (const auto& [flags, inPlace] : cases) {
        store(PowerPointShow8, flags);
        EXPECT_EQ(opensInPlace(registry(), "/x/deck.ppt"), inPlace) << flags;
        EXPECT_TRUE(opensInPlace(registry(), "/x/deck.pptx")) << "another type's key";
    }
}

TEST_F(BrowserFlagsStore, ADamagedStoreCountsAsNoSetting) {
    // A lone brace is not valid JSON, so reading the store fails; opensInPlace still answers true
    // while the direct read throws.
    platformtest::writeFile(folder.path() / "registry.json", "{");
    EXPECT_TRUE(opensInPlace(registry(), "deck.ppt"));
    EXPECT_THROW(readBrowserFlags(registry(), PowerPointShow8), ERegistryException);
}

} // namespace
