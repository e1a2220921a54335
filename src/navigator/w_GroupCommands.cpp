// The navigator's group commands, from its group tree's popup menu.

#include "navigator/w_NavigatorSeam.h"
#include "navigator/w_TreeNodes.h"
#include "navigator/w_framPresentationView.h"
#include "navigator/w_frmGroupEdit.h"
#include "platform/Dialogs.h"

#include <QTreeWidget>

#include <stdexcept>
#include <string>

namespace {

// How the user finds a member again: its name and its slide's, or the slide's id when the model
// no longer has that slide.
std::string MemberCaption(const TTShape& Member, const TTPresentation& Presentation) {
    QString Slide = QString("with id %1").arg(Member.SlideID);
    for (int i = 0; i < Presentation.Slides->Count(); ++i)
        if (const TTSlide* Known = Presentation.SlideByIndex(i); Known->SlideID == Member.SlideID)
            Slide = '"' + QString::fromStdU16String(Known->SlideName) + '"';
    return QString("\"%1\" on slide %2")
        .arg(QString::fromStdU16String(Member.ShapeName), Slide)
        .toStdString();
}

QString PaintedStatus(int Count) {
    return Count == 1 ? QString("Painted 1 shape") : QString("Painted %1 shapes").arg(Count);
}

} // namespace

TShapeGroup* TframPreView::SelectedGroup() const {
    return NodeDataAs<TShapeGroup>(SelectedNode(tvwGroup));
}

void TframPreView::actNewGroupExecute() {
    std::string Name;
    if (!platform::dialogs().InputQuery("GroupName", "Pleaase input Group Name:", Name) ||
        Name.empty())
        return;
    FSeam.PptApp().Dovudor->AddGroup(QString::fromStdString(Name).toStdU16String());
}

void TframPreView::ActDelGroupExecute() {
    if (TShapeGroup* Group = SelectedGroup())
        FSeam.PptApp().Dovudor->DeleteGroup(Group);
}

void TframPreView::actEditGroupExecute() {
    TShapeGroup* Group = SelectedGroup();
    if (!Group)
        return;
    FSeam.GroupEditor().EditGroup(Group);
    if (QTreeWidgetItem* Node = GroupNode(Group))
        RefreshGroupNode(Node, Group);
}

void TframPreView::actApplyExecute() {
    const TShapeGroup* Group = SelectedGroup();
    if (!Group)
        return;
    TPptApp& Link = FSeam.PptApp();
    Link.PickUpFormat();
    int Painted = 0;
    // Members painted before a failure keep their new format, so the count is told either way.
    struct TPaintedReport {
        TNavigatorSeam& Seam;
        const int& Count;
        ~TPaintedReport() { Seam.ShowStatus(PaintedStatus(Count)); }
    } Report{FSeam, Painted};
    for (; Painted < Group->ShapeCount(); ++Painted) {
        const TTShape& Member = *Group->ShapeByIndex(Painted);
        try {
            Link.ApplyFormat(Member);
        } catch (const std::exception& Error) {
            throw std::runtime_error("Cannot paint " + MemberCaption(Member, *Presentation()) +
                                     ": " + Error.what());
        }
    }
}
