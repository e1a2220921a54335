// Pictures: cropped by their source rectangle, clipped by their geometry, and a visible
// stand-in where the bytes cannot be decoded.

#include "SlideFixture.h"

#include "support/ScratchFolder.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace fixture;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// A slide with a picture, left half red and right half blue, stretched over (100, 100) to
// (300, 200).
struct PictureFixture : SlideFixture {
    testsupport::ScratchFolder folder;
    office::Shape picture;

    PictureFixture() {
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(kBlue);
        QPainter(&image).fillRect(0, 0, 50, 50, kRed);
        const std::filesystem::path file = folder / "halves.png";
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
        picture = slide.addPicture(file, {100, 100, 200, 100});
    }
    pugi::xml_node blipFill() { return picture.element().child("p:blipFill"); }
};

TEST(Pictures, StretchedOverTheirBox) {
    PictureFixture f;
    const QImage image = f.render();
    // Smooth scaling blends the one column where the halves meet.
    const QRect red = boundsOf(image, kRed), blue = boundsOf(image, kBlue);
    EXPECT_EQ(red.topLeft(), QPoint(100, 100));
    EXPECT_NEAR(red.right(), 199, 1);
    EXPECT_NEAR(blue.left(), 200, 1);
    EXPECT_EQ(blue.bottomRight(), QPoint(299, 199));
}

TEST(Pictures, SourceRectangleCropsBeforeStretching) {
    PictureFixture f;
    // Only the right half shows, stretched over the whole box.
    f.blipFill()
        .insert_child_after("a:srcRect", f.blipFill().child("a:blip"))
        .append_attribute("l") = "50000";
    const QImage image = f.render();
    EXPECT_TRUE(boundsOf(image, kRed).isEmpty());
    EXPECT_EQ(boundsOf(image, kBlue), QRect(100, 100, 200, 100));
}

TEST(Pictures, GeometryClipsThePicture) {
    PictureFixture f;
    pugi::xml_node geometry = f.picture.element().child("p:spPr").child("a:prstGeom");
    geometry.attribute("prst") = "ellipse";
    const QImage image = f.render();
    EXPECT_TRUE(isColor(image.pixel(102, 102), Qt::white));
    EXPECT_TRUE(isColor(image.pixel(150, 150), kRed));
}

TEST(Pictures, APictureFillOfferedAsAlternativesShowsTheChosenOne) {
    // Writers for one platform offer the fill in an mc:Choice that needs their own namespace;
    // the fallback holds the same picture for everyone else.
    PictureFixture f;
    const pugi::xml_node fill = f.blipFill();
    pugi::xml_node alternatives =
        f.picture.element().insert_child_before("mc:AlternateContent", fill);
    alternatives.append_attribute("xmlns:mc") =
        "http://schemas.openxmlformats.org/markup-compatibility/2006";
    pugi::xml_node choice = alternatives.append_child("mc:Choice");
    choice.append_attribute("xmlns:ma") = "urn:example:platform";
    choice.append_attribute("Requires") = "ma";
    choice.append_child("p:blipFill").append_child("a:blip").append_attribute("r:embed") =
        "rIdNone";
    alternatives.append_child("mc:Fallback").append_move(fill);
    const QImage image = f.render();
    EXPECT_EQ(boundsOf(image, kBlue).bottomRight(), QPoint(299, 199));
    EXPECT_EQ(boundsOf(image, kRed).topLeft(), QPoint(100, 100));
}

TEST(Pictures, UndecodableBytesShowAStandInNotNothing) {
    PictureFixture f;
    f.picture.imagePart()->setBytes("\x01\x00\x00\x00 not a picture Qt can read");
    const QImage image = f.render();
    EXPECT_TRUE(boundsOf(image, kRed).isEmpty());
    EXPECT_TRUE(isColor(image.pixel(120, 180), QColor(242, 242, 242)));
    EXPECT_FALSE(inkBounds(image).isEmpty() &&
                 boundsOf(image, QColor(160, 160, 160), 30).isEmpty());
}

} // namespace
