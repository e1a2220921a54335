// The group tree: groups appearing and vanishing with the model, adding shapes by double-click,
// the member count in a group's label, clicks on groups and members, removing members.

#include "NavigatorFixture.h"

#include <QMenu>

namespace {

// Fixture for the navigator's group tree: groups are added through the model, and shapes are added
// by double-clicking their labels in the presentation tree.
class GroupTreeTest : public NavigatorTest {
protected:
    void SetUp() override {
        NavigatorTest::SetUp();
        Show();
    }

    TShapeGroup* AddGroup(const char16_t* Name) { return Link().Dovudor->AddGroup(Name); }
    QStringList Labels(QTreeWidgetItem* Node) {
        QStringList Texts;
        for (int i = 0; i < Node->childCount(); ++i)
            Texts << Node->child(i)->text(0);
        return Texts;
    }
    void AddByDoubleClick(const QString& ShapeLabel) {
        DoubleClick(Frame->tvwPre, Find(Frame->tvwPre, ShapeLabel));
    }
};

// A new group's node shows its bare name with picture 16. The newest node is selected and the root
// is expanded.
TEST_F(GroupTreeTest, NewGroupGetsASelectedNodeWithItsBareName) {
    EXPECT_EQ(GroupRoot()->text(0), "Group");
    EXPECT_EQ(NodeImageIndex(GroupRoot()), 0);
    TShapeGroup* Titles = AddGroup(u"Titles");
    AddGroup(u"Titles");
    ASSERT_EQ(GroupRoot()->childCount(), 2);
    QTreeWidgetItem* Node = GroupRoot()->child(0);
    EXPECT_EQ(Node->text(0), "Titles");
    EXPECT_EQ(NodeImageIndex(Node), 16);
    EXPECT_EQ(NodeData(Node), Titles);
    EXPECT_EQ(SelectedNode(Frame->tvwGroup), GroupRoot()->child(1)) << "the newest is selected";
    EXPECT_TRUE(GroupRoot()->isExpanded());
}

// Membership goes by ShapeID alone. Title 1 a second time, or Chart 2 with the same id 2, leaves
// one member and a label of "(1)".
TEST_F(GroupTreeTest, DoubleClickAddsTheShapeToTheSelectedGroupOnce) {
    TShapeGroup* Titles = AddGroup(u"Titles");
    QTreeWidgetItem* Node = GroupRoot()->child(0);

    AddByDoubleClick("14:Title 1");
    EXPECT_EQ(Node->text(0), "Titles(1)");
    EXPECT_EQ(Labels(Node), QStringList({"14:Title 1"}));
    EXPECT_TRUE(Node->isExpanded());
    EXPECT_NE(NodeData(Node->child(0)), Model()->ShapeByIndex(0)) << "members are copies";

    AddByDoubleClick("14:Title 1");
    // Chart 2 on slide 257 shares ShapeID 2 with Title 1: membership goes by ShapeID.
    AddByDoubleClick("7 MSGraph.Chart.8:Chart 2");
    EXPECT_EQ(Titles->ShapeCount(), 1);
    EXPECT_EQ(Node->text(0), "Titles(1)");
    EXPECT_EQ(Labels(Node), QStringList({"14:Title 1"}));
}

// With a member node selected, double-clicks go to that member's group.
TEST_F(GroupTreeTest, DoubleClickWithAMemberSelectedAddsToItsGroup) {
    TShapeGroup* Shapes = AddGroup(u"Shapes");
    AddByDoubleClick("7 MSGraph.Chart.8:Chart 2");
    Frame->tvwGroup->setCurrentItem(GroupRoot()->child(0)->child(0));
    EXPECT_EQ(Frame->GroupOfSelection(), Shapes);

    AddByDoubleClick("2:Callout 4");
    EXPECT_EQ(GroupRoot()->child(0)->text(0), "Shapes(2)");
    EXPECT_EQ(Labels(GroupRoot()->child(0)), QStringList({"7:Chart 2", "2:Callout 4"}))
        << "members are labelled without their ProgID";
}

// A slide node adds nothing; with the group root selected there is no target group, so the shape
// is not added.
TEST_F(GroupTreeTest, DoubleClickNeedsAShapeAndAGroup) {
    AddGroup(u"Titles");
    DoubleClick(Frame->tvwPre, PreRoot()->child(0));
    EXPECT_EQ(GroupRoot()->child(0)->text(0), "Titles");

    Frame->tvwGroup->setCurrentItem(GroupRoot());
    AddByDoubleClick("13:Picture 3");
    EXPECT_EQ(GroupRoot()->child(0)->childCount(), 0);
    EXPECT_EQ(Frame->GroupOfSelection(), nullptr);
}

// Deleting a group through the model also removes its member nodes from the tree.
TEST_F(GroupTreeTest, DeletedGroupTakesItsMemberNodesInOneStep) {
    TShapeGroup* First = AddGroup(u"First");
    AddByDoubleClick("13:Picture 3");
    AddGroup(u"Second");
    Link().Dovudor->DeleteGroup(First);
    EXPECT_EQ(Labels(GroupRoot()), QStringList({"Second"}));
    EXPECT_EQ(Find(Frame->tvwGroup, "13:Picture 3"), nullptr);
}

// With no groups, a click on the root keeps it selected; with groups, the click moves to the
// first. Neither case calls the server.
TEST_F(GroupTreeTest, ClickOnTheGroupNodeSelectsTheFirstGroup) {
    Frame->tvwGroup->setCurrentItem(GroupRoot());
    Click(Frame->tvwGroup, GroupRoot());
    EXPECT_EQ(SelectedNode(Frame->tvwGroup), GroupRoot()) << "no groups: nothing happens";

    AddGroup(u"First");
    AddGroup(u"Second");
    Click(Frame->tvwGroup, GroupRoot());
    EXPECT_EQ(SelectedNode(Frame->tvwGroup), GroupRoot()->child(0));
    EXPECT_TRUE(ppt.log().calls().empty());
}

// Clicking a member shows its own slide, 257 here, and selects the shape in the deck.
TEST_F(GroupTreeTest, ClickOnAMemberShowsItsSlideAndSelectsIt) {
    AddGroup(u"Callouts");
    AddByDoubleClick("2:Callout 4");
    Click(Frame->tvwPre, PreRoot()->child(0));
    ASSERT_EQ(deck.shownSlideId, 256);

    Click(Frame->tvwGroup, Find(Frame->tvwGroup, "2:Callout 4"));
    EXPECT_EQ(deck.shownSlideId, 257);
    ASSERT_EQ(deck.selectedShapes.size(), 1u);
    EXPECT_EQ(deck.selectedShapes[0]->name, u"Callout 4");
}

// The member leaves both the group and the tree, but the group's label is not recounted and still
// reads "Pair(2)".
TEST_F(GroupTreeTest, DoubleClickOnAMemberRemovesItAndKeepsTheOldCount) {
    TShapeGroup* Group = AddGroup(u"Pair");
    AddByDoubleClick("14:Title 1");
    AddByDoubleClick("13:Picture 3");
    ASSERT_EQ(GroupRoot()->child(0)->text(0), "Pair(2)");

    DoubleClick(Frame->tvwGroup, Find(Frame->tvwGroup, "14:Title 1"));
    EXPECT_EQ(Group->ShapeCount(), 1);
    EXPECT_EQ(Labels(GroupRoot()->child(0)), QStringList({"13:Picture 3"}));
    EXPECT_EQ(GroupRoot()->child(0)->text(0), "Pair(2)");

    DoubleClick(Frame->tvwGroup, GroupRoot()->child(0));
    EXPECT_EQ(Group->ShapeCount(), 1) << "a group node is not a member";
}

// After the model is read afresh and shown again, the group's member still leads to the deck's
// Title 1.
TEST_F(GroupTreeTest, GroupsAndMembersOutliveAReanalysis) {
    AddGroup(u"Titles");
    AddByDoubleClick("14:Title 1");
    Analyse();
    Show();
    EXPECT_EQ(GroupRoot()->child(0)->text(0), "Titles(1)");
    Click(Frame->tvwGroup, GroupRoot()->child(0)->child(0));
    EXPECT_EQ(deck.selectedShapes.at(0)->name, u"Title 1");
}

// The menu order is checked with "|" standing for the separator.
TEST_F(GroupTreeTest, PopupCarriesTheGroupCommands) {
    QStringList Items;
    for (QAction* Action : Frame->PopupMenu1->actions())
        Items << (Action->isSeparator() ? "|" : Action->text());
    EXPECT_EQ(Items,
              QStringList({"NewGroup", "Delete Group", "|", "Edit Group", "Super Painter Apply"}));
}

} // namespace
