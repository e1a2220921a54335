/*
 * Runs the modal group editor: a presentation tree on the left, the edited group's members on the
 * right, and four actions shown as buttons that move shape nodes across. EditGroup sets Group,
 * fills both trees and blocks in exec until the dialog closes. Each move changes the group at once
 * through AddShape or RemoveShape, as well as the nodes. Nodes carry shape pointers without owning
 * them. Removal therefore gathers every node of the leaving member first, and sends each model
 * shape back once.
 */
#include "navigator/w_frmGroupEdit.h"

#include "navigator/w_NavigatorSeam.h"
#include "navigator/w_TreeNodes.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Icon index of the member tree's top node "Group".
constexpr int GroupTopImage = 0;

// The nodes of `Tree` that carry a shape, in display order.
std::vector<QTreeWidgetItem*> ShapeNodes(QTreeWidget* Tree) {
    std::vector<QTreeWidgetItem*> Nodes;
    for (QTreeWidgetItemIterator It(Tree); *It; ++It)
        if (NodeDataAs<TTShape>(*It))
            Nodes.push_back(*It);
    return Nodes;
}

// The button follows the action's enabled state and triggers it when clicked. The text is copied
// once, so later changes to the action's text do not show.
QPushButton* NewActionButton(QAction* Action, QWidget* Parent) {
    auto* Button = new QPushButton(Action->text(), Parent);
    Button->setEnabled(Action->isEnabled());
    QObject::connect(Action, &QAction::changed, Button,
                     [Action, Button] { Button->setEnabled(Action->isEnabled()); });
    QObject::connect(Button, &QPushButton::clicked, Action, &QAction::trigger);
    return Button;
}

} // namespace

// The buttons are made from the actions inside the initializer list. This works because the
// actions are declared, and so built, before the buttons. FPresentationTree comes last, after
// tvwPre and grpViewType.
TfrmGroupEdit::TfrmGroupEdit(TNavigatorSeam& Seam, QWidget* Parent)
    : QDialog(Parent), Label1(new QLabel("Presentation", this)),
      grpViewType(new TViewTypeGroup(this)), tvwPre(new QTreeWidget(this)),
      tvwGroup(new QTreeWidget(this)), actAdd(new QAction(">", this)),
      actRemove(new QAction("<", this)), actAddAll(new QAction(">>", this)),
      actRemoveAll(new QAction("<<", this)), Button1(NewActionButton(actAddAll, this)),
      btn(NewActionButton(actAdd, this)), Button3(NewActionButton(actRemove, this)),
      Button4(NewActionButton(actRemoveAll, this)), Button5(new QPushButton("OK", this)),
      FSeam(Seam), FPresentationTree(tvwPre, Seam, *grpViewType) {
    setObjectName("frmGroupEdit");
    setWindowTitle("Group Edit");
    setModal(true);
    SetUpNodeTree(tvwPre);
    SetUpNodeTree(tvwGroup);
    tvwPre->setObjectName("tvwPre");
    tvwGroup->setObjectName("tvwGroup");
    SetUpActions();
    LayOut();
    resize(550, 453);

    grpViewType->SetOnClick([this] { Handle([this] { grpViewTypeClick(); }); });
    connect(tvwPre, &QTreeWidget::itemDoubleClicked, this,
            [this] { Handle([this] { tvwPreDblClick(); }); });
    connect(tvwGroup, &QTreeWidget::itemDoubleClicked, this,
            [this] { Handle([this] { tvwGroupDblClick(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { Handle([this] { Button5Click(); }); });
}

void TfrmGroupEdit::SetUpActions() {
    const std::pair<QAction*, void (TfrmGroupEdit::*)()> Commands[] = {
        {actAdd, &TfrmGroupEdit::actAddExecute},
        {actRemove, &TfrmGroupEdit::actRemoveExecute},
        {actAddAll, &TfrmGroupEdit::actAddAllExecute},
        {actRemoveAll, &TfrmGroupEdit::actRemoveAllExecute},
    };
    // Each member-function pointer is copied into its own lambda, so each action calls its own
    // handler.
    for (const auto& [Action, Handler] : Commands)
        SetOnExecute(
            Action, [this, Handler = Handler] { (this->*Handler)(); }, ErrorReport());
}

void TfrmGroupEdit::LayOut() {
    auto* PresentationColumn = new QVBoxLayout;
    PresentationColumn->addWidget(Label1);
    PresentationColumn->addWidget(grpViewType);
    PresentationColumn->addWidget(tvwPre, 1);

    auto* Buttons = new QVBoxLayout;
    Buttons->addStretch(1);
    Buttons->addWidget(Button1);
    Buttons->addWidget(btn);
    Buttons->addStretch(1);
    Buttons->addWidget(Button3);
    Buttons->addWidget(Button4);
    Buttons->addStretch(1);

    auto* Trees = new QHBoxLayout;
    Trees->addLayout(PresentationColumn, 1);
    Trees->addLayout(Buttons);
    Trees->addWidget(tvwGroup, 1);

    auto* Bottom = new QHBoxLayout;
    Bottom->addStretch(1);
    Bottom->addWidget(Button5);

    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Trees, 1);
    Layout->addLayout(Bottom);
}

// Group is set before anything is shown, because the actions check it. The presentation tree is
// rebuilt on each opening for whatever view type the selector still shows.
void TfrmGroupEdit::EditGroup(TShapeGroup* Group) {
    this->Group = Group;
    ShowGroup(Group);
    ShowPresentation(Presentation());
    exec();
}

// The top node carries no object, so NodeDataAs<TTShape> skips it and only member nodes count as
// shapes.
void TfrmGroupEdit::ShowGroup(TShapeGroup* Group) {
    tvwGroup->clear();
    QTreeWidgetItem* Top = NewNode(FSeam, "Group", nullptr, GroupTopImage);
    tvwGroup->addTopLevelItem(Top);
    ShowMembers(FSeam, Top, *Group);
}

void TfrmGroupEdit::ShowPresentation(TTPresentation* Presentation) {
    FPresentationTree.Show(Presentation);
}

// Only the pointer is copied, not the shape. The icon is looked up again from the stored index, so
// a node without an image (-1) gives a copy without one.
void TfrmGroupEdit::CopyNode(QTreeWidgetItem* Node, QTreeWidget* Tree) {
    auto* Copy = new QTreeWidgetItem(QStringList(Node->text(0)));
    SetNodeData(Copy, NodeData(Node));
    SetNodeImage(Copy, NodeImageIndex(Node), FSeam.ImgPresentation());
    AddUnderFirstNode(Tree, Copy);
}

// When the tree is empty, the node becomes its first top-level node instead.
void TfrmGroupEdit::AddUnderFirstNode(QTreeWidget* Tree, QTreeWidgetItem* Node) {
    QTreeWidgetItem* First = Tree->topLevelItem(0);
    if (!First) {
        Tree->addTopLevelItem(Node);
        return;
    }
    First->addChild(Node);
    First->setExpanded(true);
}

TTPresentation* TfrmGroupEdit::Presentation() const {
    return FSeam.PptApp().Dovudor->Presentation;
}

// Linear scan that matches both ids. ShapeID 5 on slide 2 does not match ShapeID 5 on slide 3.
TTShape* TfrmGroupEdit::ModelShape(const TTShape& Shape) const {
    const TTPresentation& Model = *Presentation();
    for (int i = 0; i < Model.ShapeCount(); ++i) {
        TTShape* Candidate = Model.ShapeByIndex(i);
        if (Candidate->ShapeID == Shape.ShapeID && Candidate->SlideID == Shape.SlideID)
            return Candidate;
    }
    return nullptr;
}

void TfrmGroupEdit::AddShapeOf(QTreeWidgetItem* Node) {
    // The copy is made from Node before Node is deleted. It carries the same model shape that
    // joins the group.
    CopyNode(Node, tvwGroup);
    Group->AddShape(NodeDataAs<TTShape>(Node));
    delete Node;
}

void TfrmGroupEdit::RemoveMemberOf(QTreeWidgetItem* Node) {
    // Members are matched by ShapeID alone. Node is skipped inside the loop and deleted only after
    // RemoveShape.
    const TTShape& Leaving = *NodeDataAs<TTShape>(Node);
    // A member that ">" added again shows twice; all its nodes go before the member's copy is
    // destroyed, each shape's coming back once, as the model's shape.
    std::vector<TTShape*> Returning;
    for (QTreeWidgetItem* MemberNode : ShapeNodes(tvwGroup)) {
        const TTShape& Shape = *NodeDataAs<TTShape>(MemberNode);
        if (Shape.ShapeID != Leaving.ShapeID)
            continue;
        TTShape* Back = ModelShape(Shape);
        // A member shown twice finds the same model shape twice but sends back one node. A shape
        // the model no longer has sends back none.
        if (Back && std::find(Returning.begin(), Returning.end(), Back) == Returning.end())
            Returning.push_back(Back);
        if (MemberNode != Node)
            delete MemberNode;
    }
    for (TTShape* Back : Returning)
        AddUnderFirstNode(tvwPre, NewShapeNode(FSeam, Back, Back->OleType));
    Group->RemoveShape(&Leaving);
    delete Node;
}

void TfrmGroupEdit::actAddExecute() {
    QTreeWidgetItem* Node = SelectedNode(tvwPre);
    if (Group && NodeDataAs<TTShape>(Node))
        AddShapeOf(Node);
}

void TfrmGroupEdit::actRemoveExecute() {
    QTreeWidgetItem* Node = SelectedNode(tvwGroup);
    if (Group && NodeDataAs<TTShape>(Node))
        RemoveMemberOf(Node);
}

// Three cases per shape. A non-member joins. A member on the same slide only loses its left-hand
// node. With ShapeID 7 on slide 1 a member, ShapeID 7 on slide 2 stays on the left untouched.
void TfrmGroupEdit::actAddAllExecute() {
    if (!Group)
        return;
    for (QTreeWidgetItem* Node : ShapeNodes(tvwPre)) {
        const TTShape& Shape = *NodeDataAs<TTShape>(Node);
        const int Member = Group->IndexOfShape(Shape.ShapeID);
        if (Member < 0)
            AddShapeOf(Node);
        else if (Group->ShapeByIndex(Member)->SlideID == Shape.SlideID)
            delete Node; // a member already, listed on the right
    }
}

void TfrmGroupEdit::actRemoveAllExecute() {
    if (!Group)
        return;
    // Every member has a node on the right, and each removal takes at least one node.
    while (QTreeWidgetItem* Top = tvwGroup->topLevelItem(0)) {
        if (Top->childCount() == 0)
            break;
        RemoveMemberOf(Top->child(0));
    }
}

// The tree is rebuilt only when the chosen view type differs from the one it was last built for.
void TfrmGroupEdit::grpViewTypeClick() {
    if (grpViewType->ItemIndex() != LastViewType)
        ShowPresentation(Presentation());
    LastViewType = grpViewType->ItemIndex();
}

void TfrmGroupEdit::tvwPreDblClick() {
    actAddExecute();
}

void TfrmGroupEdit::tvwGroupDblClick() {
    actRemoveExecute();
}

// Closing ends exec, so EditGroup returns to its caller.
void TfrmGroupEdit::Button5Click() {
    close();
}

void TfrmGroupEdit::Handle(const std::function<void()>& Handler) const {
    CallHandler(Handler, ErrorReport());
}

TErrorReport TfrmGroupEdit::ErrorReport() const {
    return [this](const std::exception& Error) { FSeam.ReportError(Error); };
}
