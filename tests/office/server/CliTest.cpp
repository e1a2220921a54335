// dovudor-cli run as a program: its JSON output, and its errors.

#include "ServerTesting.h"
#include "support/PresentationFacts.h"
#include "support/Templates.h"

#include "automation/WideStrings.h"

#include <fstream>
#include <sstream>

using testsupport::json::Value;
namespace fs = std::filesystem;

namespace {

using servertest::CliRun;
using servertest::runCli;

// Builds "analyse '<path>'" with the corpus path wrapped in single quotes, so that runCli receives
// it as one argument.
std::string analyseCorpusDeck(const std::string& deck) {
    std::ostringstream arguments;
    arguments << "analyse '" << testsupport::corpusFile("pptx/" + deck).string() << '\'';
    return arguments.str();
}

TEST(CliAnalyse, PrintsTheModelAsJson) {
    REQUIRE_CORPUS();
    const std::string deck = "poi-stress021.pptx";
    // Success means exit status 0 and nothing on stderr. The JSON is then compared with the corpus
    // facts: PreName is the file name, and the slide count, each slide's ID and each slide's shape
    // count match. Every shape repeats its slide's ID and carries the name, type, ID and OLE type
    // keys.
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
    // Each output byte must be a newline or printable ASCII, so every other character has to
    // appear as a JSON escape.
    for (const char c : run.out)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "plain ASCII JSON";

    // The same deck opened through the server link gives the title as UTF-8. The JSON string, once
    // unescaped, must equal it byte for byte, Gothic letter included.
    servertest::ConnectedDeck opened(testsupport::corpusFile("pptx/" + deck));
    opened.link.ReadPresentation();
    const std::string title = opened.link.Dovudor->Presentation->SlideByIndex(0)->Title;
    ASSERT_NE(title.find("\xF0\x90\x8C\xB2"), std::string::npos) << "the deck has a Gothic letter";
    EXPECT_EQ(testsupport::json::parse(run.out)["Slides"].asArray().at(0)["Title"].asString(),
              title);
}

std::string templateArgument(const fs::path& file) {
    return "template '" + file.string() + '\'';
}

// A failed template load prints no model, not even what it read before the failure.
TEST(Cli, ReportsErrorsOnStandardError) {
    servertest::ScratchFolder folder;
    const fs::path broken = folder / "broken.xml";
    // The second slide's SlideID 2147483648 is one more than the largest 32-bit signed value. This
    // makes the load fail with a range check error after the first slide has already been read.
    std::ofstream(broken) << R"(<XMLPersistent><Presentation><Slides><Item ClassType="TTSlide"/>)"
                             R"(<Item ClassType="TTSlide" SlideID="2147483648"/></Slides>)"
                             R"(</Presentation></XMLPersistent>)";
    struct Case {
        std::string arguments;
        int status;
        std::string errorPart;
    };
    // Status 1 marks a command that ran and failed: a missing deck, or a broken or absent
    // template. Status 2 marks bad usage: a missing or extra file, no command, or an unknown
    // command. The template messages are matched together with their trailing newline.
    const Case cases[] = {
        {"analyse /no/such/deck.pptx", 1, "/no/such/deck.pptx"},
        {"analyse", 2, "usage: dovudor-cli analyse FILE"},
        {"analyse a.pptx b.pptx", 2, "usage: dovudor-cli analyse FILE"},
        {templateArgument(broken), 1, "dovudor-cli template: Range check error\n"},
        {templateArgument(folder / "none.xml"), 1,
         "dovudor-cli template: Cannot open the template \"" + (folder / "none.xml").string() +
             "\": No such file or directory\n"},
        {"template", 2, "dovudor-cli template: no file given\nusage: dovudor-cli template FILE\n"},
        {"", 2, "usage: dovudor-cli COMMAND"},
        {"paint x.pptx", 2, "unknown command \"paint\""},
    };
    // Every case must leave stdout empty, and the expected error text is searched for as a
    // substring of stderr.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    }
}

// The expected values are the template file's own, written out by hand.
TEST(CliTemplate, PrintsTheModelTheTemplateBuildsAsTheAnalysisJson) {
    // two-slides.xml comes from the template set. The checks cover non-ASCII text in PreName, a
    // slide title and a slide name; two shapes on the first slide, of which only the first is a
    // title; and a Graph chart with shape ID 5 on slide 257.
    const CliRun run = runCli(templateArgument(testsupport::templateFile("two-slides.xml")));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Value model = testsupport::json::parse(run.out);
    EXPECT_EQ(model["PreName"].asString(), "Ünïcode – review.pptx");
    EXPECT_EQ(model["Name"].asString(), "Review");
    EXPECT_EQ(model["PresentationName"].asString(), "Review");
    EXPECT_EQ(model["Layout"].asNumber(), 2);
    const auto& slides = model["Slides"].asArray();
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_EQ(slides[0]["SlideID"].asNumber(), 256);
    EXPECT_EQ(slides[0]["Title"].asString(), "Über uns 😀");
    EXPECT_EQ(slides[1]["SlideName"].asString(), "第二");
    const auto& first = slides[0]["Shapes"].asArray();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0]["IsTitle"].asBool());
    EXPECT_EQ(first[0]["ShapeName"].asString(), "Title 1");
    EXPECT_FALSE(first[1]["IsTitle"].asBool());
    EXPECT_EQ(first[1]["ShapeType"].asNumber(), 13);
    const auto& second = slides[1]["Shapes"].asArray();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["OleType"].asString(), "MSGraph.Chart.8");
    EXPECT_EQ(second[0]["ShapeID"].asNumber(), 5);
    EXPECT_EQ(second[0]["SlideID"].asNumber(), 257);
}

} // namespace

namespace {

// Builds "sheets '<workbook>'" for a corpus workbook, quoted like the other arguments.
std::string sheetsOf(const std::string& workbook) {
    return "sheets '" + testsupport::corpusFile(workbook).string() + '\'';
}

// The corpus facts' own account of the workbook agrees with what the server reports.
TEST(CliSheets, PrintsEverySheetWithItsUsedRangeAndTypedValues) {
    REQUIRE_CORPUS();
    // The first sheet's used range A1:F30 yields 30 rows of 6 values each. Numbers are JSON
    // numbers, dates are objects holding an ISO "date" string, and text is a plain string. The
    // second sheet's used range A1 yields a single null cell.
    const CliRun run = runCli(sheetsOf("xlsx/edr-Test_num_double_date_bool_string.xlsx"));
    ASSERT_EQ(run.status, 0) << run.err;
    const Value book = testsupport::json::parse(run.out);
    const auto& sheets = book["sheets"].asArray();
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0]["name"].asString(), "Sheet1");
    EXPECT_EQ(sheets[0]["kind"].asString(), "worksheet");
    EXPECT_EQ(sheets[0]["visibility"].asString(), "visible");
    EXPECT_EQ(sheets[0]["usedRange"].asString(), "A1:F30");
    const auto& rows = sheets[0]["rows"].asArray();
    ASSERT_EQ(rows.size(), 30u);
    const auto& first = rows[0].asArray();
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[1].asNumber(), 1.02);
    EXPECT_EQ(first[2]["date"].asString(), "2009-05-11T00:00:00");
    EXPECT_EQ(first[4].asString(), "next value is null");
    EXPECT_EQ(sheets[1]["usedRange"].asString(), "A1");
    EXPECT_TRUE(sheets[1]["rows"].asArray()[0].asArray()[0].isNull());
}

TEST(CliSheets, NamesChartSheetsWithoutValues) {
    REQUIRE_CORPUS();
    // There are seven sheets, and the last is a chart sheet: it is listed with its kind but has no
    // rows key at all.
    const CliRun run = runCli(sheetsOf("xlsx/poi-WithChartSheet.xlsx"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& sheets = testsupport::json::parse(run.out)["sheets"].asArray();
    ASSERT_EQ(sheets.size(), 7u);
    EXPECT_EQ(sheets[6]["kind"].asString(), "chartsheet");
    EXPECT_FALSE(sheets[6].has("rows"));
}

TEST(CliSheets, RefusesAnEncryptedWorkbookOnStderr) {
    REQUIRE_CORPUS();
    // A password-protected .xls fails with status 1 and nothing on stdout, and the refusal goes to
    // stderr.
    const CliRun run = runCli(sheetsOf("xls/edr-Test_git_issue_242_std_rc4_pwd_password.xls"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is protected with a password"), std::string::npos) << run.err;
}

} // namespace
