/*
 * Builds the single progress window and the routine that updates it. The constructor puts a text
 * line above a bar in a fixed-size dialog that stays on top. Show centres it over the main window
 * and ties it to that window. UpdateProgress then sets its caption, range, position and text, and
 * lets pending messages run so the window repaints during a long operation.
 */
#include "app/w_frmProgress.h"

#include "app/w_Application.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

TfrmProgress* frmProgress = nullptr;

TfrmProgress::TfrmProgress()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                           Qt::CustomizeWindowHint),
      labDesc(new QLabel("import slide 1...", this)), progBar(new QProgressBar(this)) {
    setObjectName("frmProgress");
    setWindowTitle("frmProgress");
    setFixedSize(404, 92);
    labDesc->setObjectName("labDesc");
    progBar->setObjectName("progBar");
    progBar->setRange(1, 100);
    progBar->setValue(33);
    progBar->setTextVisible(false);
    progBar->setFixedHeight(25);

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(8, 12, 8, 12);
    Layout->setSpacing(8);
    Layout->addWidget(labDesc);
    Layout->addWidget(progBar);
    Layout->addStretch();
}

void TfrmProgress::Show() {
    QWidget* Over = Application ? Application->MainForm() : nullptr;
    const QRect Area = Over && Over->isVisible() ? Over->frameGeometry()
                                                 : QGuiApplication::primaryScreen()->geometry();
    // Centres the window on the area: over a main window at (0,0) sized 1000×800, the 404×92
    // window lands at about (298,354).
    move(Area.center() - rect().center());
    if (Over && Over->windowHandle()) {
        // Creates the native window first, since windowHandle() stays null until it exists and the
        // transient parent could not be set.
        winId();
        windowHandle()->setTransientParent(Over->windowHandle());
    }
    show();
    raise();
}

void UpdateProgress(TfrmProgress& Form, const std::string& Caption, int Max, int Min, int Position,
                    const std::string& Text) {
    Form.setWindowTitle(QString::fromStdString(Caption));
    Form.progBar->setMaximum(Max);
    Form.progBar->setMinimum(Min);
    Form.progBar->setValue(Position);
    Form.labDesc->setText(QString::fromStdString(Text));
    // Handling the pending messages repaints the window, but it also runs any other queued
    // handlers before the caller continues.
    TApplication::ProcessMessages();
}
