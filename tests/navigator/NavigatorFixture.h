#pragma once

// A navigator frame on a seam of the test's own, whose link is connected to a recording fake of
// the presentation server holding "Deck.pptx":
//   slide 256 "Intro":  Title 1 (placeholder, id 2, "Welcome"), Picture 3 (picture, id 3)
//   slide 257 "Charts": Chart 2 (MS Graph object, id 2), Callout 4 (callout, id 4)
//   slide 258 "Empty":  no shapes

#include "fakes/FakePowerPoint.h"
#include "navigator/w_NavigatorSeam.h"
#include "navigator/w_TreeNodes.h"
#include "navigator/w_framPresentationView.h"
#include "navigator/w_frmGroupEdit.h"
#include "platform/Icons.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The seam as a test gives it. A shape node is labelled "<type>:<name>", or "<type> <ProgID>:
// <name>" when the navigator passed a ProgID, with the picture of index <type>, so that the tests
// see what the navigator passed; what the frame asked is recorded.
class TTestSeam final : public TNavigatorSeam {
public:
    TPptApp& PptApp() const override { return *Link; }
    const QList<QIcon>& ImgPresentation() const override { return platform::treeIcons(); }
    void LabelShapeNode(int32_t ShapeType, QTreeWidgetItem* Node,
                        const std::u16string& OleType) const override {
        QString Prefix = QString::number(ShapeType);
        if (!OleType.empty())
            Prefix += ' ' + QString::fromStdU16String(OleType);
        Node->setText(0, Prefix + ':' + Node->text(0));
        SetNodeImage(Node, ShapeType, ImgPresentation());
    }
    // Destroys the model shape, then fails when the test says so.
    void DeleteShape(TTShape* Shape) override {
        DeletedShapes.push_back(Shape->ShapeName);
        Shape->Free();
        if (!DeleteFailure.empty())
            throw std::runtime_error(DeleteFailure);
    }
    // Made on first use, as the program makes its editor once.
    TfrmGroupEdit& GroupEditor() override {
        if (!Editor)
            Editor = std::make_unique<TfrmGroupEdit>(*this);
        return *Editor;
    }
    void ShowStatus(const QString& Text) override { Statuses << Text; }
    void CloseProgress() override { ++ProgressClosings; }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    void ReportError(const std::exception& Error) override { Errors.push_back(Error.what()); }

    const std::unique_ptr<TPptApp> Link = std::make_unique<TPptApp>();
    std::unique_ptr<TfrmGroupEdit> Editor;
    QStringList Statuses;
    std::vector<std::u16string> DeletedShapes;
    std::string DeleteFailure;
    int ProgressClosings = 0;
    std::vector<std::string> Errors;
};

class NavigatorTest : public testing::Test {
protected:
    void SetUp() override {
        auto& Intro = deck.addSlide(256, u"Intro");
        Intro.addShape(
            {.name = u"Title 1", .type = PowerPoint::msoPlaceholder, .id = 2, .text = u"Welcome"});
        Intro.addShape({.name = u"Picture 3", .type = PowerPoint::msoPicture, .id = 3});
        auto& Charts = deck.addSlide(257, u"Charts");
        Charts.addShape({.name = u"Chart 2",
                         .type = PowerPoint::msoEmbeddedOLEObject,
                         .id = 2,
                         .progId = u"MSGraph.Chart.8"});
        Charts.addShape({.name = u"Callout 4", .type = PowerPoint::msoCallout, .id = 4});
        deck.addSlide(258, u"Empty");
        Link().ConnectPresentation(ppt.automationObject(deck));
        Link().ReadPresentation();
        Frame = std::make_unique<TframPreView>(Seam);
        Frame->resize(240, 600);
        Frame->show();
        Link().Dovudor->OnGroupChange = [this](TWCollectionStatus Status, TShapeGroup* Group) {
            Frame->GroupChanged(Status, Group);
        };
        ppt.log().clear();
    }
    void TearDown() override {
        Link().Dovudor->OnGroupChange = nullptr;
        Frame.reset();
    }

    TPptApp& Link() { return *Seam.Link; }
    TTPresentation* Model() { return Link().Dovudor->Presentation; }
    void Show() { Frame->ShowPresentation(Model()); }
    // Reads the deck into the model afresh, the frame told while it runs, as the program does.
    void Analyse() {
        Frame->AnalysisRunning(true);
        Link().ReadPresentation();
        Frame->AnalysisRunning(false);
    }

    QTreeWidgetItem* PreRoot() { return Frame->tvwPre->topLevelItem(0); }
    QTreeWidgetItem* GroupRoot() { return Frame->tvwGroup->topLevelItem(0); }
    // The node of `Tree` whose text is `Text`, or null.
    static QTreeWidgetItem* Find(QTreeWidget* Tree, const QString& Text) {
        const QList<QTreeWidgetItem*> Found =
            Tree->findItems(Text, Qt::MatchExactly | Qt::MatchRecursive);
        return Found.isEmpty() ? nullptr : Found.front();
    }

    // Clicks (or double-clicks) a node with the mouse, as the user does.
    static void Click(QTreeWidget* Tree, QTreeWidgetItem* Node) {
        Tree->scrollToItem(Node);
        QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {},
                          Tree->visualItemRect(Node).center());
    }
    // Runs "Edit Group" on the group tree's selected node; `Steps` run inside the editor it opens,
    // which is then closed by its "OK".
    void EditSelectedGroup(const std::function<void(TfrmGroupEdit&)>& Steps) {
        WhenEditorShown([&](TfrmGroupEdit& Editor) {
            Steps(Editor);
            Editor.Button5->click();
        });
        Frame->actEditGroup->trigger();
    }
    // Runs `Steps` once the editor shows: its trees are built first, and the build lets messages
    // be handled.
    void WhenEditorShown(std::function<void(TfrmGroupEdit&)> Steps) {
        QTimer::singleShot(0, [this, Steps = std::move(Steps)] {
            if (Seam.GroupEditor().isVisible())
                Steps(Seam.GroupEditor());
            else
                WhenEditorShown(Steps);
        });
    }

    static void DoubleClick(QTreeWidget* Tree, QTreeWidgetItem* Node) {
        Click(Tree, Node);
        QTest::mouseDClick(Tree->viewport(), Qt::LeftButton, {},
                           Tree->visualItemRect(Node).center());
    }

    fakes::FakePowerPoint ppt;
    fakes::FakePresentation& deck = ppt.addPresentation(u"Deck.pptx");
    TTestSeam Seam;
    std::unique_ptr<TframPreView> Frame;
};
