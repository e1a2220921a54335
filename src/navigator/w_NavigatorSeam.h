#pragma once

// What the navigator's windows take from the program they live in, given to them when they are
// made: the link to the presentation server with its model, the pictures and labels of tree
// nodes, deleting a shape, the group editor, the progress window, the status bar, the event loop
// and where their handlers' errors go. The program's data module stands behind it; tests put their
// own in its place.

#include "powerpoint/w_PowerpointObject.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <string>

class QTreeWidgetItem;
class TfrmGroupEdit;

class TNavigatorSeam {
public:
    virtual ~TNavigatorSeam() = default;

    // The link whose model the navigator shows and whose presentation its clicks move; raises
    // when the program has none.
    virtual TPptApp& PptApp() const = 0;
    // The pictures of the tree nodes, by the index a node keeps (see SetNodeImage).
    virtual const QList<QIcon>& ImgPresentation() const = 0;
    // Gives a shape's node the label and picture of its kind: a prefix before the node's text
    // (the shape's name) and an icon of ImgPresentation.
    virtual void LabelShapeNode(int32_t ShapeType, QTreeWidgetItem* Node,
                                const std::u16string& OleType) const = 0;
    // Destroys a model shape that lies on a slide and deletes its shape on the server.
    virtual void DeleteShape(TTShape* Shape) = 0;
    // The group editor, made once when the program starts.
    virtual TfrmGroupEdit& GroupEditor() = 0;
    // Ends the progress display of an analysis, once its result is shown.
    virtual void CloseProgress() = 0;
    // Tells the user in the status bar what a command has done.
    virtual void ShowStatus(const QString& Text) = 0;
    // Lets the event loop handle what is pending, during work long enough to need it.
    virtual void ProcessMessages() = 0;
    // Tells the user of an error that one of the navigator's handlers raised.
    virtual void ReportError(const std::exception& Error) = 0;
};
