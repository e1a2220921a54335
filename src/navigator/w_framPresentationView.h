#pragma once

// The navigator: the presentation tree shows the analysed model slide by slide ("ViewSlide") or
// as one flat list of shapes ("ViewShape"); the group tree shows the user's shape groups and
// their members. Clicking a node shows its slide and selects its shape on the server;
// double-clicking a shape adds it to the group selected below. The group tree's popup menu makes,
// deletes and edits groups and paints the format picked up on the server onto a group's members.
//
// The frame reaches the program through the seam given to it. Nodes refer to model objects
// without owning them. The presentation tree is always rebuilt as a whole from the model; while
// an analysis destroys and remakes the model it stays empty.

#include "model/w_PowerPointUnit.h"
#include "navigator/w_Handlers.h"
#include "navigator/w_PresentationTree.h"

#include <QWidget>

#include <functional>

class QAction;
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

    // The group commands act on the group of the group tree's selected node; on any other node
    // they do nothing (but "NewGroup"). "NewGroup" asks for a name and makes a group of it.
    void actNewGroupExecute();
    void ActDelGroupExecute();
    // Opens the group editor on the group and shows the result of the editing under its node.
    void actEditGroupExecute();
    // Picks up the format of the shape selected on the server, then paints it onto the group's
    // members in member order. The first member that cannot be painted stops the painting with
    // an error naming it; the status bar says how many were painted either way.
    void actApplyExecute();

    TViewTypeGroup* const grpViewType;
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
    void SetUpActions();
    void LayOut();
    QTreeWidgetItem* GroupRoot() const;
    // The node of `Group` in the group tree, or null.
    QTreeWidgetItem* GroupNode(const TShapeGroup* Group) const;
    // The group of the group tree's selected node when that node is a group's, else null.
    TShapeGroup* SelectedGroup() const;
    TTPresentation* Presentation() const;
    // Runs an event handler of the frame, its errors reported through the seam.
    void Handle(const std::function<void()>& Handler) const;
    TErrorReport ErrorReport() const;

    TNavigatorSeam& FSeam;
    TPresentationTree FPresentationTree;
};
