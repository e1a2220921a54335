// Every deck of the corpus opened on the server as the browser-hosted document opens (in a slide
// show that is then ended), analysed by the tool's own presentation link, and the model it
// built compared with the independently computed facts.

#include "ServerTesting.h"
#include "support/PresentationFacts.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

using automation::toAnsi;
using office::server::OpenMode;
using testsupport::json::Value;

namespace {

void expectShape(const TTShape& shape, const Value& fact, int32_t slideId) {
    SCOPED_TRACE("shape " + fact["name"].asString());
    EXPECT_EQ(toAnsi(shape.ShapeName), fact["name"].asString());
    EXPECT_EQ(std::to_string(shape.ShapeID), fact["id"].asString());
    EXPECT_EQ(shape.SlideID, slideId);
    EXPECT_TRUE(testsupport::facts::typeAgreesWithFacts(
        static_cast<office::ShapeType>(shape.ShapeType), fact));
    const bool embedded =
        testsupport::facts::statedShapeType(fact) == office::ShapeType::EmbeddedOleObject;
    EXPECT_EQ(toAnsi(shape.OleType),
              embedded ? fact["ole"].asArray().at(0)["progId"].asString() : "");
}

void expectSlide(const TTSlide& slide, const Value& fact) {
    SCOPED_TRACE("slide " + std::to_string(slide.SlideID));
    EXPECT_EQ(slide.SlideID, fact["slide_id"].asNumber());
    if (fact.has("name")) {
        EXPECT_EQ(toAnsi(slide.SlideName), fact["name"].asString());
    }
    const testsupport::json::Array& shapes = fact["shapes"].asArray();
    ASSERT_EQ(slide.Shapes->Count(), static_cast<int>(shapes.size()));
    for (std::size_t i = 0; i < shapes.size(); ++i)
        expectShape(*slide.ShapeByIndex(static_cast<int>(i)),
                    testsupport::facts::seenShape(shapes[i]), slide.SlideID);
}

void expectOpenFails(const std::string& deck, const Value& facts) {
    auto application = office::server::Application::create();
    try {
        application->openPresentation(testsupport::corpusFile("pptx/" + deck));
        FAIL() << "a deck the facts could not read was opened";
    } catch (const automation::EOleException& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(deck), std::string::npos) << message;
        if (facts["error"].asString().find("encrypted") != std::string::npos) {
            EXPECT_NE(message.find("password"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(application->Presentations()->Count(), 0);
}

class CorpusAnalysis : public testing::TestWithParam<std::string> {};

TEST_P(CorpusAnalysis, ModelMatchesTheFacts) {
    const std::string& deck = GetParam();
    const Value facts = testsupport::deckFacts(deck);
    if (!facts["ok"].asBool())
        return expectOpenFails(deck, facts);

    servertest::ConnectedDeck opened(testsupport::corpusFile("pptx/" + deck), OpenMode::SlideShow);
    opened.link.SetViewStatus(DesignView);
    opened.link.ReadPresentation();

    const TTPresentation& model = *opened.link.Dovudor->Presentation;
    EXPECT_EQ(toAnsi(model.PreName), deck);
    const testsupport::json::Array& slides = facts["slides"].asArray();
    ASSERT_EQ(model.Slides->Count(), static_cast<int>(slides.size()));
    for (std::size_t i = 0; i < slides.size(); ++i)
        expectSlide(*model.SlideByIndex(static_cast<int>(i)), slides[i]);
}

INSTANTIATE_TEST_SUITE_P(Pptx, CorpusAnalysis, testing::ValuesIn(testsupport::corpusDecks()),
                         [](const auto& info) { return testsupport::testNameOf(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusAnalysis);

// Titles checked by hand against the slides: the text of the highest text-bearing AutoShape,
// placeholder or text box; on equal tops the first; nothing from groups and tables.
TEST(CorpusTitles, FollowTheTitleRule) {
    REQUIRE_CORPUS();
    struct Case {
        const char* deck;
        int slide; // 1-based
        std::string title;
    };
    const Case cases[] = {
        {"poi-SampleShow.pptx", 1, "Title of the first slide"},
        // A text box above the connectors and the picture.
        {"poi-shapes.pptx", 1, "Learning PPTX"},
        // Only a group, only a table, only rectangles without text.
        {"poi-shapes.pptx", 3, ""},
        {"poi-shapes.pptx", 4, ""},
        {"poi-shapes.pptx", 6, ""},
        // A table above is no candidate; the title placeholder below it is.
        {"poi-shapes.pptx", 5, "Hyperlinks"},
        // A rounded rectangle and a text box on the same top: the first in z-order wins.
        {"pptxpy-shp-common-props.pptx", 1, "shape"},
        {"oxsdk-AllSlidesConverterSC.pptx", 1, "中文簡繁轉換"},
        // Line breaks inside the paragraph come through as vertical tabs.
        {"poi-60810.pptx", 6, "The benefits we are seeking \v\v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deck) + " slide " + std::to_string(c.slide));
        servertest::ConnectedDeck opened(testsupport::corpusFile(std::string("pptx/") + c.deck));
        opened.link.ReadPresentation();
        EXPECT_EQ(opened.link.Dovudor->Presentation->SlideByIndex(c.slide - 1)->Title, c.title);
    }
}

} // namespace
