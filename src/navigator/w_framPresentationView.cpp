#include "navigator/w_framPresentationView.h"

#include "navigator/w_FlagScope.h"
#include "navigator/w_NavigatorSeam.h"
#include "navigator/w_TreeNodes.h"
#include "platform/Icons.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int PresentationImage = 0;
constexpr int SlideImage = 1;
constexpr int GroupImage = 16;

// A title as one line of a tree: its paragraph and line breaks would show as boxes.
QString OneLine(const std::string& Title) {
    QString Text = QString::fromStdString(Title);
    for (QChar& c : Text)
        if (c == '\r' || c == '\v' || c == '\n')
            c = ' ';
    return Text;
}

bool IsAncestorOf(const QTreeWidgetItem* Ancestor, const QTreeWidgetItem* Node) {
    for (const QTreeWidgetItem* Up = Node ? Node->parent() : nullptr; Up; Up = Up->parent())
        if (Up == Ancestor)
            return true;
    return false;
}

// Every node of `Tree` in display order, parents before their children.
QList<QTreeWidgetItem*> AllNodes(const QTreeWidget* Tree) {
    QList<QTreeWidgetItem*> Nodes;
    for (QTreeWidgetItemIterator It(const_cast<QTreeWidget*>(Tree)); *It; ++It)
        Nodes.append(*It);
    return Nodes;
}

// The group that holds a member, read from the collection the member lies in.
TShapeGroup* GroupOfMember(const TTShape& Member) {
    auto* Members = dynamic_cast<TWCollection*>(Member.Collection());
    return Members ? dynamic_cast<TShapeGroup*>(Members->Owner()) : nullptr;
}

} // namespace

TframPreView::TframPreView(TNavigatorSeam& Seam, QWidget* Parent)
    : QWidget(Parent), grpViewType(new QGroupBox("ViewType", this)),
      Label1(new QLabel("Presentation:", this)), tvwPre(new QTreeWidget(this)),
      labGroup(new QLabel("Group", this)), tvwGroup(new QTreeWidget(this)),
      PopupMenu1(new QMenu(this)), actNewGroup(new QAction("NewGroup", this)),
      ActDelGroup(new QAction("Delete Group", this)), actEditGroup(new QAction("Edit Group", this)),
      actDelShp(new QAction("Delete Shape", this)),
      actApply(new QAction("Super Painter Apply", this)), FSeam(Seam),
      FViewTypes(new QButtonGroup(this)) {
    setObjectName("framPreView");
    SetUpTree(tvwPre);
    SetUpTree(tvwGroup);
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

    connect(FViewTypes, &QButtonGroup::idClicked, this,
            [this] { Handle([this] { grpViewTypeClick(); }); });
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
                if (Previous && !IsAncestorOf(Previous, Current))
                    Previous->setExpanded(false);
                if (Current)
                    Current->setExpanded(true);
            });
}

void TframPreView::SetUpTree(QTreeWidget* Tree) {
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tree->setAllColumnsShowFocus(true);
    Tree->setIndentation(27);
    Tree->setIconSize(QSize(platform::TreeIconSize, platform::TreeIconSize));
    Tree->setUniformRowHeights(true);
    Tree->header()->setStretchLastSection(false);
    Tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void TframPreView::SetUpActions() {
    for (QAction* Action : {actNewGroup, ActDelGroup, actEditGroup, actApply})
        Action->setEnabled(false);
    PopupMenu1->addAction(actNewGroup);
    PopupMenu1->addAction(ActDelGroup);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actEditGroup);
    PopupMenu1->addAction(actApply);
    tvwGroup->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvwGroup, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { PopupMenu1->popup(tvwGroup->viewport()->mapToGlobal(At)); });

    actDelShp->setShortcut(QKeySequence::Delete);
    actDelShp->setShortcutContext(Qt::WidgetShortcut);
    SetOnExecute(
        actDelShp, [this] { actDelShpExecute(); }, ErrorReport());
    tvwPre->addAction(actDelShp);
    tvwPre->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TframPreView::LayOut() {
    auto* ViewSlide = new QRadioButton("ViewSlide", grpViewType);
    auto* ViewShape = new QRadioButton("ViewShape", grpViewType);
    FViewTypes->addButton(ViewSlide, 0);
    FViewTypes->addButton(ViewShape, 1);
    ViewSlide->setChecked(true);
    auto* Columns = new QHBoxLayout(grpViewType);
    Columns->setContentsMargins(8, 2, 8, 2);
    Columns->addWidget(ViewSlide);
    Columns->addWidget(ViewShape);

    tvwGroup->setFixedHeight(217);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->setSpacing(4);
    Layout->addWidget(grpViewType);
    Layout->addWidget(Label1);
    Layout->addWidget(tvwPre, 1);
    Layout->addWidget(labGroup);
    Layout->addWidget(tvwGroup);
}

int TframPreView::ViewTypeIndex() const {
    return FViewTypes->checkedId();
}

void TframPreView::ShowPresentation(TTPresentation* Presentation) {
    FRequested = Presentation;
    ++FBuildRequest;
    if (FBuilding)
        return;
    TFlagScope Building(FBuilding);
    unsigned Request = 0;
    do {
        Request = FBuildRequest;
        if (!FRequested)
            return;
        tvwPre->setEnabled(true);
    } while (!BuildTree(*FRequested, Request) || Request != FBuildRequest);
    tvwPre->topLevelItem(0)->setExpanded(true);
    FSeam.CloseProgress();
}

bool TframPreView::BuildTree(TTPresentation& Presentation, unsigned Request) {
    tvwPre->clear();
    QTreeWidgetItem* Root =
        NewNode(QString::fromStdU16String(Presentation.PreName), nullptr, PresentationImage);
    tvwPre->addTopLevelItem(Root);
    if (ViewTypeIndex() != 0) {
        QList<QTreeWidgetItem*> Shapes;
        Shapes.reserve(Presentation.ShapeCount());
        for (int i = 0; i < Presentation.ShapeCount(); ++i) {
            TTShape* Shape = Presentation.ShapeByIndex(i);
            Shapes.append(NewShapeNode(Shape, Shape->OleType));
        }
        Root->addChildren(Shapes);
        return true;
    }
    for (int i = 0; i < Presentation.Slides->Count(); ++i) {
        FSeam.ProcessMessages();
        // What was handled may have asked for another build or destroyed the model's slides.
        if (Request != FBuildRequest)
            return false;
        TTSlide* Slide = Presentation.SlideByIndex(i);
        QTreeWidgetItem* SlideNode = NewNode(OneLine(Slide->Title), Slide, SlideImage);
        QList<QTreeWidgetItem*> Shapes;
        Shapes.reserve(Slide->Shapes->Count());
        for (int j = 0; j < Slide->Shapes->Count(); ++j) {
            TTShape* Shape = Slide->ShapeByIndex(j);
            Shapes.append(NewShapeNode(Shape, Shape->OleType));
        }
        SlideNode->addChildren(Shapes);
        Root->addChild(SlideNode);
    }
    return true;
}

QTreeWidgetItem* TframPreView::NewShapeNode(TTShape* Shape, const std::u16string& OleType) const {
    auto* Node = new QTreeWidgetItem(QStringList(QString::fromStdU16String(Shape->ShapeName)));
    SetNodeData(Node, Shape);
    FSeam.LabelShapeNode(Shape->ShapeType, Node, OleType);
    return Node;
}

QTreeWidgetItem* TframPreView::NewNode(const QString& Text, TObject* Data, int ImageIndex) const {
    auto* Node = new QTreeWidgetItem(QStringList(Text));
    SetNodeData(Node, Data);
    SetNodeImage(Node, ImageIndex, FSeam.ImgPresentation());
    return Node;
}

void TframPreView::Handle(const std::function<void()>& Handler) const {
    CallHandler(Handler, ErrorReport());
}

TErrorReport TframPreView::ErrorReport() const {
    return [this](const std::exception& Error) { FSeam.ReportError(Error); };
}

QTreeWidgetItem* TframPreView::GroupRoot() const {
    return tvwGroup->topLevelItem(0);
}

void TframPreView::AnalysisRunning(bool Running) {
    grpViewType->setEnabled(!Running);
    if (!Running)
        return;
    FRequested = nullptr;
    ++FBuildRequest;
    tvwPre->clear();
    tvwPre->setEnabled(false);
}

void TframPreView::grpViewTypeClick() {
    if (ViewTypeIndex() != LastViewType)
        ShowPresentation(FSeam.PptApp().Dovudor->Presentation);
    LastViewType = ViewTypeIndex();
}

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
    if (!ShapeNode || !GroupNode)
        return;
    TShapeGroup* Group = GroupOfSelection();
    auto* Shape = NodeDataAs<TTShape>(ShapeNode);
    if (!Group || !Shape)
        return;
    Group->AddShape(Shape);
    RefreshGroupNode(NodeDataAs<TShapeGroup>(GroupNode) ? GroupNode : GroupNode->parent(), Group);
}

void TframPreView::RefreshGroupNode(QTreeWidgetItem* Node, TShapeGroup* Group) {
    qDeleteAll(Node->takeChildren());
    QList<QTreeWidgetItem*> Members;
    for (int i = 0; i < Group->ShapeCount(); ++i)
        Members.append(NewShapeNode(Group->ShapeByIndex(i), {}));
    Node->addChildren(Members);
    Node->setText(0, QString::fromStdString(Group->GroupName) +
                         QString("(%1)").arg(Group->ShapeCount()));
    Node->setExpanded(true);
}

void TframPreView::GroupChanged(TWCollectionStatus Status, TShapeGroup* Group) {
    QTreeWidgetItem* Root = GroupRoot();
    if (Status == wAdded) {
        QTreeWidgetItem* Node =
            NewNode(QString::fromStdString(Group->GroupName), Group, GroupImage);
        Root->addChild(Node);
        tvwGroup->setCurrentItem(Node);
    } else {
        const QList<QTreeWidgetItem*> Nodes = AllNodes(tvwGroup);
        for (auto It = Nodes.rbegin(); It != Nodes.rend(); ++It)
            if (NodeData(*It) == Group)
                delete *It;
    }
    Root->setExpanded(true);
}

void TframPreView::tvwGroupClick() {
    QTreeWidgetItem* Node = SelectedNode(tvwGroup);
    if (Node && !Node->parent() && Node->childCount() > 0)
        tvwGroup->setCurrentItem(Node->child(0));
    const QTreeWidgetItem* Now = SelectedNode(tvwGroup);
    GoToNodeObject(Now ? NodeData(Now) : nullptr);
}

void TframPreView::tvwGroupDblClick() {
    QTreeWidgetItem* Node = SelectedNode(tvwGroup);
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
    FSeam.DeleteShape(Shape);
}
