/*
 * Shows one presentation as a top-level window holding a DocumentView under a menu bar built from
 * its commands. The window owns the presentation: it deletes itself when closed, and its
 * destructor closes the presentation.
 */
#include "office/view/SeparateDocumentWindow.h"

#include "office/view/DocumentCommands.h"
#include "office/view/DocumentView.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace office::view {

SeparateDocumentWindow::SeparateDocumentWindow(std::shared_ptr<server::Application> application,
                                               PowerPoint::PresentationRef presentation,
                                               QWidget* parent)
    : QWidget(parent, Qt::Window), application_(std::move(application)),
      presentation_(std::move(presentation)),
      view_(new DocumentView(application_->sessionOf(presentation_), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The title is read once here, so a later change of the name does not change it.
    setWindowTitle(QString::fromStdU16String(view_->session().name()));
    auto* menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);
    view_->commands().addMenusTo(*menuBar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(view_);
    resize(1024, 720);
}

SeparateDocumentWindow::~SeparateDocumentWindow() {
    // The view, and with it its watcher's hold on the session, goes before the presentation is
    // closed.
    delete view_;
    closeShownPresentation(*application_, presentation_);
}

} // namespace office::view
