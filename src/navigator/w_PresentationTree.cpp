/*
 * Builds the tree nodes that the navigator and the group editor share, and runs the presentation
 * tree's rebuild loop. Each node carries its model object through SetNodeData and takes its
 * picture from the seam's icon list. Show records the latest request in FRequested and FRequest.
 * Unless a build is already running, it repeats Build until a build finishes without a newer
 * request. Suspend bumps the counter and clears the model pointer, so a running build stops and
 * the loop exits without reading the model.
 */
#include "navigator/w_PresentationTree.h"

#include "model/w_FlagScope.h"
#include "navigator/w_NavigatorSeam.h"
#include "navigator/w_TreeNodes.h"
#include "platform/Icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>

#include <utility>

namespace {

// Indices into the seam's ImgPresentation list for the root node and the slide nodes.
constexpr int PresentationImage = 0;
constexpr int SlideImage = 1;

// A title as one line of a tree: its paragraph and line breaks would show as boxes.
QString OneLine(const std::string& Title) {
    QString Text = QString::fromStdString(Title);
    // Each carriage return, vertical tab or line feed becomes one space, so "A\rB" shows as "A B".
    for (QChar& c : Text)
        if (c == '\r' || c == '\v' || c == '\n')
            c = ' ';
    return Text;
}

// Takes shapes through ShapeAt, so the same builder serves a slide's shapes and the presentation's
// flat list. Count must not exceed what ShapeAt can index, or ShapeByIndex raises.
QList<QTreeWidgetItem*> ShapeNodes(const TNavigatorSeam& Seam, int Count,
                                   const std::function<TTShape*(int)>& ShapeAt) {
    QList<QTreeWidgetItem*> Nodes;
    Nodes.reserve(Count);
    for (int i = 0; i < Count; ++i) {
        TTShape* Shape = ShapeAt(i);
        Nodes.append(NewShapeNode(Seam, Shape, Shape->OleType));
    }
    return Nodes;
}

} // namespace

void SetUpNodeTree(QTreeWidget* Tree) {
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

QTreeWidgetItem* NewNode(const TNavigatorSeam& Seam, const QString& Text, TObject* Data,
                         int ImageIndex) {
    auto* Node = new QTreeWidgetItem(QStringList(Text));
    SetNodeData(Node, Data);
    SetNodeImage(Node, ImageIndex, Seam.ImgPresentation());
    return Node;
}

QTreeWidgetItem* NewShapeNode(const TNavigatorSeam& Seam, TTShape* Shape,
                              const std::u16string& OleType) {
    auto* Node = new QTreeWidgetItem(QStringList(QString::fromStdU16String(Shape->ShapeName)));
    SetNodeData(Node, Shape);
    Seam.LabelShapeNode(Shape->ShapeType, Node, OleType);
    return Node;
}

void ShowMembers(const TNavigatorSeam& Seam, QTreeWidgetItem* Node, const TShapeGroup& Group) {
    // The old child nodes are deleted, because takeChildren only detaches them and hands them to
    // the caller.
    qDeleteAll(Node->takeChildren());
    QList<QTreeWidgetItem*> Members;
    for (int i = 0; i < Group.ShapeCount(); ++i)
        Members.append(NewShapeNode(Seam, Group.ShapeByIndex(i), {}));
    Node->addChildren(Members);
}

TViewTypeGroup::TViewTypeGroup(QWidget* Parent)
    : QGroupBox("ViewType", Parent), FItems(new QButtonGroup(this)) {
    auto* ViewSlide = new QRadioButton("ViewSlide", this);
    auto* ViewShape = new QRadioButton("ViewShape", this);
    FItems->addButton(ViewSlide, 0);
    FItems->addButton(ViewShape, 1);
    ViewSlide->setChecked(true);
    auto* Columns = new QHBoxLayout(this);
    Columns->setContentsMargins(8, 2, 8, 2);
    Columns->addWidget(ViewSlide);
    Columns->addWidget(ViewShape);
}

int TViewTypeGroup::ItemIndex() const {
    return FItems->checkedId();
}

void TViewTypeGroup::SetOnClick(std::function<void()> Handler) {
    // idClicked follows user clicks, not the programmatic setChecked in the constructor, so the
    // handler does not run at start.
    connect(FItems, &QButtonGroup::idClicked, this, [Handler = std::move(Handler)] { Handler(); });
}

TPresentationTree::TPresentationTree(QTreeWidget* Tree, TNavigatorSeam& Seam,
                                     const TViewTypeGroup& ViewType)
    : FTree(Tree), FSeam(Seam), FViewType(ViewType) {}

void TPresentationTree::Show(TTPresentation* Presentation) {
    FRequested = Presentation;
    // The counter changes on every Show and Suspend, so a build compares it with the value it
    // started from to learn of any newer request.
    ++FRequest;
    // A Show reached from inside Build's ProcessMessages only records its request, and the running
    // loop picks it up.
    if (FBuilding)
        return;
    TFlagScope Building(FBuilding);
    unsigned Request = 0;
    do {
        Request = FRequest;
        // After a Suspend the tree stays empty, and the progress window is not closed.
        if (!FRequested)
            return;
        FTree->setEnabled(true);
    } while (!Build(*FRequested, Request) || Request != FRequest);
    // A finished Build always adds the root first, so item 0 exists.
    FTree->topLevelItem(0)->setExpanded(true);
    FSeam.CloseProgress();
}

void TPresentationTree::Suspend() {
    FRequested = nullptr;
    ++FRequest;
    FTree->clear();
    FTree->setEnabled(false);
}

bool TPresentationTree::Build(TTPresentation& Presentation, unsigned Request) {
    FTree->clear();
    QTreeWidgetItem* Root =
        NewNode(FSeam, QString::fromStdU16String(Presentation.PreName), nullptr, PresentationImage);
    FTree->addTopLevelItem(Root);
    // Any view other than 0 ("ViewSlide") lists every shape flat under the root without yielding
    // to messages, so this branch cannot be interrupted.
    if (FViewType.ItemIndex() != 0) {
        Root->addChildren(ShapeNodes(FSeam, Presentation.ShapeCount(),
                                     [&](int i) { return Presentation.ShapeByIndex(i); }));
        return true;
    }
    for (int i = 0; i < Presentation.Slides->Count(); ++i) {
        FSeam.ProcessMessages();
        // What was handled may have asked for another build or destroyed the model's slides.
        if (Request != FRequest)
            return false;
        TTSlide* Slide = Presentation.SlideByIndex(i);
        QTreeWidgetItem* SlideNode = NewNode(FSeam, OneLine(Slide->Title), Slide, SlideImage);
        SlideNode->addChildren(ShapeNodes(FSeam, Slide->Shapes->Count(),
                                          [&](int j) { return Slide->ShapeByIndex(j); }));
        Root->addChild(SlideNode);
    }
    return true;
}
