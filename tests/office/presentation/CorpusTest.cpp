// Every deck of the corpus read by the document and compared with the independently computed
// facts: slide ids, names, and per top-level shape its name, id, type code (where the facts name
// it), text and position.

#include "support/Corpus.h"
#include "support/PresentationFacts.h"

#include "office/opc/Package.h"
#include "office/presentation/PresentationDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

using office::ShapeType;

namespace {

namespace fs = std::filesystem;
namespace json = testsupport::json;
using testsupport::facts::seenShape;

const json::Value& expectedTransform(const json::Value& fact) {
    return fact.has("xfrm") ? fact["xfrm"] : fact["inherited_xfrm"]["xfrm"];
}

std::string withNewlines(std::string text) {
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

// The facts shorten long texts to their beginning and an ellipsis.
void expectText(const std::string& text, const json::Value& fact) {
    static const std::string kEllipsis = "\u2026";
    std::string expected = fact.has("text") ? fact["text"].asString() : "";
    if (expected.ends_with(kEllipsis) && text != expected) {
        expected.resize(expected.size() - kEllipsis.size());
        EXPECT_TRUE(text.starts_with(expected)) << text << "\ndoes not begin with\n" << expected;
    } else {
        EXPECT_EQ(text, expected);
    }
}

// What the facts tell of pictures, OLE objects, charts and tables.
void expectContent(const office::Shape& shape, const json::Value& fact,
                   const office::Package& package) {
    if (fact.has("image")) {
        // The facts name what a relationship says, even a part the package lacks; and they take
        // the first of a picture's alternatives where we take the fallback.
        const std::string& image = fact["image"].asString();
        if (!package.part(image))
            EXPECT_FALSE(shape.imagePart());
        else if (shape.element().child("mc:AlternateContent"))
            EXPECT_TRUE(shape.imagePart());
        else
            EXPECT_EQ(shape.imagePart() ? shape.imagePart()->name() : "", image);
    }
    EXPECT_EQ(shape.progId(), fact.has("progId") ? fact["progId"].asString() : "");
    if (fact.has("chart_part")) {
        ASSERT_TRUE(shape.chartPart());
        EXPECT_EQ(shape.chartPart()->name(), fact["chart_part"].asString());
    }
    if (fact.has("table")) {
        const pugi::xml_node table = shape.table();
        EXPECT_EQ(std::distance(table.children("a:tr").begin(), table.children("a:tr").end()),
                  fact["table"]["rows"].asNumber());
        const pugi::xml_node grid = table.child("a:tblGrid");
        EXPECT_EQ(
            std::distance(grid.children("a:gridCol").begin(), grid.children("a:gridCol").end()),
            fact["table"]["cols"].asNumber());
    }
}

void expectPosition(const office::Shape& shape, const json::Value& fact) {
    const json::Value& xfrm = expectedTransform(fact);
    if (xfrm.isNull())
        return;
    const office::PointRect bounds = shape.bounds();
    EXPECT_DOUBLE_EQ(bounds.left, xfrm["x"].asNumber() / 12700);
    EXPECT_DOUBLE_EQ(bounds.top, xfrm["y"].asNumber() / 12700);
    EXPECT_DOUBLE_EQ(bounds.width, xfrm["cx"].asNumber() / 12700);
    EXPECT_DOUBLE_EQ(bounds.height, xfrm["cy"].asNumber() / 12700);
}

// Group members are compared too; their positions are written in their group's own coordinates,
// which the facts do not map to the slide.
void expectShape(const office::Shape& shape, const json::Value& fact, bool topLevel,
                 const office::Package& package) {
    SCOPED_TRACE("shape " + fact["name"].asString());
    EXPECT_EQ(shape.name(), fact["name"].asString());
    EXPECT_EQ(std::to_string(shape.id()), fact["id"].asString());
    EXPECT_TRUE(testsupport::facts::typeAgreesWithFacts(shape.type(), fact));
    expectText(withNewlines(shape.text()), fact);
    EXPECT_EQ(shape.hasText(), fact.has("text") && !fact["text"].asString().empty());
    expectContent(shape, fact, package);
    if (topLevel)
        expectPosition(shape, fact);
    const std::vector<office::Shape> children = shape.children();
    const json::Array noChildren;
    const json::Array& childFacts = fact.has("children") ? fact["children"].asArray() : noChildren;
    ASSERT_EQ(children.size(), childFacts.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        expectShape(children[i], seenShape(childFacts[i]), false, package);
}

void expectSlide(const office::Slide& slide, const json::Value& fact) {
    SCOPED_TRACE("slide " + std::to_string(slide.index() + 1));
    EXPECT_EQ(slide.id(), fact["slide_id"].asNumber());
    if (fact.has("name")) {
        EXPECT_EQ(slide.name(), fact["name"].asString());
    }
    const std::vector<office::Shape> shapes = slide.shapes();
    const json::Array& facts = fact["shapes"].asArray();
    ASSERT_EQ(shapes.size(), facts.size());
    for (std::size_t i = 0; i < shapes.size(); ++i)
        expectShape(shapes[i], seenShape(facts[i]), true, slide.document().package());
}

class CorpusDeck : public testing::TestWithParam<std::string> {};

TEST_P(CorpusDeck, MatchesItsFacts) {
    const fs::path deck = testsupport::corpusFile("pptx/" + GetParam());
    const json::Value facts = testsupport::deckFacts(GetParam());

    if (!facts["ok"].asBool()) {
        try {
            office::PresentationDocument::open(deck);
            FAIL() << "a deck the facts could not read was opened";
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(GetParam()), std::string::npos) << message;
            if (facts["error"].asString().find("encrypted") != std::string::npos) {
                EXPECT_NE(message.find("password"), std::string::npos) << message;
            }
        }
        return;
    }

    const auto document = office::PresentationDocument::open(deck);
    EXPECT_EQ(document->slideSize().cx, facts["slide_size_emu"]["cx"].asNumber());
    EXPECT_EQ(document->slideSize().cy, facts["slide_size_emu"]["cy"].asNumber());
    const json::Array& slides = facts["slides"].asArray();
    ASSERT_EQ(document->slideCount(), slides.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < slides.size(); ++i) {
        expectSlide(document->slide(i), slides[i]);
        names.insert(document->slide(i).name());
    }
    EXPECT_EQ(names.size(), slides.size()) << "slide names are unique";
    EXPECT_EQ(document->masters().size(), facts["masters"].asNumber());
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    return testsupport::testNameOf(info.param);
}

INSTANTIATE_TEST_SUITE_P(Pptx, CorpusDeck, testing::ValuesIn(testsupport::corpusDecks()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusDeck);

// The decks above, and those of every other suite over the corpus's decks: without this a
// selection that found nothing would pass them all.
TEST(CorpusDecks, AreEveryDeckOfThePptxFolder) {
    REQUIRE_CORPUS();
    const std::vector<std::string> decks = testsupport::corpusDecks();
    EXPECT_GE(decks.size(), 25u);
    for (const std::string& deck : decks)
        EXPECT_TRUE(fs::is_regular_file(testsupport::corpusFile("facts/" + deck + ".json")))
            << deck << " has no facts";
}

} // namespace
