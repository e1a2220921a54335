#pragma once

// A new presentation with one blank slide (960 by 540 points) that tests fill with inline
// shapes, rendered one pixel per point; and what tests ask of the pixels.

#include "office/opc/Package.h"
#include "office/presentation/PartLinks.h"
#include "office/presentation/PresentationDocument.h"
#include "office/view/render/SlideRenderer.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>

namespace fixture {

inline constexpr const char* kNamespaces =
    R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart")";

// Appends the elements of `xml` (written with the usual prefixes) to `parent`.
inline void appendXml(pugi::xml_node parent, const std::string& xml) {
    pugi::xml_document fragment;
    const std::string text = std::string("<wrap") + kNamespaces + ">" + xml + "</wrap>";
    const pugi::xml_parse_result result = fragment.load_string(text.c_str());
    ASSERT_TRUE(result) << result.description() << " in " << xml;
    for (pugi::xml_node node : fragment.document_element().children())
        parent.append_copy(node);
}

// Inserts the elements of `xml` before the first child of `parent`.
inline void prependXml(pugi::xml_node parent, const std::string& xml) {
    pugi::xml_document fragment;
    const std::string text = std::string("<wrap") + kNamespaces + ">" + xml + "</wrap>";
    ASSERT_TRUE(fragment.load_string(text.c_str())) << xml;
    pugi::xml_node before = parent.first_child();
    for (pugi::xml_node node : fragment.document_element().children())
        parent.insert_copy_before(node, before);
}

inline std::string background(const std::string& fill) {
    return "<p:bg><p:bgPr>" + fill + "<a:effectLst/></p:bgPr></p:bg>";
}

// A rectangle shape at (x, y) of size (w, h) in points, with the given spPr content after
// its geometry and an optional text body.
inline std::string rect(int x, int y, int w, int h, const std::string& properties,
                        const std::string& body = "", const std::string& geometry = "rect",
                        const std::string& transformAttributes = "") {
    const auto emu = [](int points) { return std::to_string(points * 12700); };
    std::string xml = R"(<p:sp><p:nvSpPr><p:cNvPr id="10" name="Shape"/><p:cNvSpPr/><p:nvPr/>)"
                      R"(</p:nvSpPr><p:spPr><a:xfrm)" +
                      transformAttributes + "><a:off x=\"" + emu(x) + "\" y=\"" + emu(y) +
                      "\"/><a:ext cx=\"" + emu(w) + "\" cy=\"" + emu(h) +
                      "\"/></a:xfrm><a:prstGeom prst=\"" + geometry + "\"><a:avLst/></a:prstGeom>" +
                      properties + "</p:spPr>";
    if (!body.empty())
        xml += "<p:txBody>" + body + "</p:txBody>";
    return xml + "</p:sp>";
}

inline std::string solid(const std::string& rgb) {
    return "<a:solidFill><a:srgbClr val=\"" + rgb + "\"/></a:solidFill>";
}

inline constexpr const char* kNoLine = "<a:ln><a:noFill/></a:ln>";

struct SlideFixture {
    std::unique_ptr<office::PresentationDocument> document =
        office::PresentationDocument::createNew();
    office::Slide slide = document->addSlide(0, 12);
    office::SlideRenderer renderer;

    void addShapes(const std::string& xml) { appendXml(slide.shapeTree(), xml); }
    pugi::xml_node slideRoot() { return slide.part().xml().document_element(); }
    // One pixel per point.
    QImage render() { return renderer.renderToImage(slide, 960); }
};

inline bool isColor(QRgb pixel, const QColor& expected, int tolerance = 8) {
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// The bounding box of the pixels that satisfy `matches`; empty when none does.
inline QRect boundsWhere(const QImage& image, const std::function<bool(QRgb)>& matches) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline QRect boundsOf(const QImage& image, const QColor& color, int tolerance = 8) {
    return boundsWhere(image, [&](QRgb pixel) { return isColor(pixel, color, tolerance); });
}

// Pixels clearly darker than the white background: text, outlines.
inline QRect inkBounds(const QImage& image) {
    return boundsWhere(image, [](QRgb pixel) { return qGray(pixel) < 128; });
}

} // namespace fixture
