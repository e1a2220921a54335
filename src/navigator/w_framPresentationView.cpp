/*
 * Builds the navigator frame: a view-type selector, the presentation tree and the group tree, each
 * tree starting with one top-level node. Every tree event and action goes through Handle or
 * SetOnExecute, so an exception reaches the seam's ReportError instead of leaving the event loop.
 * FPresentationTree fills the presentation tree on request. GroupChanged keeps group nodes under
 * the group root, and RefreshGroupNode lists a group's members under its node. Handlers read the
 * model object of each tree's selected node through NodeData, so adding a shape by double-click
 * needs a selected node in both trees.
 */
#include "navigator/w_framPresentationView.h"

#include "navigator/w_NavigatorSeam.h"
#include "navigator/w_TreeNodes.h"
#include "platform/Icons.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Icon indices for the first node of each tree and for group nodes.
constexpr int PresentationImage = 0;
constexpr int GroupImage = 16;

// Starts at Node's parent, so a node is not its own ancestor, and a null Node gives false.
bool IsAncestorOf(const QTreeWidgetItem* Ancestor, const QTreeWidgetItem* Node) {
    for (const QTreeWidgetItem* Up = Node ? Node->parent() : nullptr; Up; Up = Up->parent())
        if (Up == Ancestor)
            return true;
    return false;
}

// Every node of `Tree` in display order, parents before their children.
QList<QTreeWidgetItem*> AllNodes(const QTreeWidget* Tree) {
    QList<QTreeWidgetItem*> Nodes;
    // The iterator walks depth-first in display order. It takes a non-const tree, hence the cast.
    for (QTreeWidgetItemIterator It(const_cast<QTreeWidget*>(Tree)); *It; ++It)
        Nodes.append(*It);
    return Nodes;
}

// The group that holds a member, read from the collection the member lies in.
TShapeGroup* GroupOfMember(const TTShape& Member) {
    // Null when the member lies in no TWCollection or when that collection's owner is not a group.
    auto* Members = dynamic_cast<TWCollection*>(Member.Collection());
    return Members ? dynamic_cast<TShapeGroup*>(Members->Owner()) : nullptr;
}

} // namespace

// FPresentationTree is declared after the widgets, so tvwPre and grpViewType already exist when it
// is built from them.
TframPreView::TframPreView(TNavigatorSeam& Seam, QWidget* Parent)
    : QWidget(Parent), grpViewType(new TViewTypeGroup(this)),
      Label1(new QLabel("Presentation:", this)), tvwPre(new QTreeWidget(this)),
      labGroup(new QLabel("Group", this)), tvwGroup(new QTreeWidget(this)),
      PopupMenu1(new QMenu(this)), actNewGroup(new QAction("NewGroup", this)),
      ActDelGroup(new QAction("Delete Group", this)), actEditGroup(new QAction("Edit Group", this)),
      actDelShp(new QAction("Delete Shape", this)),
      actApply(new QAction("Super Painter Apply", this)), FSeam(Seam),
      FPresentationTree(tvwPre, Seam, *grpViewType) {
    setObjectName("framPreView");
    SetUpNodeTree(tvwPre);
    SetUpNodeTree(tvwGroup);
    tvwPre->setObjectName("tvwPre");
    tvwGroup->setObjectName("tvwGroup");
    // The program makes its main window, and this frame with it, before the data module behind
    // the seam; the first nodes take the program's own tree pictures, which the seam's list holds.
    for (auto [Tree, Text] : {std::pair{tvwPre, "Presentation"}, std::pair{tvwGroup, "Group"}}) {
        auto* Node = new QTreeWidgetItem(QStringList(Text));
        SetNodeImage(Node, PresentationImage, platform::treeIcons());
        Tree->addTopLevelItem(Node);
    }
    SetUpActions();
    LayOut();

    // Each handler is wrapped twice: the outer lambda fits the signal, and Handle reports any
    // exception it throws.
    grpViewType->SetOnClick([this] { Handle([this] { grpViewTypeClick(); }); });
    connect(tvwPre, &QTreeWidget::itemClicked, this, [this] { Handle([this] { tvwPreClick(); }); });
    connect(tvwPre, &QTreeWidget::itemDoubleClicked, this,
            [this] { Handle([this] { tvwPreDblClick(); }); });
    connect(tvwGroup, &QTreeWidget::itemClicked, this,
            [this] { Handle([this] { tvwGroupClick(); }); });
    connect(tvwGroup, &QTreeWidget::itemDoubleClicked, this,
            [this] { Handle([this] { tvwGroupDblClick(); }); });
    // Selecting a group node opens it and closes the one opened before.
    connect(tvwGroup, &QTreeWidget::currentItemChanged, this,
            [](QTreeWidgetItem* Current, QTreeWidgetItem* Previous) {
                // Moving from group G to one of G's members keeps G open. Moving from G to group H
                // collapses G.
                if (Previous && !IsAncestorOf(Previous, Current))
                    Previous->setExpanded(false);
                if (Current)
                    Current->setExpanded(true);
            });
}

void TframPreView::SetUpActions() {
    // Each pair is copied into its own lambda, so every action calls its own handler after the
    // loop has ended.
    const std::pair<QAction*, void (TframPreView::*)()> GroupCommands[] = {
        {actNewGroup, &TframPreView::actNewGroupExecute},
        {ActDelGroup, &TframPreView::ActDelGroupExecute},
        {actEditGroup, &TframPreView::actEditGroupExecute},
        {actApply, &TframPreView::actApplyExecute},
    };
    for (const auto& [Action, Handler] : GroupCommands)
        SetOnExecute(
            Action, [this, Handler = Handler] { (this->*Handler)(); }, ErrorReport());
    PopupMenu1->addAction(actNewGroup);
    PopupMenu1->addAction(ActDelGroup);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actEditGroup);
    PopupMenu1->addAction(actApply);
    // The popup appears at the click point. The position is given in viewport coordinates and is
    // mapped to screen coordinates.
    tvwGroup->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvwGroup, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { PopupMenu1->popup(tvwGroup->viewport()->mapToGlobal(At)); });

    // With WidgetShortcut, Delete fires only while tvwPre has focus. It works because the action
    // is added to tvwPre below, which also lists it in tvwPre's right-click menu.
    actDelShp->setShortcut(QKeySequence::Delete);
    actDelShp->setShortcutContext(Qt::WidgetShortcut);
    SetOnExecute(
        actDelShp, [this] { actDelShpExecute(); }, ErrorReport());
    tvwPre->addAction(actDelShp);
    tvwPre->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TframPreView::LayOut() {
    tvwGroup->setFixedHeight(217);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->setSpacing(4);
    Layout->addWidget(grpViewType);
    Layout->addWidget(Label1);
    // Stretch 1 gives the presentation tree all the height the labels, the selector and the
    // fixed-height group tree leave free.
    Layout->addWidget(tvwPre, 1);
    Layout->addWidget(labGroup);
    Layout->addWidget(tvwGroup);
}

int TframPreView::ViewTypeIndex() const {
    return grpViewType->ItemIndex();
}

void TframPreView::ShowPresentation(TTPresentation* Presentation) {
    FPresentationTree.Show(Presentation);
}

void TframPreView::Handle(const std::function<void()>& Handler) const {
    CallHandler(Handler, ErrorReport());
}

// The reporter captures this, so it is valid only while the frame lives.
TErrorReport TframPreView::ErrorReport() const {
    return [this](const std::exception& Error) { FSeam.ReportError(Error); };
}

QTreeWidgetItem* TframPreView::GroupRoot() const {
    return tvwGroup->topLevelItem(0);
}

// Searches only the direct children of the group root, where GroupChanged puts group nodes.
QTreeWidgetItem* TframPreView::GroupNode(const TShapeGroup* Group) const {
    QTreeWidgetItem* Root = GroupRoot();
    for (int i = 0; i < Root->childCount(); ++i)
        if (NodeData(Root->child(i)) == Group)
            return Root->child(i);
    return nullptr;
}

TTPresentation* TframPreView::Presentation() const {
    return FSeam.PptApp().Dovudor->Presentation;
}

// When the analysis ends, only the selector is re-enabled. The presentation tree stays as Suspend
// left it until ShowPresentation runs again.
void TframPreView::AnalysisRunning(bool Running) {
    grpViewType->setEnabled(!Running);
    if (Running)
        FPresentationTree.Suspend();
}

void TframPreView::grpViewTypeClick() {
    // Clicking the type that is already selected rebuilds nothing. For example, from 0 to 1
    // rebuilds, and 1 again does not.
    if (ViewTypeIndex() != LastViewType)
        ShowPresentation(Presentation());
    LastViewType = ViewTypeIndex();
}

// Slides and shapes are told apart by their dynamic type. Any other object, such as a group, or
// null does nothing.
void TframPreView::GoToNodeObject(TObject* Data) {
    if (auto* Slide = dynamic_cast<TTSlide*>(Data)) {
        FSeam.PptApp().GoToSlide(Slide->SlideID);
    } else if (auto* Shape = dynamic_cast<TTShape*>(Data)) {
        FSeam.PptApp().GoToSlide(Shape->SlideID);
        FSeam.PptApp().SelectShape(Shape->ShapeName, Shape->SlideID);
    }
}

void TframPreView::tvwPreClick() {
    if (QTreeWidgetItem* Node = SelectedNode(tvwPre))
        GoToNodeObject(NodeData(Node));
}

// A group node gives its own group. A member node gives the group read from the member's
// collection. The root or no selection gives null.
TShapeGroup* TframPreView::GroupOfSelection() const {
    const QTreeWidgetItem* Node = SelectedNode(tvwGroup);
    if (auto* Group = NodeDataAs<TShapeGroup>(Node))
        return Group;
    if (auto* Member = NodeDataAs<TTShape>(Node))
        return GroupOfMember(*Member);
    return nullptr;
}

void TframPreView::tvwPreDblClick() {
    QTreeWidgetItem* ShapeNode = SelectedNode(tvwPre);
    QTreeWidgetItem* GroupNode = SelectedNode(tvwGroup);
    // Both trees need a selected node: the shape to add and the group, or a member standing for
    // its group.
    if (!ShapeNode || !GroupNode)
        return;
    TShapeGroup* Group = GroupOfSelection();
    auto* Shape = NodeDataAs<TTShape>(ShapeNode);
    if (!Group || !Shape)
        return;
    Group->AddShape(Shape);
    // When the selected group-tree node is a member, its parent group node is refreshed. Otherwise
    // the group node itself is.
    RefreshGroupNode(NodeDataAs<TShapeGroup>(GroupNode) ? GroupNode : GroupNode->parent(), Group);
}

// The text becomes the name followed by the count, so group "Logos" with 3 members reads
// "Logos(3)".
void TframPreView::RefreshGroupNode(QTreeWidgetItem* Node, TShapeGroup* Group) {
    ShowMembers(FSeam, Node, *Group);
    Node->setText(0, QString::fromStdString(Group->GroupName) +
                         QString("(%1)").arg(Group->ShapeCount()));
    Node->setExpanded(true);
}

void TframPreView::GroupChanged(TWCollectionStatus Status, TShapeGroup* Group) {
    QTreeWidgetItem* Root = GroupRoot();
    // Every status other than wAdded is handled as a removal of the group's nodes.
    if (Status == wAdded) {
        QTreeWidgetItem* Node =
            NewNode(FSeam, QString::fromStdString(Group->GroupName), Group, GroupImage);
        Root->addChild(Node);
        // Making it current fires currentItemChanged, which expands the new node and collapses the
        // one before.
        tvwGroup->setCurrentItem(Node);
    } else {
        const QList<QTreeWidgetItem*> Nodes = AllNodes(tvwGroup);
        // Display order puts parents before children, so walking it backwards deletes member nodes
        // before their group node. Deleting the parent first would free its children and leave
        // dangling entries in the list.
        for (auto It = Nodes.rbegin(); It != Nodes.rend(); ++It)
            if (NodeData(*It) == Group)
                delete *It;
    }
    Root->setExpanded(true);
}

void TframPreView::tvwGroupClick() {
    QTreeWidgetItem* Node = SelectedNode(tvwGroup);
    // A click on the root with children moves the selection to the first group, so the root itself
    // is never left acted upon.
    if (Node && !Node->parent() && Node->childCount() > 0)
        tvwGroup->setCurrentItem(Node->child(0));
    const QTreeWidgetItem* Now = SelectedNode(tvwGroup);
    // For a group node GoToNodeObject does nothing. Only member nodes move the server.
    GoToNodeObject(Now ? NodeData(Now) : nullptr);
}

void TframPreView::tvwGroupDblClick() {
    QTreeWidgetItem* Node = SelectedNode(tvwGroup);
    // Only member nodes react. The node is deleted before Free is called on the member, so no node
    // is left carrying it.
    if (auto* Member = NodeDataAs<TTShape>(Node)) {
        delete Node;
        Member->Free();
    }
}

void TframPreView::actDelShpExecute() {
    QTreeWidgetItem* Node = SelectedNode(tvwPre);
    auto* Shape = NodeDataAs<TTShape>(Node);
    if (!Shape)
        return;
    // The node goes in any case: by the time an error comes, the model shape may be gone.
    struct TNodeDeletion {
        QTreeWidgetItem* Node;
        ~TNodeDeletion() { delete Node; }
    } Deletion{Node};
    // If DeleteShape throws, Deletion's destructor still deletes the node during unwinding, before
    // SetOnExecute's error report runs.
    FSeam.DeleteShape(Shape);
}
