#pragma once

// Tree nodes as the program's trees use them: each carries a text, an icon given by its index
// in an image list, and at most one object it refers to without owning (its data).

#include <QIcon>
#include <QList>
#include <QTreeWidgetItem>

class QTreeWidget;
class TObject;

// The node of `Tree` that handlers act on: the current node when it is selected, else null.
QTreeWidgetItem* SelectedNode(const QTreeWidget* Tree);

// The object a node carries, or null.
TObject* NodeData(const QTreeWidgetItem* Node);
void SetNodeData(QTreeWidgetItem* Node, TObject* Data);

// The object a node carries when it is a `T`, else null.
template <class T>
T* NodeDataAs(const QTreeWidgetItem* Node) {
    return Node ? dynamic_cast<T*>(NodeData(Node)) : nullptr;
}

// The index of the node's icon in its image list; -1 when it has none.
int NodeImageIndex(const QTreeWidgetItem* Node);
// Gives the node the picture at `Index` of `Images` (none outside the list) and remembers the
// index.
void SetNodeImage(QTreeWidgetItem* Node, int Index, const QList<QIcon>& Images);
