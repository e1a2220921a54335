#pragma once

// A navigator frame of its own beside the running application, whose link is connected to a
// recording fake of the presentation server holding "Deck.pptx":
//   slide 256 "Intro":  Title 1 (placeholder, id 2, "Welcome"), Picture 3 (picture, id 3)
//   slide 257 "Charts": Chart 2 (MS Graph object, id 2), Callout 4 (callout, id 4)
//   slide 258 "Empty":  no shapes

#include "app/ApplicationFixture.h"
#include "app/w_TreeNodes.h"
#include "fakes/FakePowerPoint.h"
#include "navigator/w_framPresentationView.h"

#include <QTreeWidget>
#include <QtTest/QTest>

#include <memory>

class NavigatorTest : public ApplicationTest {
protected:
    void SetUp() override {
        StartApplication();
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
        DM->PptApp->ConnectPresentation(ppt.automationObject(deck));
        DM->PptApp->ReadPresentation();
        Frame = std::make_unique<TframPreView>();
        Frame->resize(240, 600);
        Frame->show();
        DM->OnAnalysing = [this](bool Running) { Frame->AnalysisRunning(Running); };
        DM->PptApp->Dovudor->OnGroupChange = [this](TWCollectionStatus Status, TShapeGroup* Group) {
            Frame->GroupChanged(Status, Group);
        };
        ppt.log().clear();
    }
    void TearDown() override {
        DM->OnAnalysing = nullptr;
        DM->PptApp->Dovudor->OnGroupChange = nullptr;
        Frame.reset();
    }

    TTPresentation* Model() { return DM->PptApp->Dovudor->Presentation; }
    void Show() { Frame->ShowPresentation(Model()); }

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
    static void DoubleClick(QTreeWidget* Tree, QTreeWidgetItem* Node) {
        Click(Tree, Node);
        QTest::mouseDClick(Tree->viewport(), Qt::LeftButton, {},
                           Tree->visualItemRect(Node).center());
    }

    fakes::FakePowerPoint ppt;
    fakes::FakePresentation& deck = ppt.addPresentation(u"Deck.pptx");
    std::unique_ptr<TframPreView> Frame;
};
