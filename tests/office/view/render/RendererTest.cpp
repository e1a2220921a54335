// The renderer as its callers use it: image sizes, drawing into part of a painter, thumbnails,
// and which of the layout's and the master's shapes appear on a slide.

#include "SlideFixture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace fixture;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

TEST(Renderer, ImagesKeepTheSlidesProportionsAndRefuseAbsurdWidths) {
    SlideFixture f;
    EXPECT_EQ(f.renderer.renderToImage(f.slide, 480).size(), QSize(480, 270));
    EXPECT_EQ(office::SlideRenderer::imageSize(f.slide, 1280), QSize(1280, 720));
    for (int width : {0, -5, 16385})
        EXPECT_THROW(f.renderer.renderToImage(f.slide, width), std::invalid_argument) << width;
}

TEST(Renderer, DrawsOnlyIntoItsTarget) {
    SlideFixture f;
    f.addShapes(rect(0, 0, 960, 540, solid("FF0000") + kNoLine));
    QImage canvas(800, 600, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(kGreen);
    QPainter painter(&canvas);
    f.renderer.render(painter, f.slide, QRectF(100, 50, 480, 270));
    painter.end();
    EXPECT_EQ(boundsOf(canvas, kRed), QRect(100, 50, 480, 270));
    EXPECT_TRUE(isColor(canvas.pixel(99, 60), kGreen));
    EXPECT_TRUE(isColor(canvas.pixel(300, 321), kGreen));
}

TEST(Renderer, ThumbnailsShowTheSameShapes) {
    SlideFixture f;
    f.addShapes(rect(480, 270, 480, 270, solid("FF0000") + kNoLine));
    const QImage thumbnail = f.renderer.renderThumbnail(f.slide, 96);
    ASSERT_EQ(thumbnail.size(), QSize(96, 54));
    EXPECT_EQ(boundsOf(thumbnail, kRed), QRect(48, 27, 48, 27));
}

TEST(Renderer, MasterShapesShowUnlessTheSlideHidesThemAndMasterPlaceholdersNever) {
    SlideFixture f;
    pugi::xml_node masterTree = office::shapeTreeOf(f.slide.layout().master().part());
    appendXml(masterTree, rect(10, 10, 50, 50, solid("FF0000") + kNoLine));
    // A filled placeholder on the master is a template for slides, not part of them.
    appendXml(masterTree, R"(<p:sp><p:nvSpPr><p:cNvPr id="90" name="Body"/><p:cNvSpPr/><p:nvPr>
        <p:ph type="body" idx="1"/></p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x="2540000"
        y="2540000"/><a:ext cx="1270000" cy="1270000"/></a:xfrm>)" +
                              solid("00FF00") + "</p:spPr></p:sp>");
    QImage image = f.render();
    EXPECT_EQ(boundsOf(image, kRed), QRect(10, 10, 50, 50));
    EXPECT_TRUE(boundsOf(image, kGreen).isEmpty());
    f.slideRoot().append_attribute("showMasterSp") = "0";
    EXPECT_TRUE(boundsOf(f.render(), kRed).isEmpty());
}

} // namespace
