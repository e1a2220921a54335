/*
 * Checks the drawn icon sets: each tree and command picture has its size, is neither blank nor a
 * filled square, differs from the others and has the main colour expected at its index, and the
 * application icon offers sizes from 16 up to 128 pixels. Icons are rendered to ARGB32 images and
 * compared pixel by pixel.
 */
#include "platform/Icons.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace platform;

QImage imageOf(const QIcon& icon, int size) {
    // Converting gives every image one pixel format, so the alpha reads and equality checks below
    // compare like with like.
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The mean colour of the pixels that are mostly opaque.
QColor meanColour(const QImage& image) {
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pixels faded at the edges would pull the mean toward a blend, so only those with
            // alpha of at least 200 count.
            if (pixel.alpha() < 200)
                continue;
            red += pixel.redF();
            green += pixel.greenF();
            blue += pixel.blueF();
            ++count;
        }
    }
    // An invalid QColor comes back when no pixel is opaque enough.
    return count ? QColor::fromRgbF(red / count, green / count, blue / count) : QColor();
}

// Drawn, neither empty nor a filled square, and each unlike the others.
void expectDistinctPictures(const QList<QImage>& images, int size) {
    for (qsizetype i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(images[i].isNull());
        EXPECT_EQ(images[i].size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                opaque += qAlpha(images[i].pixel(x, y)) > 128;
        }
        // At 24 pixels that is more than 57 of the 576 pixels over half opaque, and fewer than all
        // 576.
        EXPECT_GT(opaque, size * size / 10);
        EXPECT_LT(opaque, size * size);
        // Each image is compared with every earlier one, so any two equal pictures fail.
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_NE(images[i], images[j]) << "same as " << j;
    }
}

TEST(Icons, SeventeenDistinctTreePicturesAtTwentyFourPixels) {
    const QList<QIcon>& icons = treeIcons();
    ASSERT_EQ(icons.size(), TreeIconCount);
    QList<QImage> images;
    for (const QIcon& icon : icons) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(24, 24)));
        EXPECT_TRUE(icon.availableSizes().contains(QSize(48, 48))) << "for high-density screens";
        images.append(imageOf(icon, TreeIconSize));
    }
    expectDistinctPictures(images, TreeIconSize);
    // The matching cache key shows treeIcon hands out the list's own icon at that index; indexes
    // outside the list give a null icon.
    EXPECT_EQ(treeIcon(16).cacheKey(), icons[16].cacheKey());
    EXPECT_TRUE(treeIcon(-1).isNull());
    EXPECT_TRUE(treeIcon(TreeIconCount).isNull());
}

TEST(Icons, TenDistinctCommandPicturesAtSixteenPixels) {
    QList<QImage> images;
    for (int index = 0; index < CommandIconCount; ++index)
        images.append(imageOf(commandIcon(index), CommandIconSize));
    expectDistinctPictures(images, CommandIconSize);
    EXPECT_TRUE(commandIcon(-1).isNull());
    EXPECT_TRUE(commandIcon(CommandIconCount).isNull());
}

// The pictures sit at their indexes: each one's main colour is the colour of what it shows.
TEST(Icons, PicturesAreInTheirPlaces) {
    struct Case {
        QIcon icon;
        const char* what;
        int minHue, maxHue; // -1: grey
    };
    const Case cases[] = {
        {commandIcon(0), "yellow open folder", 35, 55}, {commandIcon(2), "grey gear wheel", -1, -1},
        {commandIcon(3), "yellow circle", 35, 55},      {commandIcon(4), "blue circle", 200, 225},
        {commandIcon(8), "green sheet", 110, 160},      {treeIcon(2), "speech bubble", 35, 55},
        {treeIcon(6), "table grid", 200, 225},          {treeIcon(13), "worksheet", 110, 160},
        {treeIcon(15), "freeform outline", 250, 290},
    };
    for (const Case& c : cases) {
        const QColor colour = meanColour(imageOf(c.icon, 16));
        // Hue is in degrees and means little for grey, so a grey picture is checked for a
        // saturation under 40 out of 255 instead.
        if (c.minHue < 0) {
            EXPECT_LT(colour.hsvSaturation(), 40) << c.what;
        } else {
            EXPECT_GE(colour.hsvHue(), c.minHue) << c.what;
            EXPECT_LE(colour.hsvHue(), c.maxHue) << c.what;
        }
    }
}

TEST(Icons, ApplicationIconIsDrawnUpToTheAboutBoxSize) {
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(128, 128)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_EQ(imageOf(icon, 128).size(), QSize(128, 128));
}

} // namespace
