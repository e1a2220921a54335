// dovudor-cli import-excel: charts of every worksheet saved into a copy of the deck, which
// reopens with the charts as Graph charts; wrong calls are refused with the usage.

#include "ServerTesting.h"
#include "automation/WideStrings.h"

#include <gmock/gmock.h>

using namespace PowerPoint;
using automation::OleVariant;
using servertest::ConnectedDeck;
using servertest::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// Prefixes the subcommand, so each test passes only its own arguments to servertest::runCli as one
// command line.
servertest::CliRun runImport(const std::string& arguments) {
    return servertest::runCli("import-excel " + arguments);
}

// Wraps the path in single quotes so it is passed on the command line as one quoted argument.
std::string quote(const fs::path& path) {
    return '\'' + path.string() + '\'';
}

TEST(CliImportExcel, ChartsOfEveryWorksheetSurviveTheSave) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    const fs::path deck = testsupport::corpusFile("pptx/poi-SampleShow.pptx");
    const fs::path output = folder / "charts.pptx";
    // With --layout 4 each slide takes four charts, so the six worksheet charts fill two slides:
    // four on the first, two on the second.
    const servertest::CliRun run = runImport(
        quote(deck) + " -o " + quote(output) + " --layout 4 --chart PieExploded --title 1,2 " +
        quote(testsupport::corpusFile("xlsx/poi-WithChartSheet.xlsx")));
    ASSERT_EQ(run.status, 0) << run.err;
    // Six worksheets, four to a slide; the chart sheet is no worksheet.
    EXPECT_EQ(run.out, "added 2 slides and 6 charts\n");

    const int32_t slidesBefore = ConnectedDeck(deck).presentation->Slides()->Count();
    ConnectedDeck result(output);
    ASSERT_EQ(result.presentation->Slides()->Count(), slidesBefore + 2);
    int charts = 0;
    // Only the two appended slides are scanned, with 1-based indexes, so shapes already in the
    // corpus deck are not counted.
    for (int32_t i = slidesBefore + 1; i <= slidesBefore + 2; ++i) {
        const ShapesRef shapes = result.presentation->Slides()->Item(OleVariant(i))->Shapes();
        for (int32_t s = 1; s <= shapes->Count(); ++s) {
            const ShapeRef shape = shapes->Item(OleVariant(s));
            // Charts arrive as embedded OLE objects; every other shape on the new slides is
            // skipped.
            if (shape->Type() != msoEmbeddedOLEObject)
                continue;
            ++charts;
            EXPECT_EQ(shape->OLEFormat()->ProgID(), u"MSGraph.Chart.8");
        }
    }
    EXPECT_EQ(charts, 6);
}

// Every wrong call must end with exit status 2 and name its complaint on stderr.
TEST(CliImportExcelUsage, RefusesWrongCallsWithUsage) {
    const struct {
        const char* arguments;
        const char* complaint;
    } cases[] = {
        {"deck.pptx -o out.pptx", "no workbook given"},
        {"deck.pptx b.xlsx", "no output file given"},
        {"deck.pptx -o out.pptx --layout 2diag b.xlsx", "--layout takes"},
        {"deck.pptx -o out.pptx --chart Pie b.xlsx", "--chart takes"},
        {"deck.pptx -o out.pptx --title 2 b.xlsx", "--title takes ROW,COL"},
        {"deck.pptx -o out.pptx --start 0,1 b.xlsx", "--start takes ROW,COL"},
        {"deck.pptx -o out.pptx --layout custom --cols 2 b.xlsx", "needs --rows R and --cols C"},
        {"deck.pptx -o out.pptx --rows 2 --cols 2 b.xlsx", "only with --layout custom"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the argument string to any failure in this pass, naming the case that
        // broke.
        SCOPED_TRACE(c.arguments);
        const servertest::CliRun run = runImport(c.arguments);
        EXPECT_EQ(run.status, 2);
        // HasSubstr matches only part of stderr, so the usage text printed around the complaint
        // may change.
        EXPECT_THAT(run.err, testing::HasSubstr(c.complaint));
    }
}

} // namespace
