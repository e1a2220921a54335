#pragma once

// The navigator's seam in the running program: the data module's link, image list, shape labels
// and shape deletion, the main window's group editor and status bar, the progress window, the
// application's message loop and its default error display. It looks each up when asked, because
// the main window, and the navigator in it, is made before the data module and the progress window.

#include "navigator/w_NavigatorSeam.h"

class TApplicationSeam final : public TNavigatorSeam {
public:
    TPptApp& PptApp() const override;
    const QList<QIcon>& ImgPresentation() const override;
    void LabelShapeNode(int32_t ShapeType, QTreeWidgetItem* Node,
                        const std::u16string& OleType) const override;
    void DeleteShape(TTShape* Shape) override;
    TfrmGroupEdit& GroupEditor() override;
    void ShowStatus(const QString& Text) override;
    void CloseProgress() override;
    void ProcessMessages() override;
    void ReportError(const std::exception& Error) override;
};
