// Inserting picture files: formats told by their bytes, the picture placed in its box and
// embedded as a media part, and every bad file refused before anything changes.

#include "DocumentFixture.h"

#include "office/presentation/ImageFormat.h"

#include <gtest/gtest.h>

using office::ShapeType;
namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

// imageFormatOf decides by content alone. It returns an empty optional for anything unrecognised:
// empty input, a truncated signature, plain text, and text whose first bytes match a format.
TEST(ImageFormat, IsToldByTheBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* extension; // nullptr: no picture
    };
    // The case below replaces only the first byte of this header and must be refused, so
    // recognising EMF takes more than the trailing signature.
    const std::string emfHeader = "\x01\x00\x00\x00"s + std::string(36, '\0') + " EMF";
    const Case cases[] = {
        {"png", fixture::kPng, "png"},
        {"jpeg", "\xFF\xD8\xFF\xE0\x00\x10JFIF"s, "jpeg"},
        {"gif", "GIF89a\x01\x00"s, "gif"},
        {"bmp", "BM\x3A\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00"s, "bmp"},
        {"text that begins with BM", "BMW drivers meeting"s, nullptr},
        {"little-endian tiff", "II*\x00\x08\x00"s, "tiff"},
        {"big-endian tiff", "MM\x00*\x00\x00"s, "tiff"},
        {"emf", emfHeader, "emf"},
        {"EMF signature without its header record", "\x02"s + emfHeader.substr(1), nullptr},
        {"placeable wmf", "\xD7\xCD\xC6\x9A\x00\x00"s, "wmf"},
        {"plain wmf", "\x01\x00\x09\x00\x00\x03\x10\x00"s, "wmf"},
        {"empty", ""s, nullptr},
        {"text", "just some words"s, nullptr},
        {"truncated png signature", fixture::kPng.substr(0, 5), nullptr},
    };
    // For the positive cases, ASSERT stops at the first miss, because format-> on an empty
    // optional would be undefined.
    for (const Case& c : cases) {
        const auto format = office::imageFormatOf(c.bytes);
        if (c.extension) {
            ASSERT_TRUE(format) << c.what;
            EXPECT_EQ(format->extension, c.extension) << c.what;
        } else {
            EXPECT_FALSE(format) << c.what;
        }
    }
}

class Pictures : public fixture::CorpusDocumentTest {};

TEST_F(Pictures, PictureFillsItsBoxAndIsEmbedded) {
    auto document = openCopy("poi-SampleShow.pptx");
    office::Slide slide = document->slide(1);
    // Named .JPG but a PNG inside: the bytes decide how it is stored.
    const fs::path file = writeFile("Photo.JPG", fixture::kPng);
    // Fractional points check that bounds come back exactly equal, both before and after a save.
    const office::PointRect box{10.5, 20, 300, 200.25};

    const office::Shape picture = slide.addPicture(file, box);
    EXPECT_EQ(picture.type(), ShapeType::Picture);
    // These values are what this slide of the corpus copy gives the next shape; back() shows the
    // picture is appended last.
    EXPECT_EQ(picture.id(), 4u);
    EXPECT_EQ(picture.name(), "Picture 3");
    EXPECT_EQ(picture.bounds(), box);
    EXPECT_EQ(slide.shapes().back(), picture);

    const auto reopened = saveAndReopen(*document);
    const office::Shape saved = *reopened->slide(1).findShape("Picture 3");
    EXPECT_EQ(saved.type(), ShapeType::Picture);
    EXPECT_EQ(saved.bounds(), box);
    // Guards the dereferences below. The part's content type and name follow the PNG bytes, not
    // the .JPG name.
    ASSERT_TRUE(saved.imagePart());
    EXPECT_EQ(saved.imagePart()->bytes(), fixture::kPng);
    EXPECT_EQ(saved.imagePart()->contentType(), "image/png");
    EXPECT_TRUE(saved.imagePart()->name().starts_with("ppt/media/image"));
    EXPECT_TRUE(saved.imagePart()->name().ends_with(".png"));
}

// Each bad input must throw PresentationError with the expected fragment in its message.
// Afterwards the shape count, the package's part count and the slide's relationship count are
// unchanged, so refusal happens before anything is added.
TEST_F(Pictures, BadFilesAreRefusedBeforeAnythingChanges) {
    auto document = openCopy("poi-SampleShow.pptx");
    office::Slide slide = document->slide(0);
    struct Case {
        fs::path file;
        office::PointRect box;
        std::string message;
    };
    // The cases are, in order: a wrong extension, no extension, contents that are no picture, an
    // empty file, an absent file, a directory, a negative width, and a width too large.
    const Case cases[] = {
        {writeFile("notes.txt", fixture::kPng), {0, 0, 10, 10}, "\".txt\""},
        {writeFile("noext", fixture::kPng), {0, 0, 10, 10}, "no file extension"},
        {writeFile("fake.png", "not a picture at all"), {0, 0, 10, 10}, "is not a picture"},
        {writeFile("empty.gif", ""), {0, 0, 10, 10}, "is not a picture"},
        {file("missing.png"), {0, 0, 10, 10}, "Cannot read"},
        {file("folder.png"), {0, 0, 10, 10}, "Cannot read"},
        {writeFile("fine.png", fixture::kPng), {0, 0, -5, 10}, "Invalid"},
        {writeFile("huge.png", fixture::kPng), {0, 0, 1e12, 10}, "Invalid"},
    };
    // The directory must exist before addPicture runs, so that case tests reading a directory
    // rather than a missing file.
    fs::create_directory(file("folder.png"));
    const std::size_t parts = document->package().parts().size();
    const std::size_t relationships = slide.part().relationships().size();
    for (const Case& c : cases) {
        try {
            slide.addPicture(c.file, c.box);
            // ADD_FAILURE rather than FAIL, so the remaining cases still run.
            ADD_FAILURE() << c.file << " was inserted";
        } catch (const office::PresentationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // Two is the shape count of slide 0 in the corpus file, so nothing was added.
    EXPECT_EQ(slide.shapes().size(), 2u);
    EXPECT_EQ(document->package().parts().size(), parts);
    EXPECT_EQ(slide.part().relationships().size(), relationships);
}

} // namespace
