// The main window's batch picture import: the dialog, then the placement through the data
// module's layout, or as slide backgrounds, with the progress window and the status bar.

#include "app/w_frmMain.h"

#include "app/w_Application.h"
#include "app/w_Modules.h"
#include "app/w_frmProgress.h"
#include "import/w_frmImportPicture.h"

#include <QStatusBar>

void TfrmMain::actBatchImportPicExecute() {
    if (!PresentationOpen())
        return;
    TfrmImportPicture Dialog(*DM->Layout, ShowHandlerError, this);
    Dialog.exec();
    if (!Dialog.Accepted())
        return;
    const std::vector<std::u16string>& Files = Dialog.GetCheckedFiles();
    if (Files.empty())
        return;
    if (Dialog.AsBackground())
        ImportBackgrounds(Files);
    else
        ImportPictures(Files);
}

void TfrmMain::ImportPictures(const std::vector<std::u16string>& Files) {
    RunPictureImport(Files, [&](const TOnPicturePlaced& OnPlaced) {
        PlacePictures(*DM->PptApp, *DM->Layout, Files, OnPlaced);
    });
}

void TfrmMain::ImportBackgrounds(const std::vector<std::u16string>& Files) {
    RunPictureImport(Files, [&](const TOnPicturePlaced& OnPlaced) {
        PlaceBackgrounds(*DM->PptApp, Files, OnPlaced);
    });
}

void TfrmMain::RunPictureImport(const std::vector<std::u16string>& Files,
                                const std::function<void(const TOnPicturePlaced&)>& Place) {
    const int32_t SlidesBefore = DM->PptApp->PptPresentation->Slides()->Count();
    const int Count = static_cast<int>(Files.size());
    frmProgress->Show();
    try {
        Place([Count](int32_t Index) {
            UpdateProgress(*frmProgress, "Import Picture", Count, 0, Index, "Importing Picture");
        });
    } catch (...) {
        frmProgress->close();
        throw;
    }
    frmProgress->close();
    // The navigator shows the new slides at once, not only after the next analysis.
    ReanalysePresentation();
    const int32_t SlidesAdded = DM->PptApp->PptPresentation->Slides()->Count() - SlidesBefore;
    StatusBar1->showMessage(
        QString("Imported %1 pictures into %2 new slides").arg(Count).arg(SlidesAdded));
}
