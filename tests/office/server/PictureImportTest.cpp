// The batch picture import on the engine: pictures of several formats placed through the layout
// into a corpus deck, saved and read again, and the same through dovudor-cli.

#include "ServerTesting.h"
#include "support/CorpusPictures.h"

#include "automation/WideStrings.h"
#include "powerpoint/w_Layout.h"

#include <gmock/gmock.h>

using namespace PowerPoint;
using servertest::ConnectedDeck;
using servertest::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// Returns the paths in the order the pictures were written; the tests index this list and expect
// pictures placed in the same order.
std::vector<fs::path> writeCorpusPictures(const ScratchFolder& folder) {
    return testsupport::writeCorpusPictures(folder.path());
}

// PlacePictures takes UTF-16 names, so each path is converted from its narrow string.
std::vector<std::u16string> wide(const std::vector<fs::path>& files) {
    std::vector<std::u16string> result;
    for (const fs::path& file : files)
        result.push_back(automation::toWide(file.string()));
    return result;
}

// A picture as read back: its slide position, its rectangle in points, and the raw bytes of its
// image part, for comparison with the file on disk.
struct PlacedPicture {
    int32_t slideIndex;
    float left, top, width, height;
    std::string bytes;
};

// The pictures on the slides after the first `skipSlides`, slide by slide in shape order.
std::vector<PlacedPicture> picturesAfter(ConnectedDeck& deck, int32_t skipSlides) {
    std::vector<PlacedPicture> result;
    const SlidesRef slides = deck.presentation->Slides();
    for (int32_t index = skipSlides + 1; index <= slides->Count(); ++index) {
        const SlideRef slide = slides->Item(OleVariant(index));
        const ShapesRef shapes = slide->Shapes();
        // Automation and engine share slide ids, so the engine slide is found by id and its shape
        // by name, giving access to the stored image bytes.
        const auto engineSlide = deck.session().document().findSlideById(slide->SlideID());
        for (int32_t i = 1; i <= shapes->Count(); ++i) {
            const ShapeRef shape = shapes->Item(OleVariant(i));
            if (shape->Type() != msoPicture)
                continue;
            const auto engineShape = engineSlide->findShape(automation::toAnsi(shape->Name()));
            result.push_back({index, shape->Left(), shape->Top(), shape->Width(), shape->Height(),
                              engineShape->imagePart()->bytes()});
        }
    }
    return result;
}

TEST(PictureImport, EveryFormatLandsEmbeddedInItsRectangleAndSurvivesASave) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    const std::vector<fs::path> files = writeCorpusPictures(folder);
    const fs::path saved = folder / "imported.pptx";
    int32_t slidesBefore = 0;
    TLayoutArea area;
    {
        ConnectedDeck deck(testsupport::corpusFile("pptx/oxsdk-typical.pptx"));
        slidesBefore = deck.presentation->Slides()->Count();
        TLayout layout;
        TLayoutFactory::FourPicture(layout);
        // PlacePictures leaves in layout.Area the region it placed into, later used to recompute
        // each expected rectangle.
        PlacePictures(deck.link, layout, wide(files));
        area = layout.Area;
        deck.presentation->SaveAs(automation::toWide(saved.string()));
    }
    // A zero-width area would make every expected rectangle empty and the comparisons below
    // meaningless.
    ASSERT_GT(area.Right - area.Left, 0) << "the body placeholder has a place";
    ConnectedDeck reopened(saved);
    // At four pictures to a slide, two new slides hold up to eight pictures.
    ASSERT_EQ(reopened.presentation->Slides()->Count(), slidesBefore + 2);
    const std::vector<PlacedPicture> placed = picturesAfter(reopened, slidesBefore);
    ASSERT_EQ(placed.size(), files.size());

    // A fresh four-picture layout, positioned against the saved area, yields the rectangles
    // PlacePictures should have used.
    TLayout quarters;
    TLayoutFactory::FourPicture(quarters);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(files[i].filename().string());
        // i % 4 picks the quarter and i / 4 the slide: the fifth picture, i = 4, goes to quarter 0
        // of slide slidesBefore + 2.
        TShapeRect& rect = quarters.Rectangle(static_cast<int32_t>(i % 4));
        rect.CalcPosition(area);
        EXPECT_EQ(placed[i].slideIndex, slidesBefore + 1 + static_cast<int32_t>(i / 4));
        // Positions travel as whole EMUs: 1/12700 of a point.
        EXPECT_NEAR(placed[i].left, rect.Left, 1e-3);
        EXPECT_NEAR(placed[i].top, rect.Top, 1e-3);
        EXPECT_NEAR(placed[i].width, rect.Width, 1e-3);
        EXPECT_NEAR(placed[i].height, rect.Height, 1e-3);
        // The bytes must match the source file exactly, so the picture is stored as read, not
        // re-encoded.
        EXPECT_EQ(placed[i].bytes, servertest::readBytes(files[i]));
    }
    // The new slides keep their title placeholder and nothing of their body.
    const SlideRef last = reopened.presentation->Slides()->Item(OleVariant(slidesBefore + 2));
    EXPECT_EQ(last->Shapes()->Placeholders()->Count(), 1);
}

servertest::CliRun runCli(const std::string& arguments) {
    return servertest::runCli("import-pictures " + arguments);
}

std::string quote(const fs::path& path) {
    return '\'' + path.string() + '\'';
}

// A corpus deck and pictures of every format to import into it, in a folder of the test's own.
class CliImportPictures : public testing::Test {
protected:
    void SetUp() override {
        REQUIRE_CORPUS();
        files = writeCorpusPictures(folder);
    }

    ScratchFolder folder;
    std::vector<fs::path> files;
    // The corpus deck is only read; every output goes into the fixture's scratch folder.
    const fs::path deck = testsupport::corpusFile("pptx/oxsdk-typical.pptx");
};

TEST_F(CliImportPictures, PlacesThePicturesAsTheProgramDoesAndSaves) {
    const fs::path output = folder / "out.pptx";
    // A custom grid of 2 rows by 3 columns holds six pictures per slide.
    std::string arguments =
        quote(deck) + " -o " + quote(output) + " --layout custom --rows 2 --cols 3";
    for (const fs::path& file : files)
        arguments += ' ' + quote(file);
    // With the duplicate, seven pictures fill one slide of six and put the seventh alone on the
    // second, as the checks below expect.
    arguments += ' ' + quote(files.front()); // listed twice, placed twice

    const servertest::CliRun run = runCli(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "added 2 slides and 7 pictures\n");

    const int32_t slidesBefore = ConnectedDeck(deck).presentation->Slides()->Count();
    ConnectedDeck result(output);
    const std::vector<PlacedPicture> placed = picturesAfter(result, slidesBefore);
    ASSERT_EQ(placed.size(), 7u);
    EXPECT_EQ(placed[6].slideIndex, slidesBefore + 2);
    EXPECT_EQ(placed[6].bytes, placed[0].bytes);
    // Neighbours in one row sit edge to edge: the second left minus the first left equals one
    // cell's width.
    EXPECT_NEAR(placed[1].left - placed[0].left, placed[0].width, 1e-3) << "a grid of 3 columns";
}

// One missing file fails the whole run: exit status 1, the missing path on stderr, nothing on
// stdout, and no output file, so the pictures that did exist are not saved either.
TEST_F(CliImportPictures, AFailureWritesNothingAndNamesTheFile) {
    const fs::path output = folder / "out.pptx";
    const fs::path missing = folder / "vanished.png";

    const servertest::CliRun run =
        runCli(quote(deck) + " -o " + quote(output) + ' ' + quote(files[0]) + ' ' + quote(missing));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, testing::HasSubstr(missing.string()));
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(output));
}

// Wrong calls exit with status 2; the custom grid allows 1 to 10 rows and columns, and --rows or
// --cols without --layout custom is refused.
TEST(CliImportPicturesUsage, RefusesWrongCallsWithUsage) {
    const struct {
        const char* arguments;
        const char* complaint;
    } cases[] = {
        {"deck.pptx -o out.pptx", "no picture file given"},
        {"deck.pptx a.png", "no output file given"},
        {"deck.pptx -o out.pptx --layout 5 a.png", "--layout takes"},
        {"deck.pptx -o out.pptx --layout custom --rows 2 a.png", "needs --rows R and --cols C"},
        {"deck.pptx -o out.pptx --layout custom --rows 0 --cols 2 a.png", "from 1 to 10"},
        {"deck.pptx -o out.pptx --layout custom --rows 2 --cols 11 a.png", "from 1 to 10"},
        {"deck.pptx -o out.pptx --rows 2 --cols 2 a.png", "only with --layout custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const servertest::CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, testing::HasSubstr(c.complaint));
    }
}

// With --background each picture becomes the stretched background of a slide of its own, which has
// no shapes and no longer follows the master.
TEST_F(CliImportPictures, BackgroundsFillASlideEachAndSurviveASave) {
    const fs::path output = folder / "backgrounds.pptx";
    const servertest::CliRun run = runCli(quote(deck) + " -o " + quote(output) + " --background " +
                                          quote(files[0]) + ' ' + quote(files[2]));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "added 2 slides and 2 pictures\n");

    const int32_t slidesBefore = ConnectedDeck(deck).presentation->Slides()->Count();
    ConnectedDeck result(output);
    ASSERT_EQ(result.presentation->Slides()->Count(), slidesBefore + 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const SlideRef slide =
            result.presentation->Slides()->Item(OleVariant(slidesBefore + 1 + i));
        EXPECT_EQ(slide->FollowMasterBackground(), msoFalse);
        EXPECT_EQ(slide->Shapes()->Count(), 0);
        // The background is read from the slide part's XML, p:cSld/p:bg/p:bgPr/a:blipFill, where
        // a:stretch/a:fillRect makes the picture fill the slide.
        office::Part& part = result.session().document().findSlideById(slide->SlideID())->part();
        const pugi::xml_node fill =
            part.xml().document_element().child("p:cSld").child("p:bg").child("p:bgPr").child(
                "a:blipFill");
        ASSERT_TRUE(fill);
        EXPECT_TRUE(fill.child("a:stretch").child("a:fillRect"));
        // r:embed holds a relationship id of the slide part; related resolves it to the image
        // part, or to null.
        const office::Part* image = part.related(fill.child("a:blip").attribute("r:embed").value());
        ASSERT_NE(image, nullptr);
        // Background i comes from files[2 * i]: files[0] for the first new slide, files[2] for the
        // second, as listed on the command line.
        EXPECT_EQ(image->bytes(), servertest::readBytes(files[static_cast<std::size_t>(2 * i)]));
    }
    // --background together with --layout is refused as a wrong call, with exit status 2.
    EXPECT_EQ(
        runCli(quote(deck) + " -o " + quote(output) + " --background --layout 2 " + quote(files[0]))
            .status,
        2);
}

TEST(SlideBackground, TakesAFillOnlyWhenTheSlideNoLongerFollowsTheMaster) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    const std::vector<fs::path> files = writeCorpusPictures(folder);
    ConnectedDeck deck(testsupport::corpusFile("pptx/oxsdk-typical.pptx"));
    // A new blank slide follows the master background, and while it does UserPicture throws.
    const SlideRef slide = deck.link.AppendSlide(ppLayoutBlank);
    EXPECT_EQ(slide->FollowMasterBackground(), msoTrue);
    const auto fill = slide->Background()->Fill();
    EXPECT_THROW(fill->UserPicture(automation::toWide(files[0].string())),
                 automation::EOleException);

    slide->SetFollowMasterBackground(msoFalse);
    EXPECT_EQ(slide->FollowMasterBackground(), msoFalse);
    // A path with no file behind it throws as well.
    EXPECT_THROW(fill->UserPicture(u"/no/such/picture.png"), automation::EOleException);
    fill->UserPicture(automation::toWide(files[0].string()));
    fill->UserPicture(automation::toWide(files[1].string())); // replaces the first
    office::Part& part = deck.session().document().findSlideById(slide->SlideID())->part();
    const pugi::xml_node commonData = part.xml().document_element().child("p:cSld");
    EXPECT_EQ(std::string(commonData.first_child().name()), "p:bg") << "before the shape tree";
    // The relationship id is kept so the image part can be checked again after the background is
    // removed.
    const char* id = commonData.child("p:bg")
                         .child("p:bgPr")
                         .child("a:blipFill")
                         .child("a:blip")
                         .attribute("r:embed")
                         .value();
    EXPECT_EQ(part.related(id)->bytes(), servertest::readBytes(files[1]));

    // Following the master again removes p:bg from the slide XML; commonData is a handle into the
    // same document, so it sees the change.
    slide->SetFollowMasterBackground(msoTrue);
    EXPECT_FALSE(commonData.child("p:bg"));
    EXPECT_EQ(part.related(id), nullptr) << "the picture's relationship went with it";
}

} // namespace
