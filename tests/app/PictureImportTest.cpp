// The batch picture import on a real deck, as the user runs it in the main window: the dialog
// fed with pictures of several formats, "4 picture", then one picture "As Background", Save; the
// saved deck is opened again and every picture is looked for in its place with its own bytes.

#include "DeckWindowFixture.h"

#include "automation/WideStrings.h"
#include "import/w_frmImportPicture.h"
#include "office/convert/SofficeConverter.h"
#include "office/server/Application.h"
#include "office/view/DocumentView.h"
#include "office/view/NormalView.h"
#include "office/view/SlideCanvas.h"
#include "support/CorpusPictures.h"
#include "support/EventQueue.h"
#include "support/Screenshots.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <gmock/gmock.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace PowerPoint;

// Each test copies this deck and never opens the corpus file directly.
constexpr char DeckFile[] = "pptx/oxsdk-typical.pptx";

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

class PictureImportTest : public DeckWindowTest {
protected:
    fs::path Scratch() const { return fs::path(Folder.path().toStdString()); }

    // Corpus media and pictures made here, one file per format the import offers.
    std::vector<std::string> WritePictures() {
        // The order of the files matters. The corpus pictures come first and the made JPEG comes
        // last, so Files.back() is the green JPEG, and saved pictures are matched to files by
        // position.
        std::vector<std::string> Files;
        for (const fs::path& File : testsupport::writeCorpusPictures(Scratch()))
            Files.push_back(File.string());
        const struct {
            const char* Name;
            const char* Format;
            QColor Color;
        } Made[] = {{"made.bmp", "BMP", QColor(200, 60, 60)},
                    {"made.jpg", "JPEG", QColor(60, 160, 60)}};
        for (const auto& M : Made) {
            // Each made picture is a single flat colour, so one pixel can later tell whether the
            // picture shows.
            QImage Image(320, 200, QImage::Format_RGB32);
            Image.fill(M.Color);
            const fs::path File = Scratch() / M.Name;
            EXPECT_TRUE(Image.save(QString::fromStdString(File.string()), M.Format));
            Files.push_back(File.string());
        }
        return Files;
    }

    // Runs the command; the dialog is filled as the user fills it once it shows.
    void RunImport(const std::vector<std::string>& Files,
                   const std::function<void(TfrmImportPicture&)>& Choose) {
        // The command shows the dialog modally and trigger blocks until it closes. The zero-time
        // timer therefore runs inside the dialog's loop. The file answer is queued before
        // btnSelectPic is clicked so the open dialog receives it. Shown proves the dialog
        // appeared. ASSERT_NE only leaves the lambda.
        bool Shown = false;
        QTimer::singleShot(0, [&] {
            auto* Dialog = dynamic_cast<TfrmImportPicture*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            Shown = true;
            Dialogs.answerOpen(Files);
            Dialog->btnSelectPic->click();
            Dialog->btnCheckAll->click();
            Choose(*Dialog);
            Dialog->btnImport->click();
        });
        frmMain->actBatchImportPic->trigger();
        EXPECT_TRUE(Shown);
    }

    office::view::SlideCanvas& Canvas() {
        return frmMain->Web->documentView()->normalView().canvas();
    }
    // Posted events are handled so the canvas shows the new slide before it is grabbed.
    void ShowSlide(int32_t Index) {
        Deck().Windows()->Item(1)->View()->GotoSlide(Index);
        QCoreApplication::sendPostedEvents();
    }
};

// The status message shows that WritePictures made eight files. Four per slide gives two new
// slides.
TEST_F(PictureImportTest, PicturesOfEveryFormatLandInTheirRectanglesAndSurviveASave) {
    const fs::path Copy = CopyOf(DeckFile);
    Open(Copy);
    const int32_t SlidesBefore = Deck().Slides()->Count();
    const std::vector<std::string> Files = WritePictures();

    RunImport(Files, [](TfrmImportPicture& Dialog) {
        Dialog.combLayout->setCurrentIndex(lkFourPicture);
        Dialog.combLayoutClick();
    });
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(frmMain->StatusBar1->currentMessage(), "Imported 8 pictures into 2 new slides");
    ASSERT_EQ(Deck().Slides()->Count(), SlidesBefore + 2);
    // The presentation is analysed again: the navigator shows the new slides at once.
    testsupport::drainEventQueue();
    EXPECT_FALSE(frmProgress->isVisible());
    EXPECT_EQ(PreRoot()->childCount(), SlidesBefore + 2);
    // The layout area is kept from this import to compute the expected rectangles after saving.
    const TLayoutArea Area = DM->Layout->Area;
    ShowSlide(SlidesBefore + 1);
    testsupport::saveScreenshot(Canvas(), "imported-four-pictures");

    const std::string Background = Files.back();
    // Button 1 of the import type group is "As Background". One picture gives one new slide,
    // SlidesBefore + 3.
    RunImport({Background},
              [](TfrmImportPicture& Dialog) { Dialog.grpImportTypeItems->button(1)->click(); });
    EXPECT_EQ(frmMain->StatusBar1->currentMessage(), "Imported 1 pictures into 1 new slides");
    ShowSlide(SlidesBefore + 3);
    const QImage Shown = Canvas().grab().toImage();
    const QPoint Middle(Shown.width() / 2, Shown.height() / 2);
    const QColor Pixel = Shown.pixelColor(Middle);
    // JPEG keeps the colour within a few steps.
    EXPECT_NEAR(Pixel.red(), 60, 4);
    EXPECT_NEAR(Pixel.green(), 160, 4);
    EXPECT_NEAR(Pixel.blue(), 60, 4) << "the background shows";
    testsupport::saveScreenshot(Canvas(), "imported-background");

    frmMain->actSave->trigger();
    ASSERT_TRUE(MessageBoxes().empty());

    const auto Application = office::server::Application::create();
    const PresentationRef Saved = Application->openPresentation(Copy);
    ASSERT_EQ(Saved->Slides()->Count(), SlidesBefore + 3);
    TLayout Quarters;
    TLayoutFactory::FourPicture(Quarters);
    std::size_t Placed = 0;
    // Only picture shapes count. Placed % 4 picks the quarter, so the sixth picture (Placed 5)
    // must sit in rectangle 1 of the second new slide. Each stored image must hold exactly its
    // source file's bytes.
    for (int32_t Index = SlidesBefore + 1; Index <= SlidesBefore + 2; ++Index) {
        const SlideRef Slide = Saved->Slides()->Item(automation::OleVariant(Index));
        const auto EngineSlide =
            Application->sessionOf(Saved)->document().findSlideById(Slide->SlideID());
        const ShapesRef Shapes = Slide->Shapes();
        for (int32_t i = 1; i <= Shapes->Count(); ++i) {
            const ShapeRef Shape = Shapes->Item(automation::OleVariant(i));
            if (Shape->Type() != msoPicture)
                continue;
            SCOPED_TRACE(Files.at(Placed));
            TShapeRect& Rect = Quarters.Rectangle(static_cast<int32_t>(Placed % 4));
            Rect.CalcPosition(Area);
            EXPECT_NEAR(Shape->Left(), Rect.Left, 0.01);
            EXPECT_NEAR(Shape->Top(), Rect.Top, 0.01);
            EXPECT_NEAR(Shape->Width(), Rect.Width, 0.01);
            EXPECT_NEAR(Shape->Height(), Rect.Height, 0.01);
            const auto Engine = EngineSlide->findShape(automation::toAnsi(Shape->Name()));
            EXPECT_EQ(Engine->imagePart()->bytes(), ReadBytes(Files[Placed]));
            ++Placed;
        }
    }
    // Placed equal to Files.size() shows that no picture was lost or added.
    EXPECT_EQ(Placed, Files.size());
    const SlideRef Last = Saved->Slides()->Item(automation::OleVariant(SlidesBefore + 3));
    // A slide given its own picture background no longer follows the master background.
    EXPECT_EQ(Last->FollowMasterBackground(), msoFalse);
    // Another program reads the deck too, where one is installed to ask.
    if (office::sofficeAvailable()) {
        // The conversion only runs where soffice is available, and it must not throw.
        EXPECT_NO_THROW(
            office::convertWithSoffice(Copy, "pdf", Scratch(), std::chrono::seconds(120)));
    }
}

TEST_F(PictureImportTest, AVanishedFileStopsTheImportNamingItAndKeepsWhatWasPlaced) {
    Open(CopyOf(DeckFile));
    const int32_t SlidesBefore = Deck().Slides()->Count();
    std::vector<std::string> Files = WritePictures();
    // Three files are kept, and a copy of the second is inserted at position 2, giving four. It is
    // removed inside Choose, after selection but before Import. With two per slide, files 0 and 1
    // fill the first new slide, and the vanished one stops the import on the second.
    Files.resize(3);
    const fs::path Vanishing = Scratch() / "vanishing.png";
    fs::copy_file(Files[1], Vanishing);
    Files.insert(Files.begin() + 2, Vanishing.string());
    // This answer is queued for the error box that names the missing file.
    Dialogs.answerMessageBox(platform::IDOK);

    RunImport(Files, [&](TfrmImportPicture& Dialog) {
        Dialog.combLayout->setCurrentIndex(lkTwoPicture);
        Dialog.combLayoutClick();
        fs::remove(Vanishing);
    });
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_THAT(MessageBoxes()[0].text, testing::HasSubstr(Vanishing.string()));
    EXPECT_FALSE(frmProgress->isVisible());
    // The first slide is full, the second was added for the vanished file and stays empty.
    ASSERT_EQ(Deck().Slides()->Count(), SlidesBefore + 2);
    EXPECT_EQ(Deck().Slides()->Item(automation::OleVariant(SlidesBefore + 2))->Shapes()->Count(), 1)
        << "only the title";
}

// No dialog may open: after the single box, no modal widget is active.
TEST_F(PictureImportTest, WithoutAPresentationTheCommandAsksToOpenOneFirst) {
    Dialogs.answerMessageBox(platform::IDOK);
    frmMain->actBatchImportPic->trigger();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "Please open a presentation first.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
