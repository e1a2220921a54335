#pragma once

// The navigator: the presentation tree shows the analysed model slide by slide ("ViewSlide") or
// as one flat list of shapes ("ViewShape"); the group tree shows the user's shape groups and
// their members. Clicking a node shows its slide and selects its shape on the server;
// double-clicking a shape adds it to the group selected below.
//
// The frame reaches the program through the seam given to it. Nodes refer to model objects
// without owning them. The presentation tree is always rebuilt as a whole from the model; while
// an analysis destroys and remakes the model it stays empty, and a build asked for while one runs
// (the build lets the user interface handle messages) makes the running one start over instead of
// running inside it.

#include "model/w_PowerPointUnit.h"
#include "navigator/w_Handlers.h"

#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TNavigatorSeam;

class TframPreView : public QWidget {
public:
    // The frame keeps `Seam` and asks nothing of it before its first handler or build runs.
    explicit TframPreView(TNavigatorSeam& Seam, QWidget* Parent = nullptr);

    // Rebuilds the presentation tree from `Presentation` for the current view type, expands its
    // root and closes the progress window. Slides are listed by their titles on one line.
    void ShowPresentation(TTPresentation* Presentation);
    // Keeps the group tree in step with the model's groups: a new group gets a selected node,
    // a group about to go loses its node and its members' nodes.
    void GroupChanged(TWCollectionStatus Status, TShapeGroup* Group);
    // Lists the group's members under its node and shows the member count in its text.
    void RefreshGroupNode(QTreeWidgetItem* Node, TShapeGroup* Group);
    // The group of the group tree's selected node (a group or one of its members), or null.
    TShapeGroup* GroupOfSelection() const;
    // Shows a slide node's slide, or a shape node's slide with the shape selected.
    void GoToNodeObject(TObject* Data);
    // While an analysis runs, the presentation tree is emptied and, with the view type, disabled.
    void AnalysisRunning(bool Running);

    // The selected view type: 0 "ViewSlide", 1 "ViewShape".
    int ViewTypeIndex() const;

    void grpViewTypeClick();
    void tvwPreClick();
    void tvwPreDblClick();
    void tvwGroupClick();
    void tvwGroupDblClick();
    // Deletes the shape of the presentation tree's selected node from the model and the server.
    void actDelShpExecute();

    QGroupBox* const grpViewType;
    QLabel* const Label1;
    QTreeWidget* const tvwPre;
    QLabel* const labGroup;
    QTreeWidget* const tvwGroup;
    QMenu* const PopupMenu1;
    QAction* const actNewGroup;
    QAction* const ActDelGroup;
    QAction* const actEditGroup;
    QAction* const actDelShp;
    QAction* const actApply;

    // The view type for which the presentation tree was last built.
    int LastViewType = 0;

private:
    void SetUpTree(QTreeWidget* Tree);
    void SetUpActions();
    void LayOut();
    // False when a newer request came in while it let messages be handled.
    bool BuildTree(TTPresentation& Presentation, unsigned Request);
    QTreeWidgetItem* NewShapeNode(TTShape* Shape, const std::u16string& OleType) const;
    QTreeWidgetItem* GroupRoot() const;
    QTreeWidgetItem* NewNode(const QString& Text, TObject* Data, int ImageIndex) const;
    // Runs an event handler of the frame, its errors reported through the seam.
    void Handle(const std::function<void()>& Handler) const;
    TErrorReport ErrorReport() const;

    TNavigatorSeam& FSeam;
    QButtonGroup* const FViewTypes;
    TTPresentation* FRequested = nullptr;
    unsigned FBuildRequest = 0;
    bool FBuilding = false;
};
