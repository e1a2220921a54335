// The batch picture import dialog under the offscreen platform: its controls at start, the file
// list with Up, Down and the check marks, the number fields, the layout it builds and the
// preview of every kind of picture.

#include "import/w_frmImportPicture.h"

#include "platform/ScriptedDialogs.h"
#include "powerpoint/w_Layout.h"
#include "support/QtPrinters.h"
#include "support/ScratchFolder.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>

#include <fstream>
#include <stdexcept>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Exercises TfrmImportPicture, the batch picture import dialog, shown on the offscreen platform
// with a scripted file dialog and a TLayout it fills on Import. The fixture adds files by
// scripting the open dialog and clicking Select, and reads back the list's names and check marks.
// It previews an entry by selecting it and emitting itemClicked; preview errors arrive through the
// callback into Errors instead of as dialogs. Picture files go into a scratch folder, written
// either by Qt in a given format or as raw bytes for metafiles and mislabelled files.
class ImportPictureDialogTest : public testing::Test {
protected:
    // Showing the dialog first makes isVisible meaningful for its child widgets, since Qt reports
    // children of a hidden window as not visible.
    ImportPictureDialogTest() { Dialog.show(); }

    // Adds files as the file dialog returns them; the files need not exist for the list.
    void AddFiles(std::vector<std::string> Files) {
        // An empty list answers as a cancelled dialog, so nothing is added.
        Dialogs.answerOpen(std::move(Files));
        Dialog.btnSelectPic->click();
    }

    QStringList Names() const {
        QStringList Result;
        for (int i = 0; i < Dialog.chklstFiles->count(); ++i)
            Result << Dialog.chklstFiles->item(i)->text();
        return Result;
    }

    std::vector<bool> Checks() const {
        std::vector<bool> Result;
        for (int i = 0; i < Dialog.chklstFiles->count(); ++i)
            Result.push_back(Dialog.chklstFiles->item(i)->checkState() == Qt::Checked);
        return Result;
    }

    void Select(int Row) { Dialog.chklstFiles->setCurrentRow(Row); }

    // Shows the entry's picture as a click on it does; errors go to Errors.
    void Preview(int Row) {
        // The current row is set before the signal so the dialog's selection matches the entry
        // being previewed.
        Select(Row);
        QListWidgetItem* Item = Dialog.chklstFiles->item(Row);
        emit Dialog.chklstFiles->itemClicked(Item);
    }

    std::filesystem::path SavePicture(const std::string& Name, int Width, int Height,
                                      const char* Format) {
        QImage Image(Width, Height, QImage::Format_RGB32);
        Image.fill(QColor(40, 120, 200));
        const std::filesystem::path File = Folder / Name;
        // Writing failures throw at once, so a test never goes on to preview a file that is not
        // there.
        if (!Image.save(QString::fromStdString(File.string()), Format))
            throw std::runtime_error("cannot write " + File.string());
        return File;
    }

    std::filesystem::path WriteBytes(const std::string& Name, const std::string& Bytes) {
        const std::filesystem::path File = Folder / Name;
        // Raw bytes cover files Qt cannot write, such as metafiles or a picture under the wrong
        // extension.
        std::ofstream(File, std::ios::binary) << Bytes;
        return File;
    }

    testsupport::ScratchFolder Folder;
    platform::ScriptedDialogs Dialogs;
    platform::ScopedDialogs DialogsInstalled{Dialogs};
    // Errors and Layout come before Dialog because Dialog holds the layout and its callback
    // appends to Errors; Dialog is destroyed first.
    std::vector<std::string> Errors;
    TLayout Layout;
    TfrmImportPicture Dialog{Layout,
                             [this](const std::exception& E) { Errors.push_back(E.what()); }};
};

TEST_F(ImportPictureDialogTest, StartsWithAnEmptyListAsShapeAndOnePicture) {
    EXPECT_EQ(Dialog.windowTitle(), "Batch  Picture Import");
    EXPECT_EQ(Dialog.size(), QSize(573, 440));
    EXPECT_EQ(Dialog.Label1->text(), "You can open multiple Picture files");
    EXPECT_TRUE(Dialog.Label1->font().bold());
    EXPECT_EQ(Dialog.btnSelectPic->text(), "Select Pictrue ...");
    EXPECT_EQ(Dialog.btnClear->text(), "Clear File List");
    EXPECT_EQ(Dialog.grpImportType->title(), "Import Type");
    EXPECT_EQ(Dialog.grpImportTypeItems->button(0)->text(), "As Shape");
    EXPECT_EQ(Dialog.grpImportTypeItems->button(1)->text(), "As Background");
    EXPECT_EQ(Dialog.grpImportTypeItems->checkedId(), 0);
    EXPECT_EQ(Dialog.grpPicView->title(), "Picture Preview");
    EXPECT_EQ(Dialog.grpPicView->size(), QSize(297, 293));
    EXPECT_EQ(Dialog.img->geometry(), QRect(16, 32, 265, 225));
    EXPECT_EQ(Dialog.chklstFiles->count(), 0);
    QStringList Entries;
    for (int i = 0; i < Dialog.combLayout->count(); ++i)
        Entries << Dialog.combLayout->itemText(i);
    // There are six fixed layouts, with Custom at index 6, the index the custom tests choose.
    EXPECT_EQ(Entries,
              QStringList({"1 Picture", "2 picture", "2 Left diagonal Picture",
                           "2 Right diagonal Picture", "3 picture", "4 picture", "Custom..."}));
    EXPECT_EQ(Dialog.combLayout->currentIndex(), 0);
    // A fixed layout shows the picture panel and hides the row and column fields.
    EXPECT_TRUE(Dialog.pnlPic->isVisible());
    EXPECT_FALSE(Dialog.pnlCustom->isVisible());
    EXPECT_EQ(Dialog.spRow->value(), 1);
    EXPECT_EQ(Dialog.spColumn->value(), 1);
    EXPECT_EQ(Dialog.labGrdCount->text(), "");
    EXPECT_EQ(Dialog.GroupBox2->title(), "Check");
    EXPECT_EQ(Dialog.btnImport->text(), "Import");
    EXPECT_EQ(Dialog.btnCancel->text(), "Cancel");
    EXPECT_FALSE(Dialog.Accepted());
    EXPECT_FALSE(Dialog.AsBackground());
    // The filter is pairs of description and pattern list, separated by |, and the first pair
    // starts selected.
    EXPECT_EQ(Dialog.dlgPicOpen.filter,
              "All (*.jpg;*.jpeg;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.gif)|*.jpg;*.jpeg;*.jpg;"
              "*.jpeg;*.bmp;*.emf;*.wmf;*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
              "(*.jpeg)|*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
              "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    EXPECT_EQ(Dialog.dlgPicOpen.filterIndex, 1);
    EXPECT_EQ(Dialog.dlgPicOpen.defaultExt, "*.jpg");
    EXPECT_TRUE(Dialog.dlgPicOpen.options & platform::AllowMultiSelect);
    EXPECT_TRUE(Dialog.dlgPicOpen.options & platform::FileMustExist);
}

TEST_F(ImportPictureDialogTest, EachPredefinedLayoutHasItsOwnIconOf72Pixels) {
    // Only the six fixed layouts have icons, and every pair is compared so no two layouts share a
    // picture.
    ASSERT_EQ(Dialog.ImageList1.size(), 6u);
    for (std::size_t i = 0; i < Dialog.ImageList1.size(); ++i) {
        EXPECT_EQ(Dialog.ImageList1[i].size(), QSize(72, 72));
        for (std::size_t j = i + 1; j < Dialog.ImageList1.size(); ++j)
            EXPECT_NE(Dialog.ImageList1[i].toImage(), Dialog.ImageList1[j].toImage())
                << i << " and " << j;
    }
    EXPECT_EQ(Dialog.PaintBox1->size(), QSize(72, 72));
    // Both sides are converted to RGB32 so the formats of the grab and the stored icon do not
    // affect the comparison.
    const auto Pixels = [](const QPixmap& Pixmap) {
        return Pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(Pixels(Dialog.PaintBox1->grab()), Pixels(Dialog.ImageList1[0]));
    Dialog.combLayout->setCurrentIndex(5);
    // The test calls combLayoutClick after setting the index to make the dialog apply the new
    // layout, which repaints the box with icon 5.
    Dialog.combLayoutClick();
    EXPECT_EQ(Pixels(Dialog.PaintBox1->grab()), Pixels(Dialog.ImageList1[5]));
}

TEST_F(ImportPictureDialogTest, SelectedFilesAreAppendedUncheckedByNameAndTwiceWhenChosenTwice) {
    // Three answers come in: two files, a third whose name is already listed, and a cancel.
    // Entries follow that order, the duplicate name keeps its own path, and all start unchecked.
    AddFiles({"/pictures/b.png", "/pictures/a.jpg"});
    AddFiles({"/other/b.png"});
    AddFiles({}); // cancelled
    EXPECT_EQ(Names(), QStringList({"b.png", "a.jpg", "b.png"}));
    EXPECT_THAT(Dialog.FilePaths(),
                ElementsAre("/pictures/b.png", "/pictures/a.jpg", "/other/b.png"));
    EXPECT_THAT(Checks(), ElementsAre(false, false, false));

    // Clear empties the names and the paths together.
    Dialog.btnClear->click();
    EXPECT_EQ(Dialog.chklstFiles->count(), 0);
    EXPECT_TRUE(Dialog.FilePaths().empty());
}

TEST_F(ImportPictureDialogTest, UpAndDownSwapNamesAndPathsButLeaveTheCheckMarks) {
    // A move swaps the selected entry with its neighbour and keeps it selected. Up at row 0, down
    // at the last row, or no selection changes nothing.
    const struct {
        int selected; // -1: none
        bool up;
        QStringList names;
        int selectedAfter;
    } Cases[] = {
        {1, true, {"b", "a", "c"}, 0},   {0, true, {"a", "b", "c"}, 0},
        {1, false, {"a", "c", "b"}, 2},  {2, false, {"a", "b", "c"}, 2},
        {-1, true, {"a", "b", "c"}, -1}, {-1, false, {"a", "b", "c"}, -1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.selected) + (C.up ? " up" : " down"));
        Dialog.btnClear->click();
        AddFiles({"/p/a", "/p/b", "/p/c"});
        // Only row 0 is checked, and the mark stays on row 0 while names move, so the checks read
        // true, false, false every time.
        Dialog.chklstFiles->item(0)->setCheckState(Qt::Checked);
        // Clearing the selection gives the -1 cases no current entry, which SelectedEntry reports
        // as -1.
        Dialog.chklstFiles->clearSelection();
        if (C.selected >= 0)
            Select(C.selected);
        (C.up ? Dialog.btnUp : Dialog.btnDown)->click();
        EXPECT_EQ(Names(), C.names);
        std::vector<std::string> Paths;
        for (const QString& Name : C.names)
            Paths.push_back("/p/" + Name.toStdString());
        EXPECT_EQ(Dialog.FilePaths(), Paths);
        EXPECT_THAT(Checks(), ElementsAre(true, false, false));
        EXPECT_EQ(Dialog.SelectedEntry(), C.selectedAfter);
    }
}

TEST_F(ImportPictureDialogTest, CheckedFilesComeInListOrderAfterReordering) {
    AddFiles({"/p/1.png", "/p/2.png", "/p/3.png", "/p/4.png"});
    Dialog.btnCheckAll->click();
    EXPECT_THAT(Checks(), ElementsAre(true, true, true, true));
    Dialog.chklstFiles->item(1)->setCheckState(Qt::Unchecked);
    Select(3);
    Dialog.btnUp->click(); // 1 2 4 3, the marks stay: 1 and 4 and 3 checked
    // Paths come out in list order, skipping 2.png, which was unchecked before the move.
    EXPECT_THAT(Dialog.GetCheckedFiles(), ElementsAre(u"/p/1.png", u"/p/4.png", u"/p/3.png"));

    Dialog.btnUnCheckAll->click();
    EXPECT_TRUE(Dialog.GetCheckedFiles().empty());
}

TEST_F(ImportPictureDialogTest, CustomShowsItsFieldsAndTheCountOfPicturesPerSlide) {
    Dialog.combLayout->setCurrentIndex(6);
    Dialog.combLayoutClick();
    EXPECT_TRUE(Dialog.pnlCustom->isVisible());
    EXPECT_FALSE(Dialog.pnlPic->isVisible());
    // The count is rows times columns: 1 x 1 at first, then 3 x 4 = 12.
    EXPECT_EQ(Dialog.labGrdCount->text(), "1 picture in one slide");
    Dialog.spRow->setValue(3);
    Dialog.spColumn->setValue(4);
    EXPECT_EQ(Dialog.labGrdCount->text(), "12 picture in one slide");

    Dialog.combLayout->setCurrentIndex(2);
    Dialog.combLayoutClick();
    // Picking a fixed layout swaps the panels back.
    EXPECT_FALSE(Dialog.pnlCustom->isVisible());
    EXPECT_TRUE(Dialog.pnlPic->isVisible());
}

TEST_F(ImportPictureDialogTest, NumberFieldsStayWithinOneToTen) {
    Dialog.combLayout->setCurrentIndex(6);
    Dialog.combLayoutClick();
    // With two columns, the count label shows twice whatever value the row field reads.
    Dialog.spColumn->setValue(2);
    QLineEdit* Edit = Dialog.spRow->findChild<QLineEdit*>();
    ASSERT_NE(Edit, nullptr);
    Dialog.spRow->setFocus();

    Edit->selectAll();
    QTest::keyClicks(Dialog.spRow, "15"); // the 5 would leave the range and is refused
    EXPECT_EQ(Dialog.spRow->text(), "1");
    Edit->clear(); // no number while typing reads as 1
    // An empty field reads as 1, so the label shows 1 x 2 = 2.
    EXPECT_EQ(TfrmImportPicture::SpinValue(*Dialog.spRow), 1);
    EXPECT_EQ(Dialog.labGrdCount->text(), "2 picture in one slide");
    // 0 is below the range, so the value still reads as 1.
    QTest::keyClicks(Dialog.spRow, "0");
    EXPECT_EQ(TfrmImportPicture::SpinValue(*Dialog.spRow), 1);
    QFocusEvent FocusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // Leaving the field puts 1 back into its text.
    QApplication::sendEvent(Dialog.spRow, &FocusOut);
    EXPECT_EQ(Dialog.spRow->value(), 1);
    EXPECT_EQ(Dialog.spRow->text(), "1");

    Edit->selectAll();
    // 10 is the upper bound: it is accepted, giving 10 x 2 = 20 per slide, and Up does not go past
    // it.
    QTest::keyClicks(Dialog.spRow, "10");
    EXPECT_EQ(Dialog.spRow->value(), 10);
    EXPECT_EQ(Dialog.labGrdCount->text(), "20 picture in one slide");
    QTest::keyClick(Dialog.spRow, Qt::Key_Up);
    EXPECT_EQ(Dialog.spRow->value(), 10);
}

TEST_F(ImportPictureDialogTest, AsBackgroundDisablesTheLayoutAndAsShapeEnablesItAgain) {
    // As Background disables the layout label, list, row field and picture panel, and hides the
    // icon box.
    Dialog.grpImportTypeItems->button(1)->click();
    EXPECT_TRUE(Dialog.AsBackground());
    for (QWidget* Control :
         {static_cast<QWidget*>(Dialog.labLayout), static_cast<QWidget*>(Dialog.combLayout),
          static_cast<QWidget*>(Dialog.spRow), static_cast<QWidget*>(Dialog.pnlPic)})
        EXPECT_FALSE(Control->isEnabled()) << Control->metaObject()->className();
    EXPECT_FALSE(Dialog.PaintBox1->isVisible());

    // As Shape undoes both changes.
    Dialog.grpImportTypeItems->button(0)->click();
    EXPECT_FALSE(Dialog.AsBackground());
    EXPECT_TRUE(Dialog.combLayout->isEnabled());
    EXPECT_TRUE(Dialog.PaintBox1->isVisible());
}

TEST_F(ImportPictureDialogTest, ImportBuildsTheChosenLayoutAndCancelDoesNot) {
    Dialog.combLayout->setCurrentIndex(6);
    Dialog.combLayoutClick();
    // Custom 2 x 5 gives 10 rectangles. The last, index 9, sits in the second of two rows and the
    // fifth of five columns, so left is 4/5 and top is 1/2.
    Dialog.spRow->setValue(2);
    Dialog.spColumn->setValue(5);
    Dialog.btnImport->click();
    EXPECT_TRUE(Dialog.Accepted());
    // Import also hides the dialog.
    EXPECT_FALSE(Dialog.isVisible());
    ASSERT_EQ(Layout.RectangleCount(), 10);
    EXPECT_DOUBLE_EQ(Layout.Rectangle(9).LeftRatio, 4 * (1.0 / 5));
    EXPECT_DOUBLE_EQ(Layout.Rectangle(9).TopRatio, 0.5);

    TLayout Untouched;
    TfrmImportPicture Cancelled(Untouched, [](const std::exception&) {});
    Cancelled.show();
    // Choosing a layout and then cancelling leaves the dialog's layout empty and Accepted false.
    Cancelled.combLayout->setCurrentIndex(5);
    Cancelled.btnCancel->click();
    EXPECT_FALSE(Cancelled.Accepted());
    EXPECT_EQ(Untouched.RectangleCount(), 0);
}

TEST_F(ImportPictureDialogTest, ThePreviewKeepsTheRatioAtMost273PixelsCentred) {
    const struct {
        int width, height;
        QRect expected;
    } Cases[] = {
        // 273 / 2 = 136.5 rounds to the even 136; the top 146.5 - 68 = 78.5 to 78; the left
        // 148.5 - 50 = 98.5 to 98.
        {1000, 500, QRect(12, 78, 273, 136)}, {100, 50, QRect(98, 122, 100, 50)},
        {500, 1000, QRect(80, 10, 136, 273)}, {300, 300, QRect(12, 10, 273, 273)},
        {1, 3, QRect(148, 145, 1, 3)},
    };
    // Pictures larger than 273 on a side are scaled so the longer side is 273, keeping the ratio;
    // smaller ones keep their size. The box is centred on 148.5, 146.5. For example, 500x1000
    // becomes 136x273 at left 148.5 - 68 = 80.5, rounded to 80, and top 146.5 - 136.5 = 10.
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.width) + "x" + std::to_string(C.height));
        // Clearing first makes entry 0 the new picture; each case overwrites the same file name.
        Dialog.btnClear->click();
        AddFiles({SavePicture("p.png", C.width, C.height, "PNG").string()});
        Preview(0);
        EXPECT_TRUE(Errors.empty());
        EXPECT_EQ(Dialog.img->geometry(), C.expected);
        EXPECT_FALSE(Dialog.img->pixmap().isNull());
    }
}

TEST_F(ImportPictureDialogTest, EveryFormatPreviewsAtItsOwnSize) {
    const auto Jpeg = SavePicture("photo.jpg", 400, 200, "JPEG");
    const auto UpperJpeg = SavePicture("PHOTO2.JPG", 200, 400, "JPEG");
    const auto Jpeg3 = SavePicture("photo3.jpeg", 120, 60, "JPEG");
    const auto Bitmap = SavePicture("b.bmp", 60, 120, "BMP");
    const auto Icon = SavePicture("i.ico", 64, 64, "ICO");
    AddFiles({Jpeg.string(), UpperJpeg.string(), Jpeg3.string(), Bitmap.string(), Icon.string()});
    // 400x200 scales to 273x136 and its mirror to 136x273, while the rest fit and keep their size;
    // PHOTO2.JPG shows the extension is matched in any case.
    const QSize Expected[] = {{273, 136}, {136, 273}, {120, 60}, {60, 120}, {64, 64}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(Names()[i].toStdString());
        Preview(i);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors.front());
        EXPECT_EQ(Dialog.img->size(), Expected[i]);
    }
}

// A file named ".JPG" goes through our JPEG decoder whatever it holds: PNG bytes fail there,
// though Qt's readers would take them.
TEST_F(ImportPictureDialogTest, AnUndecodablePictureIsReportedAndThePreviewKeepsWhatItShowed) {
    const auto Good = SavePicture("good.png", 100, 50, "PNG");
    const auto Png = SavePicture("png.png", 30, 30, "PNG");
    std::ifstream In(Png, std::ios::binary);
    const std::string PngBytes{std::istreambuf_iterator<char>(In), {}};
    const auto Disguised = WriteBytes("disguised.JPG", PngBytes);
    const auto Garbage = WriteBytes("garbage.gif", "not a picture at all");
    AddFiles({Good.string(), Disguised.string(), Garbage.string()});
    Preview(0);
    // This is the picture shown before the failures, compared again at the end.
    const QImage Shown = Dialog.img->pixmap().toImage();

    Preview(1);
    ASSERT_EQ(Errors.size(), 1u);
    // The report names the file and the JPEG decoder that refused it.
    EXPECT_THAT(Errors[0], HasSubstr("disguised.JPG"));
    EXPECT_THAT(Errors[0], HasSubstr("JPEG"));
    Preview(2);
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_THAT(Errors[1], HasSubstr("garbage.gif"));

    // After both failures the preview still holds good.png's 100x50 picture at its place, and the
    // list keeps all three entries.
    EXPECT_EQ(Dialog.img->geometry(), QRect(98, 122, 100, 50));
    EXPECT_EQ(Dialog.img->pixmap().toImage(), Shown);
    EXPECT_EQ(Dialog.chklstFiles->count(), 3);
}

std::string Int32(int32_t Value) {
    // Writes Value low byte first, the little-endian order of the metafile header fields.
    std::string Bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        Bytes[static_cast<std::size_t>(i)] = static_cast<char>((Value >> (8 * i)) & 0xFF);
    return Bytes;
}

std::string Int16(int16_t Value) {
    // The first two bytes of the little-endian form are the 16-bit value, negative values
    // included.
    return Int32(Value).substr(0, 2);
}

// The header record of an enhanced metafile whose frame is given in hundredths of a millimetre.
std::string EmfHeader(int32_t FrameRight, int32_t FrameBottom) {
    // Two leading fields with 88 as the record size, then bounds, then the frame, then the
    // signature at byte 40, zero-padded to 88 bytes.
    std::string Bytes = Int32(1) + Int32(88);
    Bytes += Int32(0) + Int32(0) + Int32(100) + Int32(100); // bounds in pixels
    Bytes += Int32(0) + Int32(0) + Int32(FrameRight) + Int32(FrameBottom);
    Bytes += " EMF";
    Bytes.resize(88, '\0');
    return Bytes;
}

// A placeable Windows metafile's header: key, handle, box, units per inch.
std::string WmfHeader(int16_t Right, int16_t Bottom, int16_t UnitsPerInch) {
    // The fields are key, handle, left and top at zero, right, bottom, units per inch and six zero
    // bytes, 22 bytes in all, so the box measures Right by Bottom units.
    return Int32(static_cast<int32_t>(0x9AC6CDD7)) + Int16(0) + Int16(0) + Int16(0) + Int16(Right) +
           Int16(Bottom) + Int16(UnitsPerInch) + std::string(6, '\0');
}

TEST_F(ImportPictureDialogTest, MetafilesPreviewAsANeutralPictureOfTheSizeTheirHeaderGives) {
    // 5080 hundredths of a millimetre are two inches: 192 pixels; one inch is 96.
    const auto Emf = WriteBytes("drawing.emf", EmfHeader(5080, 2540));
    // 2880 units at 1440 per inch: two inches; 720: half an inch.
    const auto Wmf = WriteBytes("drawing.WMF", WmfHeader(720, 2880, 1440));
    // A zero frame height leaves nothing to size the preview by.
    const auto Flat = WriteBytes("flat.emf", EmfHeader(5080, 0));
    AddFiles({Emf.string(), Wmf.string(), Flat.string()});

    Preview(0);
    // The frame's right edge sets the width and its bottom the height, so 192x96.
    EXPECT_EQ(Dialog.img->size(), QSize(192, 96));
    Preview(1);
    // Width comes from the right edge and height from the bottom, so 48x192.
    EXPECT_EQ(Dialog.img->size(), QSize(48, 192));
    EXPECT_TRUE(Errors.empty());

    Preview(2);
    EXPECT_TRUE(Errors.empty());
    // The flat file is not reported as an error; the preview clears its picture and shows a text
    // instead.
    EXPECT_TRUE(Dialog.img->pixmap().isNull());
    EXPECT_THAT(Dialog.img->text().toStdString(), HasSubstr("cannot be previewed"));
}

} // namespace
