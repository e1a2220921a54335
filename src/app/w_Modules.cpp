/*
 * Implements the data module. Its constructor checks the registry's browser flags and creates the
 * presentation link, hooking the link's slide-loading event to the progress window. Analysis,
 * template loading, and slide and shape deletion all work on the model that this link holds.
 * AnalysePresentation counts nested runs so that OnAnalysing fires only for the outermost one. The
 * module also maps shape types to the navigator's labels and icons, and routes the Excel import
 * through one TLayout and one TGraph2003.
 */
#include "app/w_Modules.h"

#include "app/w_Application.h"
#include "app/w_frmProgress.h"
#include "automation/WideStrings.h"
#include "base/AsciiCase.h"
#include "import/w_ExcelImport.h"
#include "navigator/w_TreeNodes.h"
#include "persistence/w_XMLPersistent.h"
#include "platform/BrowserFlags.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "platform/HelpPages.h"
#include "platform/Icons.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QTreeWidgetItem>

#include <stdexcept>
#include <string_view>

TDM* DM = nullptr;

namespace {

using namespace PowerPoint;

// The "BrowserFlags" that lets the host show documents of a type in place.
constexpr int32_t BrowserFlagsInPlace = 2;

// Rewrites the "BrowserFlags" of one document type from 8 to 2. False when the type's key has no
// such value, which ends the whole check.
bool AllowInPlace(platform::TRegistry& Registry, const std::string& DocumentType) {
    // A document type that is not registered at all counts as passed, so the check goes on to the
    // next type.
    const std::string Key = "\\" + DocumentType;
    if (!Registry.KeyExists(Key))
        return true;
    // The key is opened for reading first, so write access is asked for only when a value actually
    // has to change.
    if (!Registry.OpenKeyReadOnly(Key))
        throw platform::ERegistryException("Failed to open the key " + DocumentType);
    if (!Registry.ValueExists(platform::BrowserFlagsValue)) {
        Registry.CloseKey();
        return false;
    }
    // Only a value equal to BrowserFlagOpenSeparately is rewritten. The read-only key is closed
    // before it is opened again for writing, and any other value is left as it is.
    if (Registry.ReadInteger(platform::BrowserFlagsValue) == platform::BrowserFlagOpenSeparately) {
        Registry.CloseKey();
        if (!Registry.OpenKey(Key, false))
            throw platform::ERegistryException("Failed to open the key " + DocumentType +
                                               " for writing");
        Registry.WriteInteger(platform::BrowserFlagsValue, BrowserFlagsInPlace);
    }
    Registry.CloseKey();
    return true;
}

struct TShapeLabel {
    QString Prefix;
    int ImageIndex;
};

// Each label pairs the node's prefix with an index into ImgPresentation; any type not listed gets
// "Other:" and image 0.
TShapeLabel LabelOfType(int32_t ShapeType) {
    switch (ShapeType) {
    case msoAutoShape:
        return {"Auto:", 10};
    case msoCallout:
        return {"Callout:", 2};
    case msoChart:
        return {"Chart:", 3};
    case msoFreeform:
        return {"FreeForm:", 15};
    case msoGroup:
        return {"Group:", 11};
    case msoLine:
        return {"Line:", 12};
    case msoPicture:
        return {"Picture:", 7};
    case msoPlaceholder:
        return {"PlaceHolder:", 9};
    case msoTextBox:
        return {"TextBox:", 14};
    case msoTable:
        return {"Table:", 6};
    default:
        return {"Other:", 0};
    }
}

// Matching ignores ASCII case and checks only the start. "Excel.Sheet.8" gives "ExcelSheet:" with
// image 13, while an unknown "Foo.Bar" gives "Foo.Bar:" with the chart image 3.
TShapeLabel LabelOfOleObject(const std::u16string& OleType) {
    if (base::startsWithIgnoringAsciiCase(OleType, u"msgraph.chart"))
        return {"Chart:", 3};
    if (base::startsWithIgnoringAsciiCase(OleType, u"excel.sheet"))
        return {"ExcelSheet:", 13};
    return {QString::fromStdU16String(OleType) + ':', 3};
}

} // namespace

// The image list, the layout and the graph object exist before DataModuleCreate runs; PptApp is
// still null at that point.
TDM::TDM()
    : ImgPresentation(platform::treeIcons()), Layout(std::make_unique<TLayout>()),
      Graph(std::make_unique<TGraph2003>()) {
    DataModuleCreate();
}

TDM::~TDM() = default;

void TDM::CreateExcel() {
    if (!Excel)
        Excel = std::make_unique<TExcel>();
}

void TDM::ImportExcelData(const TExcelImportRequest& Request) {
    CreateExcel();
    frmProgress->Show();
    try {
        ::ImportExcelData(*PptApp, *Layout, *Excel, *Graph, Request,
                          [](const std::u16string& Workbook, const std::u16string& Sheet,
                             int32_t Index, int32_t Count) {
                              UpdateProgress(*frmProgress, "Import Excel Data", Count, 1, Index,
                                             automation::toAnsi(Workbook + u": " + Sheet));
                          });
    } catch (...) {
        // The progress window is closed before the error is rethrown, so a failed import does not
        // leave it open.
        frmProgress->close();
        throw;
    }
    frmProgress->close();
}

void TDM::DataModuleCreate() {
    // Start-up goes on whatever fails here; the browser-flags check has told the user already.
    try {
        CheckBrowserFlags();
        // If the link cannot be made, PptApp stays null and the slide hook is never set; callers
        // meet that through the seam's PptApp.
        PptApp = std::make_unique<TPptApp>();
        PptApp->OnLoadSlide = [this](int32_t SlideCount, int32_t CurrentIndex) {
            LoadSlideProgress(SlideCount, CurrentIndex);
        };
    } catch (...) {
    }
}

void TDM::CheckBrowserFlags() {
    try {
        platform::TRegistry Registry;
        Registry.RootKey = platform::HKEY_CLASSES_ROOT;
        // The second document type is only checked when the first one's key did not lack the
        // value.
        if (AllowInPlace(Registry, platform::PowerPointShow8))
            AllowInPlace(Registry, platform::PowerPointShow12);
    } catch (const std::exception&) {
        QWidget* Owner = ::Application ? ::Application->MainForm() : nullptr;
        if (platform::dialogs().MessageBox(
                Owner, "Can not Open Powerpoint document in Dovudor, Do you read the help?",
                "Question", platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES)
            CallHandler([] { OpenHelpPage(platform::TroubleshootingHelpPage); });
    }
}

void TDM::AttachPresentation(const PowerPoint::PresentationRef& Presentation) {
    if (!Presentation)
        throw std::invalid_argument("No presentation was given to attach");
    // Any running slide show of the hosted file is ended before the link connects to it.
    Presentation->SlideShowWindow()->View()->Exit();
    PptApp->ConnectPresentation(Presentation);
    AnalysePresentation();
}

void TDM::AnalysePresentation() {
    frmProgress->Show();
    // Only the outermost analysis is announced: one started inside it is refused by the link.
    struct TAnalysing {
        TDM& Module;
        explicit TAnalysing(TDM& M) : Module(M) {
            if (Module.FAnalysisDepth++ == 0)
                CallEvent(Module.OnAnalysing, true);
        }
        // The end notice goes through CallHandler, so an error in the handler is shown instead of
        // escaping a destructor, which could end the program during unwinding.
        ~TAnalysing() {
            if (--Module.FAnalysisDepth == 0 && Module.OnAnalysing)
                CallHandler([this] { Module.OnAnalysing(false); });
        }
    } Analysing(*this);
    PptApp->ReadPresentation();
}

void TDM::LoadSlideProgress(int32_t SlideCount, int32_t CurrentIndex) {
    UpdateProgress(*frmProgress, "Analysis Powerpoint Presentaion", SlideCount, 1, CurrentIndex,
                   "Analysis Slide:");
    // Called once per slide, but the throttle handles messages at most once per interval.
    TApplication::ProcessMessages();
}

void TDM::DeleteShape(TTShape* Shape) {
    auto* Shapes = Shape ? dynamic_cast<TWCollection*>(Shape->Collection()) : nullptr;
    auto* Slide = Shapes ? dynamic_cast<TTSlide*>(Shapes->Owner()) : nullptr;
    if (!Slide)
        throw std::invalid_argument("The shape to delete does not lie on a slide");
    // The names are copied before Free destroys the shape, because they are needed afterwards to
    // find the server's shape.
    const std::u16string SlideName = Slide->SlideName;
    const std::u16string ShapeName = Shape->ShapeName;
    Shape->Free();
    // The server's shape may have been renamed or removed meanwhile; the model shape is gone
    // either way and there is nothing the user could do about it.
    try {
        if (PptApp->PptPresentation)
            PptApp->DeleteShapeByName(PptApp->PptPresentation->Name(), SlideName, ShapeName);
    } catch (...) {
    }
}

void TDM::DeleteSlide(TTSlide* Slide) {
    if (!Slide || Slide->Collection() != PptApp->Dovudor->Presentation->Slides)
        throw std::invalid_argument("The slide to delete is not a slide of the presentation");
    if (!PptApp->PptPresentation)
        throw std::runtime_error("No presentation is connected");
    // The ID is saved before Free, which destroys the model slide; the server's slide is then
    // looked up by it.
    const int32_t SlideID = Slide->SlideID;
    Slide->Free();
    PptApp->PptPresentation->Slides()->FindBySlideID(SlideID)->Delete();
}

void TDM::LabelShapeNode(int32_t ShapeType, QTreeWidgetItem* Node,
                         const std::u16string& OleType) const {
    // An embedded OLE object is labelled by its OLE type, anything else by its shape type. A text
    // box node "Title 1" becomes "TextBox:Title 1" and gets image 14.
    const TShapeLabel Label =
        ShapeType == msoEmbeddedOLEObject ? LabelOfOleObject(OleType) : LabelOfType(ShapeType);
    Node->setText(0, Label.Prefix + Node->text(0));
    SetNodeImage(Node, Label.ImageIndex, ImgPresentation);
}

void TDM::LoadTemplate(const std::string& FileName) {
    // The analysis empties the model and fills it while it lets the user work: slides read in
    // between would land among the presentation's own.
    if (Analysing())
        throw std::runtime_error("A template cannot be read while the presentation is being "
                                 "analysed");
    TXMLObjectBuilder Builder;
    Builder.LoadFromFile(FileName, PptApp->Dovudor.get());
}

std::string TDM::Version() const {
    return platform::GetFileVersionString(platform::executablePath().string());
}

void OpenHelpPage(const std::string& Page) {
    const std::filesystem::path Path = platform::helpPagePath(Page);
    // Raises when the shell reports that it could not open the page.
    if (!platform::shell().Open(Path.string()))
        throw std::runtime_error("No program could be started to show the help page " +
                                 Path.string());
}
