// Changing a package: parts, content types and relationships, as they read back after a save.

#include "ZipFiles.h"
#include "office/opc/Package.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using office::Package;
using office::PackageError;
using office::Part;
using testing::HasSubstr;
using testing::Not;

namespace {

// Each test gets a fresh copy of the small sample package in its own scratch folder, opened into
// package_. saveAndReopen and savedEntry both use saved.zip, so savedEntry reads whatever the
// latest save to that name wrote.
class PackageEdit : public testing::Test {
protected:
    void SetUp() override {
        opctest::writeZip(dir_ / "small.zip", opctest::smallPackage());
        package_ = Package::open(dir_ / "small.zip");
    }
    // Saves, and returns the package read back from the saved file.
    std::unique_ptr<Package> saveAndReopen() {
        package_->save(dir_ / "saved.zip");
        return Package::open(dir_ / "saved.zip");
    }
    // Reads the raw stored entry without going through Package, so tests can check exact bytes and
    // absent entries. It returns "(missing)" when no entry has that name.
    std::string savedEntry(const std::string& name) {
        const auto items = opctest::readZip(dir_ / "saved.zip");
        const opctest::StoredItem* item = opctest::findItem(items, name);
        return item ? item->bytes : "(missing)";
    }

    testsupport::ScratchFolder dir_;
    // dir_ is declared before package_, so package_ is destroyed first, while the file it was
    // opened from still exists.
    std::unique_ptr<Package> package_;
};

TEST_F(PackageEdit, PartsAndRelationshipsReadAsWritten) {
    std::vector<std::string> names;
    // parts() lists only content parts. Neither [Content_Types].xml nor any .rels entry appears
    // among the four names.
    for (const Part* part : package_->parts())
        names.push_back(part->name());
    EXPECT_THAT(names, testing::ElementsAre("doc/main.xml", "doc/side/side.xml",
                                            "doc/media/pic.png", "extra/unreferenced.bin"));
    Part* main = package_->partByRelationshipType("urn:test/main");
    ASSERT_NE(main, nullptr);
    // Lookup ignores a leading slash and letter case, so "/DOC/Main.XML" returns the very same
    // Part object.
    EXPECT_EQ(main, package_->part("/DOC/Main.XML"));
    EXPECT_EQ(main->contentType(), "application/test.main+xml");
    EXPECT_EQ(package_->part("doc/media/pic.png")->contentType(), "image/png");
    // A part whose extension has neither a Default nor an Override gets an empty content type
    // rather than failing the open.
    EXPECT_EQ(package_->part("extra/unreferenced.bin")->contentType(), "");

    EXPECT_EQ(main->related("rId1"), package_->part("doc/media/pic.png"));
    EXPECT_EQ(main->related("rId7"), package_->part("doc/side/side.xml"));
    EXPECT_EQ(package_->part("doc/side/side.xml")->related("rId1"),
              package_->part("doc/media/pic.png"));
    const office::Relationship* link = main->relationship("link");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->external);
    // For an external relationship, resolveTarget returns the target as stored, with its percent
    // escape kept. related() gives nullptr because no part stands behind that target, and an
    // unknown id also gives nullptr instead of throwing.
    EXPECT_EQ(main->resolveTarget(*link), "https://example.com/a%20b");
    EXPECT_EQ(main->related("link"), nullptr);
    EXPECT_EQ(main->related("rId99"), nullptr);

    // The reopened package is discarded; what matters is the saved file. Entries the model does
    // not use are written back unchanged: an unreferenced part, a .rels file for a missing part,
    // and a folder entry.
    saveAndReopen();
    EXPECT_EQ(savedEntry("extra/unreferenced.bin"), "kept although nothing points here");
    EXPECT_EQ(savedEntry("doc/_rels/gone.xml.rels"), "relationships of a part that is not there");
    EXPECT_EQ(savedEntry("extra/folder/"), "");
}

TEST_F(PackageEdit, NewRelationshipsTakeIdsNeverUsedBefore) {
    Part* main = package_->part("doc/main.xml");
    Part* side = package_->part("doc/side/side.xml");
    // The target is relative to the source part's folder, so from doc/main.xml to
    // doc/side/side.xml it is "side/side.xml".
    const std::string target = main->relativeTarget(side->name());
    EXPECT_EQ(target, "side/side.xml");
    // main already holds rId1, rId7 and "link", so the new id is rId8, one past the highest number
    // in use.
    EXPECT_EQ(main->addRelationship("urn:test/again", target), "rId8");
    main->removeRelationship("rId8");
    main->removeRelationship("no-such-id");
    // Removing rId8 does not free the number, so the next id is rId9. Removing an unknown id is
    // silently ignored.
    EXPECT_EQ(main->addRelationship("urn:test/again", target), "rId9");
    EXPECT_EQ(main->addRelationship("urn:test/web", "https://example.com/", true), "rId10");
    // Ids are numbered per source part: side already holds rId1, so its new relationship gets
    // rId2.
    EXPECT_EQ(side->addRelationship("urn:test/back", side->relativeTarget(main->name())), "rId2");

    // The removal, the new ids, the external flag and the stored target of "link" all survive a
    // save and reopen.
    auto reopened = saveAndReopen();
    Part* mainAgain = reopened->part("doc/main.xml");
    EXPECT_EQ(mainAgain->relationship("rId8"), nullptr);
    EXPECT_EQ(mainAgain->related("rId9"), reopened->part("doc/side/side.xml"));
    EXPECT_TRUE(mainAgain->relationship("rId10")->external);
    EXPECT_EQ(mainAgain->relationship("link")->target, "https://example.com/a%20b");
    EXPECT_EQ(reopened->part("doc/side/side.xml")->related("rId2"), mainAgain);
}

TEST_F(PackageEdit, AddedPartsGetAContentTypeOverrideOnlyWhenNoDefaultCovers) {
    // %d becomes the lowest number that gives a free name. Nothing exists yet under doc/slides, so
    // the result ends in 1.
    const std::string slide = package_->uniquePartName("doc/slides/slide%d.xml");
    EXPECT_EQ(slide, "doc/slides/slide1.xml");
    package_->addPart(slide, "application/test.slide+xml", "<slide/>");
    // slide1.xml now exists, and names compare without case or leading slash, so SLIDE1 is taken
    // and 2 is chosen. The result keeps the pattern's case but drops its slash.
    EXPECT_EQ(package_->uniquePartName("/doc/slides/SLIDE%d.xml"), "doc/slides/SLIDE2.xml");
    // png already has a Default of image/png, which is why pic.png reads that type. added.png
    // therefore needs no Override, while other.png, with a different type, gets one.
    package_->addPart("doc/media/added.png", "image/png", "png bytes");
    package_->addPart("doc/media/other.png", "image/x-other", "other bytes");
    package_->ensureDefaultContentType("jpeg", "image/jpeg");
    // Extensions compare without case, so the second call finds the jpeg Default and adds nothing;
    // the saved file holds one lowercase Default.
    package_->ensureDefaultContentType("JPEG", "image/jpeg");
    package_->addPart("doc/media/photo.jpeg", "image/jpeg", "jpeg bytes");

    auto reopened = saveAndReopen();
    EXPECT_EQ(reopened->part(slide)->contentType(), "application/test.slide+xml");
    EXPECT_EQ(reopened->part("doc/media/added.png")->contentType(), "image/png");
    EXPECT_EQ(reopened->part("doc/media/other.png")->contentType(), "image/x-other");
    EXPECT_EQ(reopened->part("doc/media/photo.jpeg")->bytes(), "jpeg bytes");
    const std::string types = savedEntry("[Content_Types].xml");
    EXPECT_THAT(types, HasSubstr(R"(PartName="/doc/slides/slide1.xml")"));
    EXPECT_THAT(types, HasSubstr(R"(PartName="/doc/media/other.png")"));
    EXPECT_THAT(types, Not(HasSubstr(R"(PartName="/doc/media/added.png")")));
    EXPECT_THAT(types, Not(HasSubstr("photo.jpeg")));
    EXPECT_THAT(types, HasSubstr(R"(<Default Extension="jpeg" ContentType="image/jpeg"/>)"));
    EXPECT_THAT(types, Not(HasSubstr(R"(Extension="JPEG")")));
}

TEST_F(PackageEdit, ChangingADefaultKeepsTheTypeOfPartsThatHadIt) {
    // After the png Default is replaced, new.png is saved without an Override and still reads
    // image/x-new, so the saved Default is image/x-new. pic.png still reads image/png, which it
    // can then only get from an Override of its own.
    package_->ensureDefaultContentType("png", "image/x-new");
    package_->addPart("doc/media/new.png", "image/x-new", "new");
    auto reopened = saveAndReopen();
    EXPECT_EQ(reopened->part("doc/media/pic.png")->contentType(), "image/png");
    EXPECT_EQ(reopened->part("doc/media/new.png")->contentType(), "image/x-new");
    EXPECT_THAT(savedEntry("[Content_Types].xml"), Not(HasSubstr("/doc/media/new.png")));
}

TEST_F(PackageEdit, BadNewPartsAreRefused) {
    const struct {
        const char* name;
        const char* contentType;
        const char* problem;
    } cases[] = {
        {"DOC/MAIN.xml", "application/xml", "already has a part of that name"},
        {"extra/Unreferenced.bin", "application/octet-stream", "already has a part"},
        {"../outside.xml", "application/xml", "not a valid part name"},
        {"doc//double.xml", "application/xml", "not a valid part name"},
        {"doc/folder/", "application/xml", "not a valid part name"},
        {"", "application/xml", "not a valid part name"},
        {"doc/_rels/new.xml.rels", "application/xml", "reserved"},
        {"[content_types].xml", "application/xml", "reserved"},
        {"doc/untyped.bin", "", "needs a content type"},
    };
    // These are the refusals covered: a name that clashes without regard to case, a parent step,
    // an empty segment, a trailing slash, an empty name, a name under _rels ending in .rels,
    // [Content_Types].xml in any case, and an empty content type.
    for (const auto& c : cases) {
        try {
            package_->addPart(c.name, c.contentType, "bytes");
            ADD_FAILURE() << c.name << " was added";
        } catch (const PackageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.problem)) << c.name;
        }
    }
    // All nine refusals leave exactly the four parts the sample opened with.
    EXPECT_EQ(package_->parts().size(), 4u);
    // A pattern with no %d, or with two of them, cannot be numbered and is refused.
    EXPECT_THROW(package_->uniquePartName("doc/slide.xml"), PackageError);
    EXPECT_THROW(package_->uniquePartName("doc/slide%d-%d.xml"), PackageError);
}

TEST_F(PackageEdit, RemovingAPartRemovesTheRelationshipsThatPointToIt) {
    // Removal accepts the same case-insensitive, slash-tolerant name as lookup. It also drops
    // every relationship pointing at the part. main loses rId1 but keeps rId7 and the external
    // link, side's only relationship goes, and a second removal throws.
    package_->removePart("/doc/media/PIC.png");
    EXPECT_EQ(package_->part("doc/media/pic.png"), nullptr);
    Part* main = package_->part("doc/main.xml");
    EXPECT_EQ(main->relationship("rId1"), nullptr);
    EXPECT_NE(main->relationship("rId7"), nullptr);
    EXPECT_NE(main->relationship("link"), nullptr);
    EXPECT_TRUE(package_->part("doc/side/side.xml")->relationships().empty());
    EXPECT_THROW(package_->removePart("doc/media/pic.png"), PackageError);

    // Removing main also drops the package-level relationship to it. The save then omits the part,
    // its .rels entry and its Override.
    package_->removePart("doc/main.xml");
    EXPECT_TRUE(package_->relationships().empty());
    auto reopened = saveAndReopen();
    EXPECT_EQ(savedEntry("doc/media/pic.png"), "(missing)");
    EXPECT_EQ(savedEntry("doc/main.xml"), "(missing)");
    EXPECT_EQ(savedEntry("doc/_rels/main.xml.rels"), "(missing)");
    EXPECT_THAT(savedEntry("[Content_Types].xml"), Not(HasSubstr("/doc/main.xml")));
    EXPECT_NE(reopened->part("doc/side/side.xml"), nullptr);
}

// What the engine does not model survives a change next to it.
TEST_F(PackageEdit, AChangedPartKeepsWhatItDoesNotUnderstand) {
    // The text holds a declaration, a line break, a foreign attribute on the root, a comment, a
    // processing instruction, an unknown element, whitespace-only text, space-padded text and an
    // empty extension list. All of it must come back byte for byte apart from the line break.
    const std::string text =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        "\n"
        R"(<p:sld xmlns:p="urn:p" xmlns:a="urn:a" xmlns:x="urn:foreign" x:keep="yes">)"
        R"(<!-- a comment --><?app instruction?><x:unknown x:n="1">data</x:unknown>)"
        R"(<a:r><a:t> </a:t></a:r><a:r><a:t>  two  spaces  </a:t></a:r><p:extLst/></p:sld>)";
    package_->addPart("doc/slide.xml", "application/xml", text);
    package_->save(dir_ / "first.zip");
    auto package = Package::open(dir_ / "first.zip");
    Part* slide = package->part("doc/slide.xml");
    slide->xml().document_element().append_attribute("changed") = "1";
    package->save(dir_ / "saved.zip");

    // Only the line break between the declaration and the root goes: pugixml keeps no text
    // outside the root element, where XML gives it no meaning.
    std::string expected = text;
    // 14 is the length of ` x:keep="yes">`, so the end of the root tag is swapped for one carrying
    // the new attribute just before '>'.
    expected.replace(expected.find(R"( x:keep="yes">)"), 14, R"( x:keep="yes" changed="1">)");
    // The only line break in the text is the one after the declaration.
    expected.erase(expected.find('\n'), 1);
    EXPECT_EQ(savedEntry("doc/slide.xml"), expected);
}

TEST_F(PackageEdit, BytesFollowTheDocumentAndReplaceIt) {
    Part* main = package_->part("doc/main.xml");
    // bytes() serialises the changed document. The sample's main part already holds
    // <item>one</item>, so the new item follows it.
    main->xml().document_element().append_child("item").text() = "two";
    EXPECT_THAT(main->bytes(), HasSubstr("<item>one</item><item>two</item>"));
    // setBytes discards the parsed document, and the next xml() call parses the new bytes.
    main->setBytes("<main>replaced</main>");
    EXPECT_FALSE(main->isXmlLoaded());
    EXPECT_EQ(std::string(main->xml().document_element().text().get()), "replaced");
    auto reopened = saveAndReopen();
    EXPECT_EQ(reopened->part("doc/main.xml")->bytes(), "<main>replaced</main>");
}

// Reading a part's XML changes nothing: only the parts whose documents were changed are written
// anew, the others stay as stored (here with the line break after the declaration that a
// re-serialised document would lose), through one save and the next.
TEST_F(PackageEdit, APartReadButUnchangedIsSavedAsStored) {
    // These are the raw bytes of side as stored in the source archive, read without Package.
    const std::string side =
        opctest::findItem(opctest::readZip(dir_ / "small.zip"), "doc/side/side.xml")->bytes;
    ASSERT_THAT(side, HasSubstr("?>\r\n<side"));
    package_->part("doc/main.xml")->xml().document_element().append_child("item").text() = "two";
    // This parses side without changing it, so it counts as read but unchanged.
    ASSERT_TRUE(package_->part("doc/side/side.xml")->xml().document_element());

    package_->save(dir_ / "saved.zip");
    // side is written exactly as stored even though it was parsed, while main is serialised anew.
    EXPECT_EQ(savedEntry("doc/side/side.xml"), side);
    const std::string firstMain = savedEntry("doc/main.xml");
    EXPECT_THAT(firstMain, HasSubstr("<item>one</item><item>two</item>"));

    // The second save goes to the same target with only side changed. main, edited just before the
    // first save, comes out identical.
    package_->part("doc/side/side.xml")->xml().document_element().append_attribute("changed") = 1;
    package_->save(dir_ / "saved.zip");
    EXPECT_EQ(savedEntry("doc/main.xml"), firstMain);
    EXPECT_THAT(savedEntry("doc/side/side.xml"),
                HasSubstr(R"(<side xmlns="urn:test" changed="1")"));
}

// Latin-1 cannot hold every character; such a part comes back as UTF-8 and says so.
TEST_F(PackageEdit, ALatin1PartIsWrittenBackInUtf8) {
    // The part declares ISO-8859-1 and holds one non-ASCII byte in that encoding.
    package_->addPart("doc/latin.xml", "application/xml",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>caf\xE9</t>");
    package_->save(dir_ / "first.zip");
    auto package = Package::open(dir_ / "first.zip");
    pugi::xml_node text = package->part("doc/latin.xml")->xml().document_element();
    // Appends a space and a three-byte UTF-8 sequence to the root's text.
    text.text() = (std::string(text.text().get()) + " \xE2\x82\xAC").c_str();
    package->save(dir_ / "saved.zip");
    // The declaration now names UTF-8, and the original byte is re-encoded as two UTF-8 bytes
    // ahead of the appended text.
    EXPECT_EQ(savedEntry("doc/latin.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><t>caf\xC3\xA9 \xE2\x82\xAC</t>");
}

TEST(NewPackage, IsBuiltInMemoryAndSaved) {
    testsupport::ScratchFolder dir;
    // create starts with no parts and no file; path() is set by the save.
    auto package = Package::create();
    EXPECT_TRUE(package->parts().empty());
    Part& main = package->addPart("/doc/main.xml", "application/test.main+xml", "<main/>");
    package->addRelationship("urn:test/main", "doc/main.xml");
    // From doc/main.xml the picture's target is "media/pic.png", and as main's first relationship
    // it gets rId1, which the reopened package follows.
    main.addRelationship(
        "urn:test/picture",
        main.relativeTarget(package->addPart("doc/media/pic.png", "image/png", "png").name()));
    package->save(dir / "new.zip");
    EXPECT_EQ(package->path(), dir / "new.zip");

    const auto items = opctest::readZip(dir / "new.zip");
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item.name);
    // The entries come out in this order: content types first, then the package relationships,
    // then each part followed by its own .rels.
    EXPECT_THAT(names, testing::ElementsAre("[Content_Types].xml", "_rels/.rels", "doc/main.xml",
                                            "doc/_rels/main.xml.rels", "doc/media/pic.png"));
    // rfind from position 0 is a prefix test, checking that [Content_Types].xml starts with a
    // UTF-8 declaration.
    EXPECT_EQ(items.front().bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);

    auto reopened = Package::open(dir / "new.zip");
    Part* mainAgain = reopened->partByRelationshipType("urn:test/main");
    ASSERT_NE(mainAgain, nullptr);
    EXPECT_EQ(mainAgain->related("rId1")->bytes(), "png");
    EXPECT_EQ(reopened->part("doc/media/pic.png")->contentType(), "image/png");
}

} // namespace

namespace {

// Writes the bytes unchanged in binary mode. The temporary stream is destroyed at the end of the
// statement, so the file is complete before the next line uses it.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A part added from a file is a copy taken when it is added: the file may change or go before
// the save, and saving twice writes the same content.
TEST_F(PackageEdit, APartFromAFileKeepsTheContentItHadWhenAdded) {
    const auto source = dir_ / "picture.bin";
    writeFile(source, "first content");
    Part& added = package_->addPartFromFile("doc/media/file.bin", "image/x-file", source);
    // The source is changed and then deleted before any save, so only the copy taken at add time
    // can supply the content.
    writeFile(source, "changed later");
    EXPECT_EQ(added.bytes(), "first content");
    std::filesystem::remove(source);

    auto reopened = saveAndReopen();
    EXPECT_EQ(reopened->part("doc/media/file.bin")->bytes(), "first content");
    EXPECT_EQ(reopened->part("doc/media/file.bin")->contentType(), "image/x-file");
    // After the save, the package reads this part from saved.zip, and the content is the same.
    EXPECT_EQ(added.bytes(), "first content") << "read from the saved file now";
    package_->save(dir_ / "again.zip");
    EXPECT_EQ(Package::open(dir_ / "again.zip")->part("doc/media/file.bin")->bytes(),
              "first content");

    Part& replaced =
        package_->addPartFromFile("doc/media/next.bin", "image/x-file", dir_ / "small.zip");
    replaced.setBytes("set afterwards");
    EXPECT_EQ(saveAndReopen()->part("doc/media/next.bin")->bytes(), "set afterwards");
}

TEST_F(PackageEdit, APartFromAFileThatCannotBeReadIsRefusedAndNothingIsAdded) {
    std::filesystem::create_directory(dir_ / "folder");
    const std::size_t parts = package_->parts().size();
    // Both a missing file and a folder are refused, and the message includes the path.
    for (const auto& file : {dir_ / "missing.bin", dir_ / "folder"}) {
        EXPECT_THAT([&] { package_->addPartFromFile("doc/media/x.bin", "image/x", file); },
                    testing::ThrowsMessage<PackageError>(HasSubstr(file.string())));
    }
    writeFile(dir_ / "fine.bin", "bytes");
    // The file is readable but the name clashes with an existing part. After all three refusals
    // the part count is unchanged.
    EXPECT_THROW(package_->addPartFromFile("doc/main.xml", "image/x", dir_ / "fine.bin"),
                 PackageError)
        << "the name is taken";
    EXPECT_EQ(package_->parts().size(), parts);
}

} // namespace
