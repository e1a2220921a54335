#pragma once

// The main window: the navigator on the left, the document host on the "View" page, and every
// command in the menu bar and the tool bar. Opening a file hands it to the document host; once
// the host has loaded the presentation it is attached, analysed and shown in the navigator.

#include "app/w_ApplicationSeam.h"
#include "automation/Dispatch.h"
#include "platform/Dialogs.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class TframPreView;
class TfrmGroupEdit;

namespace office::view {
class DocumentHost;
}

class TfrmMain : public QMainWindow {
    // Made first: the navigator is given it as it is made.
    TApplicationSeam FNavigatorSeam;

public:
    TfrmMain();
    ~TfrmMain() override;

    // Hands a presentation file to the document host; the open sequence goes on when the host
    // reports the navigation complete. A relative name is taken from the working folder.
    void OpenPresentationFile(const std::string& FileName);
    // True from handing a file to the host until its presentation is shown in the navigator.
    bool Opening() const { return FOpening; }

    void FormShow();
    void WebNavigateComplete2(const automation::DispatchRef& Disp, const std::u16string& URL);
    void WebDocumentComplete(const automation::DispatchRef& Disp, const std::u16string& URL);

    void actOpenExecute();
    void actSaveExecute();
    void actQuitExecute();
    void actViewNavExecute();
    // Deletes the slide of the navigator's selected slide node, once the user confirms, from the
    // model and the deck, and rebuilds the navigator.
    void actDelSlideExecute();
    void actDelShpExecute();
    void actGenTplExecute();
    void actSFormatPainterExecute();
    void actAboutExecute();
    void actHelpExecute();
    // Asks for picture files and a layout, then imports the checked files into new slides.
    void actBatchImportPicExecute();
    // Puts the files into new slides at the end of the presentation through the data module's
    // layout, with the progress window; on an error the window closes and what was placed stays.
    void ImportPictures(const std::vector<std::u16string>& Files);
    // As ImportPictures, each file the background of a new blank slide of its own.
    void ImportBackgrounds(const std::vector<std::u16string>& Files);
    void actViewStatusExecute();
    // Reads a template file that the user chooses into the model and shows the model afresh.
    void actOpenTplExecute();

    QToolBar* const ActionToolBar1;
    QWidget* const Panel1;
    TframPreView* const framPreView1;
    QSplitter* const Splitter1;
    QWidget* const Panel2;
    QTabWidget* const PageControl1;
    QWidget* const TabSheet1;
    office::view::DocumentHost* const Web;
    QStatusBar* const StatusBar1;
    // Made with the main window, once, and reused for every group the navigator edits.
    TfrmGroupEdit* const frmGroupEdit;

    QAction* const actOpen;
    QAction* const actSave;
    QAction* const actQuit;
    QAction* const actViewNav;
    QAction* const actDelSlide;
    QAction* const actViewApp;
    QAction* const actDelShp;
    QAction* const actGenTpl;
    QAction* const actSFormatPainter;
    QAction* const actBatchImportPic;
    QAction* const actImportExcel;
    QAction* const actAbout;
    QAction* const actHelp;
    QAction* const actOpenTpl;
    QAction* const actViewStatus;

    platform::FileDialogRequest dlgOPen;
    platform::FileDialogRequest dlgSavePpt;
    platform::FileDialogRequest dlgOPenTpl;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void LayOut();
    void BuildMenus();
    void BuildToolBar();
    void BindHandlers();
    void SetUpDialogs();
    // The open sequence's step on a completed navigation, errors swallowed.
    void AttachHostedDocument();
    // Takes the host's document as the presentation the application works on.
    void AttachDocument(const automation::DispatchRef& Document);
    // False, after telling the user, when no presentation has been opened yet.
    bool PresentationOpen();
    // Runs a change of the model, then rebuilds the navigator from the model, also when the
    // change failed part way: the tree must neither point at what it removed nor miss what it
    // added. The change's error is raised afterwards. While an analysis runs, its end rebuilds.
    void ChangeModel(const std::function<void()>& Change);

    // The name of the presentation worked on and whether it has unsaved changes; nothing before
    // the first open and once the host has closed it for another file.
    struct TDeckState {
        std::string Name;
        bool Modified = false;
    };
    std::optional<TDeckState> DeckState() const;
    // The caption names the presentation worked on and marks unsaved changes.
    void ShowDeckState();
    // Saves the presentation, under its own name when it can be written there, otherwise under
    // the name the user gives; false when the user cancelled. Raises when writing fails.
    bool SavePresentation();
    // Asks whether to save the unsaved changes of `DeckName` before they are lost; true when
    // they were saved or the user let them go, false when the user cancelled or the save failed
    // (after telling why).
    bool SaveOrDiscardChanges(const std::string& DeckName);
    // True when the presentation worked on may be closed: it has no unsaved changes, or
    // SaveOrDiscardChanges says so.
    bool MayCloseDeck();

    using TOnPicturePlaced = std::function<void(int32_t Index)>;
    // Runs a picture import with the progress window, one step per picture, and reports the
    // result in the status bar.
    // Analyses the presentation afresh and shows it in the navigator; the progress window closes
    // also when the analysis fails.
    void ReanalysePresentation();
    void RunPictureImport(const std::vector<std::u16string>& Files,
                          const std::function<void(const TOnPicturePlaced&)>& Place);

    bool FOpening = false;
    // Counts the files handed to the host, so that an attach knows whether another came meanwhile.
    unsigned FFilesHandedOver = 0;
    bool FAttaching = false;
    bool FNavigatedAgain = false;
};

// The one main window, while the application has it.
extern TfrmMain* frmMain;
