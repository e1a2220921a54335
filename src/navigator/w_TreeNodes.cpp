/*
 * Keeps a node's object pointer and icon index as item data of column 0 under two user roles, so
 * any tree can attach a model object to a node without subclassing it. The index is stored next to
 * the icon so that a copy of the node can look up the same picture again.
 */
#include "navigator/w_TreeNodes.h"

#include "model/w_Classes.h"

#include <QTreeWidget>

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int ImageIndexRole = Qt::UserRole + 1;

} // namespace

QTreeWidgetItem* SelectedNode(const QTreeWidget* Tree) {
    QTreeWidgetItem* Node = Tree->currentItem();
    return Node && Node->isSelected() ? Node : nullptr;
}

TObject* NodeData(const QTreeWidgetItem* Node) {
    return static_cast<TObject*>(Node->data(0, DataRole).value<void*>());
}

void SetNodeData(QTreeWidgetItem* Node, TObject* Data) {
    Node->setData(0, DataRole, QVariant::fromValue(static_cast<void*>(Data)));
}

int NodeImageIndex(const QTreeWidgetItem* Node) {
    const QVariant Index = Node->data(0, ImageIndexRole);
    // An unset role gives an invalid variant, so a node that never went through SetNodeImage
    // reports -1.
    return Index.isValid() ? Index.toInt() : -1;
}

void SetNodeImage(QTreeWidgetItem* Node, int Index, const QList<QIcon>& Images) {
    Node->setData(0, ImageIndexRole, Index);
    // An index outside the list, such as -1 or one past the end, clears the icon but is still
    // stored.
    Node->setIcon(0, Index >= 0 && Index < Images.size() ? Images[Index] : QIcon());
}
