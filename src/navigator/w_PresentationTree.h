#pragma once

// What the navigator and the group editor show alike: trees of shape and group nodes labelled
// through the seam, the "ViewType" choice, and the presentation tree built from the model.

#include "model/w_PowerPointUnit.h"

#include <QGroupBox>
#include <QString>

#include <functional>
#include <string>

class QButtonGroup;
class QTreeWidget;
class QTreeWidgetItem;
class TNavigatorSeam;

// Makes `Tree` a tree of nodes as these windows show them: read-only, one column without a
// header, whole rows selected, several nodes at once, indented 27 pixels, icons of tree size.
void SetUpNodeTree(QTreeWidget* Tree);

// A node with a picture of the seam's list.
QTreeWidgetItem* NewNode(const TNavigatorSeam& Seam, const QString& Text, TObject* Data,
                         int ImageIndex);
// A shape's node: its name, labelled by the seam for its kind.
QTreeWidgetItem* NewShapeNode(const TNavigatorSeam& Seam, TTShape* Shape,
                              const std::u16string& OleType);
// Replaces the children of `Node` with the nodes of the group's members, in member order,
// labelled without a ProgID: a member's copy keeps none.
void ShowMembers(const TNavigatorSeam& Seam, QTreeWidgetItem* Node, const TShapeGroup& Group);

// The "ViewType" radio group: "ViewSlide" (0) and "ViewShape" (1) in two columns, 0 at start.
class TViewTypeGroup : public QGroupBox {
public:
    explicit TViewTypeGroup(QWidget* Parent);

    int ItemIndex() const;
    // What a click on an item runs.
    void SetOnClick(std::function<void()> Handler);

private:
    QButtonGroup* const FItems;
};

// A tree that shows the model's presentation slide by slide or as one flat list of shapes, as
// its view type says. It is always rebuilt as a whole. A build lets the user interface handle
// messages once per slide; a build asked for meanwhile makes the running one start over instead
// of running inside it.
class TPresentationTree {
public:
    TPresentationTree(QTreeWidget* Tree, TNavigatorSeam& Seam, const TViewTypeGroup& ViewType);

    // Rebuilds the tree from `Presentation`, expands its root and closes the progress window.
    // Slides are listed by their titles on one line.
    void Show(TTPresentation* Presentation);
    // Empties and disables the tree while the model's slides and shapes are destroyed and made
    // anew; a build running meanwhile gives up.
    void Suspend();

private:
    // False when a newer request came in while it let messages be handled.
    bool Build(TTPresentation& Presentation, unsigned Request);

    QTreeWidget* const FTree;
    TNavigatorSeam& FSeam;
    const TViewTypeGroup& FViewType;
    TTPresentation* FRequested = nullptr;
    unsigned FRequest = 0;
    bool FBuilding = false;
};
