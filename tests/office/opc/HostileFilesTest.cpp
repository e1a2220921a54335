// Files that are not sound packages get a PackageError that names the file and the problem, never
// a crash, a hang or a huge allocation.

#include "ZipFiles.h"
#include "office/opc/Package.h"
#include "support/Corpus.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using office::Package;
using office::PackageError;
using office::PackageLimits;
using opctest::ZipItem;
using testing::AllOf;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Returns the PackageError's message, or a fixed sentence when open succeeds. Each expectation can
// then match on text, and an unexpected success shows up as a failed match instead of an escaping
// exception. When no limits are passed, PackageLimits uses its own member initialisers.
std::string openError(const fs::path& file, const PackageLimits& limits = {}) {
    try {
        Package::open(file, limits);
    } catch (const PackageError& error) {
        return error.what();
    }
    return "(opened without an error)";
}

// Puts a minimal [Content_Types].xml at the front, with one Default for the xml extension. A test
// archive then gets past the content-types check and reaches the problem under test. The items are
// taken by value, so the caller's vector is left as it was.
std::vector<ZipItem> withContentTypes(std::vector<ZipItem> items) {
    items.insert(items.begin(),
                 {"[Content_Types].xml",
                  R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                  R"(<Default Extension="xml" ContentType="application/xml"/></Types>)"});
    return items;
}

TEST(HostileFiles, CorpusFilesThatAreNotSoundPackages) {
    REQUIRE_CORPUS();
    const struct {
        const char* file;
        const char* problem;
    } cases[] = {
        // Both are compound files holding an encrypted package.
        {"pptx/oxsdk-encrypted_pptx.pptx", "encrypted (password-protected)"},
        {"xlsx/edr-agile_AES256_SHA512_CBC_pwd_password.xlsx", "encrypted (password-protected)"},
        // Local headers without a central directory.
        {"pptx/poi-Divino_Revelado.pptx", "damaged or truncated"},
        // _rels/.rels holds text after its declaration.
        {"xlsx/poi-xlsx-corrupted.xlsx", "\"_rels/.rels\""},
        // A legacy binary deck handed over as if it were a package.
        {"ppt/poi-SampleShow.ppt", "legacy binary"},
    };
    // Each message must name the full path of the file as well as the problem, because AllOf
    // requires both substrings.
    for (const auto& c : cases) {
        const fs::path file = testsupport::corpusFile(c.file);
        EXPECT_THAT(openError(file), AllOf(HasSubstr(file.string()), HasSubstr(c.problem)))
            << c.file;
    }
    // The same corrupted file is checked a second time for the parser's detail, which must give a
    // position as well as the kind of fault.
    EXPECT_THAT(openError(testsupport::corpusFile("xlsx/poi-xlsx-corrupted.xlsx")),
                AllOf(HasSubstr("not well-formed XML"), HasSubstr("at offset")));
}

TEST(HostileFiles, FilesThatAreNotZipsAtAll) {
    testsupport::ScratchFolder dir;
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty.pptx", "", "the file is empty"},
        {"text.pptx", "This is plain text, not a presentation.\n", "not even a zip file"},
        {"short.pptx", "PK", "not even a zip file"},
    };
    // The empty file has its own wording. Plain text and a two-byte file that starts like a zip
    // signature but is too short to be one both count as not a zip.
    for (const auto& c : cases) {
        opctest::writeFile(dir / c.name, c.bytes);
        EXPECT_THAT(openError(dir / c.name), AllOf(HasSubstr(c.name), HasSubstr(c.problem)))
            << c.name;
    }
    // This file is never written, so open must report that it cannot be read instead of treating
    // it as empty.
    EXPECT_THAT(openError(dir / "missing.pptx"), HasSubstr("cannot be read"));
}

TEST(HostileFiles, ATruncatedDeckIsReportedAsDamaged) {
    REQUIRE_CORPUS();
    testsupport::ScratchFolder dir;
    const std::string deck = opctest::readFile(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    // There are two cuts. Half the deck leaves only the leading entries, and dropping just the
    // last 10 bytes cuts into the end of the file, where a zip locates its directory. Both must be
    // reported as damaged, not as a different kind of error.
    for (const std::size_t length : {deck.size() / 2, deck.size() - 10}) {
        // The same scratch file is overwritten each round, and the view passes only the first
        // length bytes.
        opctest::writeFile(dir / "cut.pptx", std::string_view(deck).substr(0, length));
        EXPECT_THAT(openError(dir / "cut.pptx"), HasSubstr("damaged or truncated")) << length;
    }
}

TEST(HostileFiles, EntriesThatLeaveThePackageOrRepeatAreRefused) {
    testsupport::ScratchFolder dir;
    const struct {
        const char* entry;
        const char* problem;
    } escaping[] = {
        {"../evil.xml", "points outside the package"},
        {"ppt/../../evil.xml", "points outside the package"},
        {"/etc/evil.xml", "points outside the package"},
    };
    // A parent step, a climb past the root from inside a folder, and an absolute name are all
    // refused. The message quotes the entry name exactly as stored.
    for (const auto& c : escaping) {
        opctest::writeZip(dir / "escape.pptx", withContentTypes({{c.entry, "<x/>"}}));
        EXPECT_THAT(openError(dir / "escape.pptx"),
                    AllOf(HasSubstr(c.entry), HasSubstr(c.problem)));
    }

    // Part names compare without regard to case, so a.xml and A.XML collide even though the
    // archive holds two distinct names.
    opctest::writeZip(dir / "case.pptx", withContentTypes({{"a.xml", "<a/>"}, {"A.XML", "<b/>"}}));
    EXPECT_THAT(openError(dir / "case.pptx"), HasSubstr("name the same part"));

    // libzip refuses to write a name twice, so the second name is made equal afterwards.
    opctest::writeZip(dir / "twice.pptx",
                      withContentTypes({{"one.xml", "<a/>"}, {"two.xml", "<b/>"}}));
    std::string bytes = opctest::readFile(dir / "twice.pptx");
    // Every occurrence is patched, so the name changes wherever the archive records it. Swapping
    // three bytes for three keeps every offset and size unchanged. The next search starts at the
    // patched spot, which no longer matches, so the loop ends.
    for (std::size_t at = bytes.find("two.xml"); at != std::string::npos;
         at = bytes.find("two.xml", at))
        bytes.replace(at, 3, "one");
    opctest::writeFile(dir / "twice.pptx", bytes);
    EXPECT_THAT(openError(dir / "twice.pptx"), HasSubstr("\"one.xml\" appears twice"));
}

TEST(HostileFiles, APackageNeedsItsContentTypes) {
    testsupport::ScratchFolder dir;
    opctest::writeZip(dir / "plain.zip", {{"readme.txt", "just a zip"}});
    EXPECT_THAT(openError(dir / "plain.zip"), HasSubstr("no [Content_Types].xml"));
}

TEST(HostileFiles, TooManyEntries) {
    testsupport::ScratchFolder dir;
    std::vector<ZipItem> items;
    // Six parts plus the [Content_Types].xml added by withContentTypes make 7 entries. A limit of
    // 6 is exceeded by one, and a limit of 7 is met exactly and opens, so the check refuses only
    // counts above the limit.
    for (int i = 0; i < 6; ++i)
        items.push_back({"part" + std::to_string(i) + ".xml", "<x/>"});
    opctest::writeZip(dir / "many.pptx", withContentTypes(items));
    PackageLimits limits;
    limits.maxEntries = 6;
    EXPECT_THAT(openError(dir / "many.pptx", limits), HasSubstr("7 entries, more than the 6"));
    limits.maxEntries = 7;
    EXPECT_NO_THROW(Package::open(dir / "many.pptx", limits));
}

// Two megabytes of zeros deflate to about two kilobytes.
TEST(HostileFiles, ZipBombsAreRefusedFromTheirDirectory) {
    testsupport::ScratchFolder dir;
    // 2u << 20 is 2097152 bytes; each limit below is 1u << 20, which is 1048576 bytes.
    const std::string zeros(2u << 20, '\0');
    opctest::writeZip(dir / "bomb.pptx", withContentTypes({{"bomb.bin", zeros}}));
    // Each case sets one limit through a designated initialiser and leaves the rest at their
    // defaults. The part is twice maxPartSize, the total is twice maxTotalSize, and the ratio of
    // roughly a thousand to one is far above 100.
    const struct {
        PackageLimits limits;
        const char* problem;
    } cases[] = {
        {{.maxPartSize = 1u << 20},
         "\"bomb.bin\" would inflate to 2097152 bytes, more than the limit of 1048576"},
        {{.maxTotalSize = 1u << 20}, "more than 1048576 bytes in all"},
        {{.maxCompressionRatio = 100}, "\"bomb.bin\" is compressed more than 100 to 1"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(openError(dir / "bomb.pptx", c.limits),
                    AllOf(HasSubstr("bomb.pptx"), HasSubstr(c.problem)));
    // With default limits the same archive opens, so the defaults allow this size and ratio.
    EXPECT_NO_THROW(Package::open(dir / "bomb.pptx"));
}

// A directory that understates the size passes the checks, so inflating must stop at the size it
// declares.
TEST(HostileFiles, AZipBombThatLiesAboutItsSizeIsStoppedWhileInflating) {
    testsupport::ScratchFolder dir;
    opctest::writeZip(dir / "liar.pptx",
                      withContentTypes({{"bomb.bin", std::string(4u << 20, 'z')}}));
    // The entry's declared size becomes 1000 bytes. The 4 MB part therefore passes the 1 MB
    // maxPartSize at open time, and only inflating the data can expose it.
    opctest::declareSize(dir / "liar.pptx", "bomb.bin", 1000);
    PackageLimits limits;
    limits.maxPartSize = 1u << 20;
    // Open must succeed here; the error is expected from bytes(), and it must quote the declared
    // 1000.
    auto package = Package::open(dir / "liar.pptx", limits);
    try {
        package->part("bomb.bin")->bytes();
        FAIL() << "the lie went unnoticed";
    } catch (const PackageError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("bomb.bin"), HasSubstr("liar.pptx"),
                                        HasSubstr("more than the 1000 bytes")));
    }
}

TEST(HostileFiles, MalformedAndDeeplyNestedPartsAreRefusedWhenParsed) {
    testsupport::ScratchFolder dir;
    // Returns depth opening tags followed by as many closing tags; for example, depth 2 gives
    // "<a><a></a></a>".
    const auto nested = [](unsigned depth) {
        std::string text;
        for (unsigned i = 0; i < depth; ++i)
            text += "<a>";
        for (unsigned i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    // A depth of 256 is the deepest accepted and 257 is one past it. A million levels must get the
    // same message as 257.
    opctest::writeZip(dir / "parts.pptx", withContentTypes({{"deepest.xml", nested(256)},
                                                            {"too-deep.xml", nested(257)},
                                                            {"bomb-deep.xml", nested(1'000'000)},
                                                            {"broken.xml", "<a><b></a>"}}));
    // Open succeeds although three parts are bad, so parts are parsed only when xml() is first
    // called.
    auto package = Package::open(dir / "parts.pptx");
    EXPECT_NO_THROW(package->part("deepest.xml")->xml());
    const struct {
        const char* part;
        const char* problem;
    } cases[] = {
        {"too-deep.xml", "more than 256 levels deep"},
        {"bomb-deep.xml", "more than 256 levels deep"},
        {"broken.xml", "not well-formed XML: Start-end tags mismatch at offset 8"},
    };
    for (const auto& c : cases) {
        office::Part* part = package->part(c.part);
        try {
            part->xml();
            ADD_FAILURE() << c.part << " parsed";
        } catch (const PackageError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(c.part), HasSubstr(c.problem)));
        }
        // A refused part stays as it was: unparsed, its bytes intact.
        EXPECT_FALSE(part->isXmlLoaded());
        // All three refused parts start with "<a>", so this confirms that the stored bytes survive
        // the failed parse.
        EXPECT_EQ(part->bytes().substr(0, 3), "<a>");
    }
}

} // namespace
