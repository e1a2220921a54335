/*
 * Implements the navigator's seam by forwarding each call to the globals DM, frmMain and
 * frmProgress as they stand at the moment of the call. DataModule and MainForm turn a missing
 * global into a logic_error, while CloseProgress does nothing when there is no progress window.
 */
#include "app/w_ApplicationSeam.h"

#include "app/w_Application.h"
#include "app/w_Modules.h"
#include "app/w_frmMain.h"
#include "app/w_frmProgress.h"

#include <QStatusBar>

#include <stdexcept>

namespace {

TDM& DataModule() {
    if (!DM)
        throw std::logic_error("The application has no data module");
    return *DM;
}

TfrmMain& MainForm() {
    if (!frmMain)
        throw std::logic_error("The application has no main window");
    return *frmMain;
}

} // namespace

TPptApp& TApplicationSeam::PptApp() const {
    TDM& Module = DataModule();
    // The data module swallows the errors it meets while creating the link, so PptApp can be null
    // here; this raises instead of dereferencing it.
    if (!Module.PptApp)
        throw std::runtime_error("The program has no link to a presentation server");
    return *Module.PptApp;
}

const QList<QIcon>& TApplicationSeam::ImgPresentation() const {
    return DataModule().ImgPresentation;
}

void TApplicationSeam::LabelShapeNode(int32_t ShapeType, QTreeWidgetItem* Node,
                                      const std::u16string& OleType) const {
    DataModule().LabelShapeNode(ShapeType, Node, OleType);
}

void TApplicationSeam::DeleteShape(TTShape* Shape) {
    DataModule().DeleteShape(Shape);
}

TfrmGroupEdit& TApplicationSeam::GroupEditor() {
    return *MainForm().frmGroupEdit;
}

void TApplicationSeam::ShowStatus(const QString& Text) {
    MainForm().StatusBar1->showMessage(Text);
}

void TApplicationSeam::CloseProgress() {
    if (frmProgress)
        frmProgress->close();
}

void TApplicationSeam::ProcessMessages() {
    TApplication::ProcessMessages();
}

void TApplicationSeam::ReportError(const std::exception& Error) {
    ShowHandlerError(Error);
}
