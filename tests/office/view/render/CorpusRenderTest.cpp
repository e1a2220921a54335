// Every slide of every deck of the corpus that can be opened renders without an error and
// shows something.

#include "support/Corpus.h"
#include "support/PresentationFacts.h"

#include "office/opc/Package.h"
#include "office/presentation/PresentationDocument.h"
#include "office/view/render/SlideRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The decks the facts could read; the others (encrypted, corrupt) cannot be opened at all.
std::vector<std::string> openableDecks() {
    std::vector<std::string> found;
    for (const std::string& deck : testsupport::corpusDecks()) {
        if (testsupport::deckFacts(deck)["ok"].asBool())
            found.push_back(deck);
    }
    return found;
}

bool isContent(const office::Shape& shape) {
    // Empty placeholders show nothing in a slide show; filled ones are pictures, tables ...
    return !shape.placeholder() || shape.hasText() ||
           std::string_view(shape.element().name()) != "p:sp";
}

// Whether anything on the slide, its layout or its master is meant to be seen.
bool hasContent(const office::Slide& slide) {
    std::vector<office::Shape> shapes = slide.shapes();
    for (const auto& inherited : {slide.layout().shapes(), slide.layout().master().shapes()})
        for (const office::Shape& shape : inherited)
            if (!shape.placeholder())
                shapes.push_back(shape);
    return std::any_of(shapes.begin(), shapes.end(), isContent);
}

bool isUniform(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

TEST(CorpusRender, EverySlideRendersAndShowsSomething) {
    REQUIRE_CORPUS();
    const std::vector<std::string> all = openableDecks();
    ASSERT_GE(all.size(), 20u);
    int slides = 0;
    for (const std::string& deck : all) {
        SCOPED_TRACE(deck);
        const auto document =
            office::PresentationDocument::open(testsupport::corpusFile("pptx/" + deck));
        office::SlideRenderer renderer;
        for (const office::Slide& slide : document->slides()) {
            QImage image;
            ASSERT_NO_THROW(image = renderer.renderToImage(slide, 320)) << slide.name();
            EXPECT_EQ(image.size(), office::SlideRenderer::imageSize(slide, 320));
            if (hasContent(slide)) {
                EXPECT_FALSE(isUniform(image)) << slide.name();
            }
            ++slides;
        }
    }
    EXPECT_GT(slides, 300);
}

} // namespace
