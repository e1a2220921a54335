// Saving never loses a file: the target is replaced only by a complete package, and a failed save
// leaves it, and the folder, as they were.

#include "ZipFiles.h"
#include "office/opc/Package.h"
#include "support/Corpus.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using office::Package;
using office::PackageError;
using office::Part;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

TEST(PackageSave, OverTheFileItWasOpenedFromAgainAndAgain) {
    REQUIRE_CORPUS();
    testsupport::ScratchFolder dir;
    const fs::path deck = dir / "deck.pptx";
    // The copy gives the test its own file to overwrite, leaving the corpus untouched.
    fs::copy_file(testsupport::corpusFile("pptx/poi-shapes.pptx"), deck);
    const auto original = opctest::readZip(deck);

    auto package = Package::open(deck);
    Part* slide = package->part("ppt/slides/slide1.xml");
    // This first save writes over the very file the package was opened from.
    slide->xml().document_element().append_attribute("first") = "1";
    package->save(deck);
    // The package now reads from the new file: untouched parts are still there to read, copy
    // and change.
    const std::string picture = package->part("ppt/media/image1.jpg")->bytes();
    slide->xml().document_element().append_attribute("second") = "2";
    package->addPart("ppt/media/added.bin", "application/octet-stream", "added");
    package->save(deck);

    auto reopened = Package::open(deck);
    // The picture survives two saves over its own source and matches the original entry, so
    // untouched parts are copied through.
    EXPECT_EQ(reopened->part("ppt/media/image1.jpg")->bytes(), picture);
    EXPECT_EQ(picture, opctest::findItem(original, "ppt/media/image1.jpg")->bytes);
    const pugi::xml_node root = reopened->part("ppt/slides/slide1.xml")->xml().document_element();
    EXPECT_STREQ(root.attribute("first").value(), "1");
    EXPECT_STREQ(root.attribute("second").value(), "2");
    EXPECT_EQ(reopened->part("ppt/media/added.bin")->bytes(), "added");
    // Exactly one entry was added across both saves, and no temporary file is left in the folder.
    EXPECT_EQ(opctest::readZip(deck).size(), original.size() + 1);
    EXPECT_THAT(dir.listing(), testing::ElementsAre("deck.pptx"));
}

TEST(PackageSave, KeepsThePermissionsOfTheFileItReplaces) {
    testsupport::ScratchFolder dir;
    opctest::writeZip(dir / "small.zip", opctest::smallPackage());
    ::chmod((dir / "small.zip").c_str(), 0640);
    Package::open(dir / "small.zip")->save(dir / "small.zip");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "small.zip").c_str(), &st), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(PackageSave, AFailedSaveLeavesTheTargetAndFolderAlone) {
    testsupport::ScratchFolder dir;
    opctest::writeZip(dir / "small.zip", opctest::smallPackage());
    auto package = Package::open(dir / "small.zip");
    package->part("doc/main.xml")->xml();

    // A folder where the file should go: everything is written, then the rename fails.
    fs::create_directory(dir / "taken.zip");
    // Everything is written before the rename fails. The folder survives, and no temporary file
    // remains beside it.
    EXPECT_THROW(package->save(dir / "taken.zip"), PackageError);
    EXPECT_TRUE(fs::is_directory(dir / "taken.zip"));
    EXPECT_THAT(dir.listing(), testing::ElementsAre("small.zip", "taken.zip"));

    try {
        package->save(dir / "no-such-folder" / "x.zip");
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const PackageError& error) {
        // The message names the target path. After both failures the package keeps the path it was
        // opened from.
        EXPECT_THAT(error.what(), HasSubstr("no-such-folder/x.zip"));
    }
    EXPECT_EQ(package->path(), dir / "small.zip");
}

// The source shrinks under the open package, so copying its entries fails halfway through.
TEST(PackageSave, AFailureWhileWritingLeavesTheTargetIntact) {
    REQUIRE_CORPUS();
    testsupport::ScratchFolder dir;
    fs::copy_file(testsupport::corpusFile("pptx/poi-shapes.pptx"), dir / "source.pptx");
    const std::string target = "an earlier version";
    opctest::writeFile(dir / "target.pptx", target);
    auto package = Package::open(dir / "source.pptx");
    // Halving the source after open leaves entries the package still expects to copy from it.
    fs::resize_file(dir / "source.pptx", fs::file_size(dir / "source.pptx") / 2);

    try {
        package->save(dir / "target.pptx");
        ADD_FAILURE() << "saved from a damaged source";
    } catch (const PackageError& error) {
        EXPECT_THAT(error.what(), HasSubstr("target.pptx"));
    }
    // The target keeps its earlier content, and no leftover file appears in the folder.
    EXPECT_EQ(opctest::readFile(dir / "target.pptx"), target);
    EXPECT_THAT(dir.listing(), testing::ElementsAre("source.pptx", "target.pptx"));
}

} // namespace
