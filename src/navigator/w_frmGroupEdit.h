#pragma once

// The group editor: a dialog in which the user moves shapes between the presentation tree (left)
// and the members of one group (right). Every move takes effect on the group at once; "OK" and
// the title bar's close both just close it.
//
// It is made once when the program starts and reused for every group, so its view type carries
// over from one opening to the next. It reaches the program through the navigator's seam.
//
// Nodes of the member tree refer to the group's own copies or, once moved there, to the model's
// shapes; nodes of the presentation tree always refer to the model's shapes. When a member
// leaves, every node of it goes, so that no node is left referring to a destroyed copy.

#include "model/w_PowerPointUnit.h"
#include "navigator/w_Handlers.h"
#include "navigator/w_PresentationTree.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TNavigatorSeam;

class TfrmGroupEdit : public QDialog {
public:
    explicit TfrmGroupEdit(TNavigatorSeam& Seam, QWidget* Parent = nullptr);

    // Shows both trees for `Group` and runs the editor modally; returns once it is closed.
    void EditGroup(TShapeGroup* Group);
    // Lists the group's members under the member tree's top node "Group", which stays collapsed.
    void ShowGroup(TShapeGroup* Group);
    // Builds the presentation tree as the navigator does, for the editor's own view type.
    void ShowPresentation(TTPresentation* Presentation);
    // Adds a node with Node's text, icon and data as the last child of Tree's first node and
    // expands that node.
    void CopyNode(QTreeWidgetItem* Node, QTreeWidget* Tree);

    // ">": the presentation tree's selected shape joins the group and its node moves across.
    void actAddExecute();
    // "<": the member tree's selected member leaves the group; its shape's node comes back to
    // the presentation tree when the model still has that shape.
    void actRemoveExecute();
    // ">>": every shape of the presentation tree joins the group; shapes that cannot join (one
    // of the same ShapeID on another slide is a member) stay where they are.
    void actAddAllExecute();
    // "<<": every member leaves the group.
    void actRemoveAllExecute();
    void grpViewTypeClick();
    void tvwPreDblClick();
    void tvwGroupDblClick();
    void Button5Click();

    QLabel* const Label1;
    TViewTypeGroup* const grpViewType;
    QTreeWidget* const tvwPre;
    QTreeWidget* const tvwGroup;
    QAction* const actAdd;
    QAction* const actRemove;
    QAction* const actAddAll;
    QAction* const actRemoveAll;
    QPushButton* const Button1;
    QPushButton* const btn;
    QPushButton* const Button3;
    QPushButton* const Button4;
    QPushButton* const Button5;

    // The group being edited; not owned.
    TShapeGroup* Group = nullptr;
    // The view type for which the presentation tree was last built.
    int LastViewType = 0;

private:
    void SetUpActions();
    void LayOut();
    TTPresentation* Presentation() const;
    // Makes `Node` the last child of Tree's first node and expands that node.
    static void AddUnderFirstNode(QTreeWidget* Tree, QTreeWidgetItem* Node);
    // Moves one shape node of the presentation tree into the member tree, adding its shape.
    void AddShapeOf(QTreeWidgetItem* Node);
    // Takes the member of one node of the member tree out of the group.
    void RemoveMemberOf(QTreeWidgetItem* Node);
    // The model's shape that `Shape` stands for (same slide, same ShapeID), or null.
    TTShape* ModelShape(const TTShape& Shape) const;
    void Handle(const std::function<void()>& Handler) const;
    TErrorReport ErrorReport() const;

    TNavigatorSeam& FSeam;
    TPresentationTree FPresentationTree;
};
