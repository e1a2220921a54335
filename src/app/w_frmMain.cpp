// The main window's construction: its parts, the actions with their categories, captions, hints
// and icons, the menu bar, the tool bar and the file dialogs.

#include "app/w_frmMain.h"

#include "app/w_Application.h"
#include "navigator/w_framPresentationView.h"
#include "navigator/w_frmGroupEdit.h"
#include "office/view/DocumentHost.h"
#include "platform/Icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

// Set by TApplication::CreateForms and cleared by its destructor; null otherwise.
TfrmMain* frmMain = nullptr;

namespace {

struct TActionInfo {
    const char* Name;
    const char* Category;
    const char* Caption;
    const char* Hint;
    int ImageIndex; // -1: none
};

// An action of the window, disabled until a handler is bound to it.
QAction* NewAction(QObject* Owner, const TActionInfo& Info) {
    // The caption becomes both the text and the icon text; a menu later replaces the text with its
    // own caption.
    auto* Action = new QAction(Info.Caption, Owner);
    Action->setObjectName(Info.Name);
    Action->setIconText(Info.Caption);
    Action->setProperty("category", Info.Category);
    // An empty hint leaves the tool tip and status tip unset.
    if (*Info.Hint) {
        Action->setToolTip(Info.Hint);
        Action->setStatusTip(Info.Hint);
    }
    // An index of -1 means the action gets no icon.
    if (Info.ImageIndex >= 0)
        Action->setIcon(platform::commandIcon(Info.ImageIndex));
    Action->setEnabled(false);
    return Action;
}

// Puts an action into a menu under the menu's own caption for it, with its hot key.
void AddMenuItem(QMenu* Menu, QAction* Action, const char* MenuCaption) {
    // setText changes the action's text everywhere it appears, so an action gets the caption of
    // the last menu it was added to, including its & hot key.
    Action->setText(MenuCaption);
    Menu->addAction(Action);
}

} // namespace

TfrmMain::TfrmMain()
    : ActionToolBar1(new QToolBar("ActionToolBar1", this)), Panel1(new QWidget(this)),
      framPreView1(new TframPreView(FNavigatorSeam, Panel1)),
      Splitter1(new QSplitter(Qt::Horizontal, this)), Panel2(new QWidget(this)),
      PageControl1(new QTabWidget(Panel2)), TabSheet1(new QWidget(PageControl1)),
      Web(new office::view::DocumentHost(TabSheet1)), StatusBar1(new QStatusBar(Panel2)),
      frmGroupEdit(new TfrmGroupEdit(FNavigatorSeam, this)),
      actOpen(NewAction(
          this, {"actOpen", "File", "Open Powerpoint File...", "Open power point file", 0})),
      actSave(NewAction(this, {"actSave", "File", "Save", "Save Ppt Doc", 1})),
      actQuit(NewAction(this, {"actQuit", "File", "Quit ", "Quit application", 5})),
      actViewNav(NewAction(this, {"actViewNav", "View", "Powerpoint Navigator ", "", -1})),
      actDelSlide(NewAction(this, {"actDelSlide", "Edit", "Delete Select slide", "", -1})),
      actViewApp(NewAction(this, {"actViewApp", "Edit", "ViewApp", "", -1})),
      actDelShp(NewAction(this, {"actDelShp", "Edit", "Delete Shape", "", -1})),
      actGenTpl(NewAction(
          this, {"actGenTpl", "Template", "Analysis Presentation", "Analysis Ppt document", 2})),
      actSFormatPainter(NewAction(
          this, {"actSFormatPainter", "Edit", "Super Format Painter", "Super Format Painter", 9})),
      actBatchImportPic(
          NewAction(this, {"actBatchImportPic", "Import", "Batch Import Picture...", "", 7})),
      actImportExcel(NewAction(this, {"actImportExcel", "Import", "Import Excel Data", "", 8})),
      actAbout(NewAction(this, {"actAbout", "Help", "About", " About Dovudor", 3})),
      actHelp(NewAction(this, {"actHelp", "Help", "Help", " Help", 4})),
      actOpenTpl(NewAction(this, {"actOpenTpl", "Template", "Open Template...", "", -1})),
      actViewStatus(NewAction(this, {"actViewStatus", "Animation", "Action3", "", -1})) {
    // The parts are built in this order: layout, menus, tool bar, dialogs, and finally handlers.
    // Handlers come last, once every action and the document host exist.
    setObjectName("frmMain");
    setWindowTitle("Dovudor");
    LayOut();
    BuildMenus();
    BuildToolBar();
    SetUpDialogs();
    BindHandlers();

    resize(861, 663);
    // Centring comes after resize, so rect() already has the final size. On a screen whose
    // available area is centred at (960, 520), the window's centre (430, 331) puts its top-left
    // corner at (530, 189).
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        move(Screen->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::LayOut() {
    Panel1->setObjectName("Panel1");
    Panel2->setObjectName("Panel2");
    auto* NavigatorLayout = new QVBoxLayout(Panel1);
    NavigatorLayout->setContentsMargins(0, 0, 0, 0);
    NavigatorLayout->addWidget(framPreView1);
    // The navigator panel stays between 160 and 255 pixels wide whatever the splitter does.
    Panel1->setMinimumWidth(160);
    Panel1->setMaximumWidth(255);

    Web->setObjectName("Web");
    auto* PageLayout = new QVBoxLayout(TabSheet1);
    PageLayout->setContentsMargins(0, 0, 0, 0);
    PageLayout->addWidget(Web);
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setDocumentMode(true);
    PageControl1->addTab(TabSheet1, "View");

    StatusBar1->setSizeGripEnabled(true);
    auto* ClientLayout = new QVBoxLayout(Panel2);
    ClientLayout->setContentsMargins(0, 0, 0, 0);
    ClientLayout->setSpacing(0);
    ClientLayout->addWidget(PageControl1, 1);
    ClientLayout->addWidget(StatusBar1);

    Splitter1->setHandleWidth(4);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    // With stretch 0 on the navigator, any change in the window's width goes to the view side. The
    // initial sizes 241 and 620 add up to the window's 861.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({241, 861 - 241});
    setCentralWidget(Splitter1);
}

void TfrmMain::BuildMenus() {
    QMenuBar* Bar = menuBar();
    Bar->setObjectName("ActionMainMenuBar1");
    QMenu* File = Bar->addMenu("&File");
    AddMenuItem(File, actOpen, "&Open Powerpoint File...");
    AddMenuItem(File, actOpenTpl, "Open &Template...");
    AddMenuItem(File, actSave, "&Save");
    File->addSeparator();
    AddMenuItem(File, actQuit, "&Quit ");
    AddMenuItem(Bar->addMenu("&View"), actViewNav, "&Powerpoint Navigator ");
    QMenu* Edit = Bar->addMenu("&Edit");
    AddMenuItem(Edit, actDelSlide, "&Delete Select slide");
    AddMenuItem(Edit, actViewApp, "&ViewApp");
    AddMenuItem(Edit, actDelShp, "D&elete Shape");
    QMenu* Import = Bar->addMenu("&Import");
    AddMenuItem(Import, actBatchImportPic, "&Batch Import Picture...");
    AddMenuItem(Import, actImportExcel, "&Import Excel Data");
    QMenu* Help = Bar->addMenu("&Help");
    AddMenuItem(Help, actHelp, "&Help");
    AddMenuItem(Help, actAbout, "&About");
    // The navigator action is a toggle that starts checked.
    actViewNav->setCheckable(true);
    actViewNav->setChecked(true);
}

void TfrmMain::BuildToolBar() {
    ActionToolBar1->setObjectName("ActionToolBar1");
    // The tool bar is fixed to the top area and shows icons only, at the platform's command icon
    // size.
    ActionToolBar1->setMovable(false);
    ActionToolBar1->setFloatable(false);
    ActionToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ActionToolBar1->setIconSize(QSize(platform::CommandIconSize, platform::CommandIconSize));
    ActionToolBar1->addAction(actOpen);
    ActionToolBar1->addAction(actSave);
    ActionToolBar1->addSeparator();
    ActionToolBar1->addAction(actGenTpl);
    ActionToolBar1->addAction(actSFormatPainter);
    ActionToolBar1->addSeparator();
    ActionToolBar1->addAction(actAbout);
    ActionToolBar1->addAction(actHelp);
    addToolBar(Qt::TopToolBarArea, ActionToolBar1);
}

void TfrmMain::SetUpDialogs() {
    using namespace platform;
    dlgOPen.parent = this;
    // Each filter is a description and its pattern, separated by |; several patterns are joined by
    // ;.
    dlgOPen.filter = "Powerpoint File|*.ppt|All Powerpoint Format|*.ppt;*.pptx";
    dlgOPen.filterIndex = 2;
    dlgOPen.defaultExt = "*.ppt";
    dlgOPen.options = HideReadOnly | PathMustExist | FileMustExist;

    dlgSavePpt.parent = this;
    dlgSavePpt.filter = "Powerpoint 1997-2003|*.ppt|All Powerpoint Format|*.ppt;*.pptx";
    dlgSavePpt.options = OverwritePrompt | HideReadOnly | PathMustExist;

    dlgOPenTpl.parent = this;
    dlgOPenTpl.filter = "Template File|*.xml";
    dlgOPenTpl.defaultExt = "*.xml";
    dlgOPenTpl.options = HideReadOnly | FileMustExist;
}

void TfrmMain::BindHandlers() {
    // Every action listed here gets its handler through SetOnExecute, with the application's
    // default error display.
    const std::pair<QAction*, void (TfrmMain::*)()> Handlers[] = {
        {actOpen, &TfrmMain::actOpenExecute},
        {actSave, &TfrmMain::actSaveExecute},
        {actQuit, &TfrmMain::actQuitExecute},
        {actViewNav, &TfrmMain::actViewNavExecute},
        {actDelSlide, &TfrmMain::actDelSlideExecute},
        {actDelShp, &TfrmMain::actDelShpExecute},
        {actGenTpl, &TfrmMain::actGenTplExecute},
        {actSFormatPainter, &TfrmMain::actSFormatPainterExecute},
        {actAbout, &TfrmMain::actAboutExecute},
        {actHelp, &TfrmMain::actHelpExecute},
        {actBatchImportPic, &TfrmMain::actBatchImportPicExecute},
        {actViewStatus, &TfrmMain::actViewStatusExecute},
        {actOpenTpl, &TfrmMain::actOpenTplExecute},
    };
    for (const auto& [Action, Handler] : Handlers)
        SetOnExecute(Action, [this, Handler = Handler] { (this->*Handler)(); });
    Web->NavigateComplete2 = [this](const automation::DispatchRef& Disp,
                                    const std::u16string& URL) { WebNavigateComplete2(Disp, URL); };
    Web->DocumentComplete = [this](const automation::DispatchRef& Disp, const std::u16string& URL) {
        WebDocumentComplete(Disp, URL);
    };
    // Changes made in the hosted views count as much as the program's own.
    Web->DocumentSavedChange = [this] { ShowDeckState(); };
}

void TfrmMain::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // FormShow runs only for shows the program asks for, and its errors go to the default error
    // display.
    if (!Event->spontaneous())
        CallHandler([this] { FormShow(); });
}

void TfrmMain::closeEvent(QCloseEvent* Event) {
    // When MayCloseDeck refuses, the event is ignored and the window stays open.
    if (!MayCloseDeck()) {
        Event->ignore();
        return;
    }
    Event->accept();
    // Accepting the close also ends the message loop through Terminate, when an application object
    // exists.
    if (Application)
        Application->Terminate();
}
