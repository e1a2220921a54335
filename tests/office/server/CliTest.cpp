// dovudor-cli run as a program: its JSON output, and its errors.

#include "ServerTesting.h"
#include "support/PresentationFacts.h"

#include "automation/WideStrings.h"

#include <sstream>

using testsupport::json::Value;

namespace {

using servertest::CliRun;
using servertest::runCli;

std::string analyseCorpusDeck(const std::string& deck) {
    std::ostringstream arguments;
    arguments << "analyse '" << testsupport::corpusFile("pptx/" + deck).string() << '\'';
    return arguments.str();
}

TEST(CliAnalyse, PrintsTheModelAsJson) {
    REQUIRE_CORPUS();
    const std::string deck = "poi-stress021.pptx";
    const CliRun run = runCli(analyseCorpusDeck(deck));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const Value model = testsupport::json::parse(run.out);
    const Value facts = testsupport::deckFacts(deck);
    EXPECT_EQ(model["PreName"].asString(), deck);
    const auto& slides = model["Slides"].asArray();
    const auto& factSlides = facts["slides"].asArray();
    ASSERT_EQ(slides.size(), factSlides.size());
    for (std::size_t i = 0; i < slides.size(); ++i) {
        SCOPED_TRACE("slide " + std::to_string(i + 1));
        EXPECT_EQ(slides[i]["SlideID"].asNumber(), factSlides[i]["slide_id"].asNumber());
        const auto& shapes = slides[i]["Shapes"].asArray();
        ASSERT_EQ(shapes.size(), factSlides[i]["shapes"].asArray().size());
        for (const Value& shape : shapes) {
            EXPECT_EQ(shape["SlideID"].asNumber(), slides[i]["SlideID"].asNumber());
            EXPECT_TRUE(shape.has("ShapeName") && shape.has("ShapeType") && shape.has("ShapeID") &&
                        shape.has("OleType"));
        }
    }
}

// The title holds line breaks, CJK and characters beyond the basic plane (Gothic letters).
TEST(CliAnalyse, EscapesEveryCharacterTheTextHolds) {
    REQUIRE_CORPUS();
    const std::string deck = "poi-with_japanese.pptx";
    const CliRun run = runCli(analyseCorpusDeck(deck));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char c : run.out)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "plain ASCII JSON";

    servertest::ConnectedDeck opened(testsupport::corpusFile("pptx/" + deck));
    opened.link.ReadPresentation();
    const std::string title = opened.link.Dovudor->Presentation->SlideByIndex(0)->Title;
    ASSERT_NE(title.find("\xF0\x90\x8C\xB2"), std::string::npos) << "the deck has a Gothic letter";
    EXPECT_EQ(testsupport::json::parse(run.out)["Slides"].asArray().at(0)["Title"].asString(),
              title);
}

TEST(CliAnalyse, ReportsErrorsOnStandardError) {
    struct Case {
        std::string arguments;
        int status;
        std::string errorPart;
    };
    const Case cases[] = {
        {"analyse /no/such/deck.pptx", 1, "/no/such/deck.pptx"},
        {"analyse", 2, "usage: dovudor-cli analyse FILE"},
        {"analyse a.pptx b.pptx", 2, "usage: dovudor-cli analyse FILE"},
        {"", 2, "usage: dovudor-cli COMMAND"},
        {"paint x.pptx", 2, "unknown command \"paint\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }
}

} // namespace
