// The main window's handlers: the open sequence through the document host to the navigator, and
// the commands of the shell.

#include "app/w_frmMain.h"

#include "app/w_About.h"
#include "app/w_Application.h"
#include "app/w_Modules.h"
#include "app/w_frmProgress.h"
#include "automation/EOleException.h"
#include "automation/WideStrings.h"
#include "model/w_FlagScope.h"
#include "navigator/w_TreeNodes.h"
#include "navigator/w_framPresentationView.h"
#include "office/view/DocumentHost.h"
#include "platform/HelpPages.h"

#include <QStatusBar>

#include <exception>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// How the user knows a slide: by its title, or by its name when it has none.
std::string SlideCaption(const TTSlide& Slide) {
    return Slide.Title.empty() ? automation::toAnsi(Slide.SlideName) : Slide.Title;
}

} // namespace

void TfrmMain::FormShow() {
    ShowDeckState();
    framPreView1->repaint();
    if (!DM->PptApp)
        return;
    DM->PptApp->Dovudor->OnGroupChange = [this](TWCollectionStatus Status, TShapeGroup* Group) {
        framPreView1->GroupChanged(Status, Group);
    };
    DM->OnAnalysing = [this](bool Running) { framPreView1->AnalysisRunning(Running); };
}

bool TfrmMain::PresentationOpen() {
    if (DM->PptApp && DM->PptApp->PptPresentation)
        return true;
    platform::dialogs().MessageBox(this, "Please open a presentation first.", "Tips",
                                   platform::MB_OK | platform::MB_ICONINFORMATION);
    return false;
}

std::optional<TfrmMain::TDeckState> TfrmMain::DeckState() const {
    if (!DM || !DM->PptApp || !DM->PptApp->PptPresentation)
        return std::nullopt;
    PowerPoint::Presentation& Presentation = *DM->PptApp->PptPresentation;
    try {
        return TDeckState{automation::toAnsi(Presentation.Name()),
                          Presentation.Saved() == PowerPoint::msoFalse};
    } catch (const automation::EOleException&) {
        // The host closes the presentation as soon as it is handed another file: there is
        // nothing left to show or to save.
        return std::nullopt;
    }
}

void TfrmMain::ShowDeckState() {
    QString Caption = QString::fromStdString("Dovudor - Version " + DM->Version());
    const std::optional<TDeckState> Deck = DeckState();
    if (Deck)
        Caption += " - " + QString::fromStdString(Deck->Name).replace("[*]", "[*][*]") + "[*]";
    setWindowTitle(Caption);
    setWindowModified(Deck && Deck->Modified);
}

void TfrmMain::actOpenExecute() {
    // The open sequence tells the user nothing when it fails: the host shows what it could not
    // load in place of the document. The question about unsaved changes comes only once a file
    // was chosen, as nothing is lost before.
    try {
        if (const std::optional<std::string> File = platform::dialogs().OpenFile(dlgOPen))
            if (MayCloseDeck())
                OpenPresentationFile(*File);
    } catch (...) {
    }
}

void TfrmMain::OpenPresentationFile(const std::string& FileName) {
    FOpening = true;
    ++FFilesHandedOver;
    Web->Navigate(fs::absolute(fs::path(FileName)).u16string());
    ShowDeckState();
}

void TfrmMain::WebNavigateComplete2(const automation::DispatchRef&, const std::u16string&) {
    if (!FOpening)
        return;
    // The analysis lets the host handle messages, so another file may finish loading while the
    // attach runs; the running attach takes that document up when it is done.
    if (FAttaching) {
        FNavigatedAgain = true;
        return;
    }
    TFlagScope Attaching(FAttaching);
    do {
        FNavigatedAgain = false;
        AttachHostedDocument();
    } while (FNavigatedAgain && FOpening);
}

void TfrmMain::AttachHostedDocument() {
    try {
        const automation::DispatchRef Document = Web->Document();
        if (automation::Supports<PowerPoint::Presentation>(Document))
            AttachDocument(Document);
        Web->ExecWB(office::view::DocumentHost::kHideToolBars,
                    office::view::DocumentHost::kDontPromptUser);
    } catch (...) {
        // Silent, as the whole open sequence; the next navigation tries the attach again. The
        // progress of an analysis that failed is over, though.
        frmProgress->close();
    }
}

void TfrmMain::AttachDocument(const automation::DispatchRef& Document) {
    const PowerPoint::PresentationRef Presentation =
        automation::QueryInterface<PowerPoint::Presentation>(Document);
    const unsigned HandedOver = FFilesHandedOver;
    DM->AttachPresentation(Presentation);
    framPreView1->ShowPresentation(DM->PptApp->Dovudor->Presentation);
    ShowDeckState();
    // The analysis and the build let the user open another file, which closes this one: that
    // open is still to be finished.
    if (HandedOver == FFilesHandedOver)
        FOpening = false;
}

void TfrmMain::WebDocumentComplete(const automation::DispatchRef&, const std::u16string&) {}

void TfrmMain::actGenTplExecute() {
    if (!PresentationOpen())
        return;
    ReanalysePresentation();
}

void TfrmMain::ReanalysePresentation() {
    try {
        DM->AnalysePresentation();
    } catch (...) {
        frmProgress->close();
        throw;
    }
    framPreView1->ShowPresentation(DM->PptApp->Dovudor->Presentation);
}

void TfrmMain::actSaveExecute() {
    if (PresentationOpen())
        SavePresentation();
}

bool TfrmMain::SavePresentation() {
    PowerPoint::Presentation& Presentation = *DM->PptApp->PptPresentation;
    const fs::path File = Presentation.FullName();
    const bool HasFile = !Presentation.Path().empty();
    const bool CanWriteFormat = office::view::DocumentHost::canSave(File);
    if (HasFile && CanWriteFormat) {
        Presentation.Save();
    } else {
        // A presentation never saved needs a name; without the converter a legacy file can only
        // be saved as a package.
        platform::FileDialogRequest Request = dlgSavePpt;
        Request.filterIndex = 2;
        Request.defaultExt = "pptx";
        Request.fileName = fs::path(File).replace_extension(".pptx").string();
        const std::optional<std::string> Target = platform::dialogs().SaveFile(Request);
        if (!Target)
            return false;
        Presentation.SaveAs(automation::toWide(*Target));
    }
    StatusBar1->showMessage(
        QString::fromStdString("Saved " + automation::toAnsi(Presentation.Name())));
    ShowDeckState();
    return true;
}

bool TfrmMain::SaveOrDiscardChanges(const std::string& DeckName) {
    switch (
        platform::dialogs().AskSaveChanges(this, "Save changes to " + DeckName + "?", "Dovudor")) {
    case platform::SaveChoice::Discard:
        return true;
    case platform::SaveChoice::Cancel:
        return false;
    case platform::SaveChoice::Save:
        break;
    }
    try {
        return SavePresentation();
    } catch (const std::exception& Error) {
        ShowHandlerError(Error);
        return false;
    }
}

bool TfrmMain::MayCloseDeck() {
    const std::optional<TDeckState> Deck = DeckState();
    return !(Deck && Deck->Modified) || SaveOrDiscardChanges(Deck->Name);
}

void TfrmMain::actQuitExecute() {
    const std::optional<TDeckState> Deck = DeckState();
    // With unsaved changes the question about them is the only one: each of its answers but
    // Cancel already says "quit".
    const bool Quit = Deck && Deck->Modified
                          ? SaveOrDiscardChanges(Deck->Name)
                          : platform::dialogs().MessageBox(
                                this, "are you sure Quit ?", "Tips",
                                platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
    if (Quit)
        Application->Terminate();
}

void TfrmMain::actViewNavExecute() {
    Panel1->setVisible(actViewNav->isChecked());
}

void TfrmMain::actDelSlideExecute() {
    if (!PresentationOpen())
        return;
    auto* Slide = NodeDataAs<TTSlide>(SelectedNode(framPreView1->tvwPre));
    if (!Slide) {
        platform::dialogs().MessageBox(this, "Please select a slide first.", "Tips",
                                       platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    if (platform::dialogs().MessageBox(
            this, "Delete slide \"" + SlideCaption(*Slide) + "\"?", "Question",
            platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // Even when the server fails, the model slide is gone by then.
    ChangeModel([Slide] { DM->DeleteSlide(Slide); });
}

void TfrmMain::actOpenTplExecute() {
    const std::optional<std::string> File = platform::dialogs().OpenFile(dlgOPenTpl);
    if (!File)
        return;
    // A load that fails keeps what it read before the failure.
    ChangeModel([&File] { DM->LoadTemplate(*File); });
}

void TfrmMain::ChangeModel(const std::function<void()>& Change) {
    std::exception_ptr Failure;
    try {
        Change();
    } catch (...) {
        Failure = std::current_exception();
    }
    // A running analysis shows the model itself once it has made it.
    if (!DM->Analysing())
        framPreView1->ShowPresentation(DM->PptApp->Dovudor->Presentation);
    if (Failure)
        std::rethrow_exception(Failure);
}

void TfrmMain::actDelShpExecute() {
    if (PresentationOpen())
        framPreView1->actDelShpExecute();
}

void TfrmMain::actSFormatPainterExecute() {
    if (PresentationOpen())
        DM->PptApp->PickUpFormat();
}

void TfrmMain::actViewStatusExecute() {
    if (PresentationOpen())
        DM->PptApp->SetViewStatus(SlideView);
}

void TfrmMain::actAboutExecute() {
    TfrmAbout About;
    About.FVersion = DM->Version();
    About.exec();
}

void TfrmMain::actHelpExecute() {
    OpenHelpPage(platform::MainHelpPage);
}
