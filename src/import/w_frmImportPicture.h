#pragma once

// The "Batch  Picture Import" dialog: the user gathers picture files, orders them, checks the
// ones to import, previews any of them, and chooses the import type and a layout. "Import"
// builds the given layout from the chosen entry and closes; the command then reads whether the
// user confirmed, the import type and the checked files. One dialog serves one run.

#include "navigator/w_Handlers.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QPixmap>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JpegImage;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class TLayout;

class TfrmImportPicture : public QDialog {
public:
    // `Layout` is the data module's shared layout, which "Import" rebuilds; errors of the
    // dialog's handlers (a picture that cannot be previewed) go to `Report`.
    TfrmImportPicture(TLayout& Layout, TErrorReport Report, QWidget* Parent = nullptr);
    ~TfrmImportPicture() override;

    bool Accepted() const { return FAccepted; }
    bool AsBackground() const { return FAsBackground; }
    // The full paths of the checked entries, in list order.
    const std::vector<std::u16string>& GetCheckedFiles();
    // The full path of every entry, at the entry's index.
    const std::vector<std::string>& FilePaths() const { return FFilePaths; }

    void btnSelectPicClick();
    void btnClearClick();
    void btnUpClick();
    void btnDownClick();
    // Previews the current entry.
    void chklstFilesClick();
    void btnCheckAllClick();
    void btnUnCheckAllClick();
    void grpImportTypeClick();
    void combLayoutClick();
    void spRowChange();
    void spColumnChange();
    void btnImportClick();
    void btnCancelClick();

    // The index of the selected entry, -1 when none is.
    int SelectedEntry() const;
    void BuildLayout();
    // Sizes the preview to the picture shown, at most 273 pixels on its longer side, with its
    // ratio kept, centred in the preview box.
    void FitPreview();
    void ApplyImportType();
    void EnableLayoutControls(bool Enabled);
    void ShowGridCount(int Rows, int Columns);
    // What a number field reads as: its text as a whole number within 1 to 10, 1 for text that
    // is no number.
    static int SpinValue(const QSpinBox& Spin);

    QLabel* const Label1;
    QPushButton* const btnSelectPic;
    QPushButton* const btnClear;
    QGroupBox* const grpImportType;
    QButtonGroup* const grpImportTypeItems;
    QListWidget* const chklstFiles;
    QToolButton* const btnUp;
    QToolButton* const btnDown;
    QGroupBox* const grpPicView;
    QLabel* const img;
    QLabel* const labLayout;
    QComboBox* const combLayout;
    QFrame* const pnlPic;
    QWidget* const PaintBox1;
    QFrame* const pnlCustom;
    QSpinBox* const spRow;
    QSpinBox* const spColumn;
    QLabel* const labGrdCount;
    QGroupBox* const GroupBox2;
    QPushButton* const btnCheckAll;
    QPushButton* const btnUnCheckAll;
    QPushButton* const btnImport;
    QPushButton* const btnCancel;
    platform::FileDialogRequest dlgPicOpen;
    // One icon per predefined layout, 72 x 72, in list order.
    const std::vector<QPixmap> ImageList1;

private:
    void LayOut();
    QWidget* LayoutChooser();
    void BindHandlers();
    void ExchangeEntries(int First, int Second);

    TLayout& FLayout;
    const TErrorReport FReport;
    std::vector<std::string> FFilePaths;
    std::vector<std::u16string> FCheckedFiles;
    bool FAccepted = false;
    bool FAsBackground = false;
    const std::unique_ptr<JpegImage> FJpegImage;
    // The size in pixels of the picture the preview shows.
    QSize FPictureSize;
};
