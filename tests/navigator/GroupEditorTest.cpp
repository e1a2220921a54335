// The group editor, opened by the navigator's "Edit Group": both trees, moving shapes in and out
// one by one and all at once, nodes of members that leave, the view type that carries over, and
// closing it.

#include "NavigatorFixture.h"

#include <QRadioButton>

namespace {

// Each test gets a fresh group "Edited", added after Show so that its node exists and is selected
// when "Edit Group" runs.
class GroupEditorTest : public NavigatorTest {
protected:
    void SetUp() override {
        NavigatorTest::SetUp();
        Show();
        Group = Link().Dovudor->AddGroup(u"Edited");
    }

    // Returns the model's own shape, not a group copy, or null when no shape has that name.
    TTShape* ModelShape(std::u16string_view Name) {
        for (int i = 0; i < Model()->ShapeCount(); ++i)
            if (Model()->ShapeByIndex(i)->ShapeName == Name)
                return Model()->ShapeByIndex(i);
        return nullptr;
    }
    // Top is the editor's single group node; Root is the presentation root of the editor's other
    // tree.
    static QTreeWidgetItem* Top(TfrmGroupEdit& Editor) { return Editor.tvwGroup->topLevelItem(0); }
    static QTreeWidgetItem* Root(TfrmGroupEdit& Editor) { return Editor.tvwPre->topLevelItem(0); }
    static QStringList Labels(const QTreeWidgetItem* Node) {
        QStringList Texts;
        for (int i = 0; i < Node->childCount(); ++i)
            Texts << Node->child(i)->text(0);
        return Texts;
    }
    // A failing ASSERT here returns only from this helper, and the calling test goes on with the
    // old selection.
    static void Select(QTreeWidget* Tree, const QString& Text) {
        QTreeWidgetItem* Node = Find(Tree, Text);
        ASSERT_NE(Node, nullptr) << Text.toStdString();
        Tree->setCurrentItem(Node);
    }
    // Names in member order, read from the group itself, not from either tree.
    std::vector<std::u16string> MemberNames() {
        std::vector<std::u16string> Names;
        for (int i = 0; i < Group->ShapeCount(); ++i)
            Names.push_back(Group->ShapeByIndex(i)->ShapeName);
        return Names;
    }

    TShapeGroup* Group = nullptr;
};

// Members are labelled without their ProgID while the presentation tree keeps it. The group node
// opens collapsed and the presentation root opens expanded.
TEST_F(GroupEditorTest, OpensWithTheMembersAndEveryShapeOfThePresentation) {
    Group->AddShape(ModelShape(u"Chart 2"));
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        EXPECT_EQ(Editor.windowTitle(), "Group Edit");
        EXPECT_TRUE(Editor.isModal());
        ASSERT_EQ(Editor.tvwGroup->topLevelItemCount(), 1);
        EXPECT_EQ(Top(Editor)->text(0), "Group");
        EXPECT_EQ(NodeImageIndex(Top(Editor)), 0);
        EXPECT_FALSE(Top(Editor)->isExpanded());
        EXPECT_EQ(Labels(Top(Editor)), QStringList({"7:Chart 2"})) << "members carry no ProgID";
        EXPECT_EQ(NodeData(Top(Editor)->child(0)), Group->ShapeByIndex(0));

        EXPECT_EQ(Root(Editor)->text(0), "Deck.pptx");
        EXPECT_TRUE(Root(Editor)->isExpanded());
        EXPECT_EQ(Labels(Root(Editor)), QStringList({"Welcome", "", ""}));
        EXPECT_EQ(Labels(Root(Editor)->child(1)),
                  QStringList({"7 MSGraph.Chart.8:Chart 2", "2:Callout 4"}));
        EXPECT_EQ(NodeImageIndex(Root(Editor)->child(1)), 1);
    });
}

// The root and a slide node add nothing. Then three routes (the button, a double-click and,
// elsewhere, the action) each make the shape a member at once and take its node out of the
// presentation tree.
TEST_F(GroupEditorTest, AddMovesAShapeNodeAcrossAndTheShapeJoins) {
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        for (QTreeWidgetItem* NoShape : {Root(Editor), Root(Editor)->child(0)}) {
            Editor.tvwPre->setCurrentItem(NoShape);
            Editor.actAdd->trigger();
        }
        EXPECT_EQ(Group->ShapeCount(), 0);

        Select(Editor.tvwPre, "13:Picture 3");
        Editor.btn->click();
        QTreeWidgetItem* Callout = Find(Editor.tvwPre, "2:Callout 4");
        DoubleClick(Editor.tvwPre, Callout);

        EXPECT_EQ(MemberNames(), (std::vector<std::u16string>{u"Picture 3", u"Callout 4"}));
        EXPECT_EQ(Labels(Top(Editor)), QStringList({"13:Picture 3", "2:Callout 4"}));
        EXPECT_TRUE(Top(Editor)->isExpanded());
        // The test seam gives a shape node the picture whose index is its type, so 13 shows the
        // member kept Picture 3's type.
        EXPECT_EQ(NodeImageIndex(Top(Editor)->child(0)), 13);
        EXPECT_EQ(Find(Editor.tvwPre, "13:Picture 3"), nullptr);
        EXPECT_EQ(Find(Editor.tvwPre, "2:Callout 4"), nullptr);
    });
    EXPECT_EQ(GroupRoot()->child(0)->text(0), "Edited(2)");
}

// Adding an existing member gives the editor a second node but no second member; after OK the
// navigator rebuilds from the group and shows one.
TEST_F(GroupEditorTest, AMemberAddedTwiceShowsTwiceInTheEditorAndOnceAfterOK) {
    Group->AddShape(ModelShape(u"Title 1"));
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        Select(Editor.tvwPre, "14:Title 1");
        Editor.actAdd->trigger();
        EXPECT_EQ(Labels(Top(Editor)), QStringList({"14:Title 1", "14:Title 1"}));
        EXPECT_EQ(Group->ShapeCount(), 1);
    });
    EXPECT_EQ(GroupRoot()->child(0)->text(0), "Edited(1)");
    EXPECT_EQ(Labels(GroupRoot()->child(0)), QStringList({"14:Title 1"}));
}

// A member listed from the group refers to the group's copy, which "<" destroys: the node that
// comes back refers to the model's shape, labelled as the presentation tree labels it.
TEST_F(GroupEditorTest, RemovedMemberComesBackAsTheModelsShape) {
    Group->AddShape(ModelShape(u"Chart 2"));
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        // The top node is not a member, so removing it must change nothing.
        Editor.tvwGroup->setCurrentItem(Top(Editor));
        Editor.actRemove->trigger();
        EXPECT_EQ(Group->ShapeCount(), 1) << "the top node is no member";

        DoubleClick(Editor.tvwGroup, Top(Editor)->child(0));
        EXPECT_EQ(Group->ShapeCount(), 0);
        EXPECT_EQ(Top(Editor)->childCount(), 0);
        // A returned shape is appended as the root's last child, not under its slide node.
        QTreeWidgetItem* Back = Root(Editor)->child(Root(Editor)->childCount() - 1);
        EXPECT_EQ(Back->text(0), "7 MSGraph.Chart.8:Chart 2");
        EXPECT_EQ(NodeData(Back), ModelShape(u"Chart 2"));
        EXPECT_TRUE(Root(Editor)->isExpanded());
    });
}

// Neither member matches a model shape by slide and ShapeID: no shape has id 9, and id 3 is on
// slide 256, not 258.
TEST_F(GroupEditorTest, RemovedMemberWithoutAModelShapeIsNotShown) {
    TTShape* Gone = Group->Shapes->Add<TTShape>();
    Gone->ShapeName = u"Deleted 9";
    Gone->ShapeID = 9;
    Gone->SlideID = 256;
    Gone->ShapeType = PowerPoint::msoAutoShape;
    // Picture 3's id on another slide is another shape.
    TTShape* Elsewhere = Group->Shapes->Add<TTShape>();
    Elsewhere->ShapeName = u"Picture 3";
    Elsewhere->ShapeID = 3;
    Elsewhere->SlideID = 258;
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        const int ShownBefore = Root(Editor)->childCount();
        // Each removal takes child 0, because the first removal moves the second member up into
        // its place.
        for (int i = 0; i < 2; ++i) {
            Editor.tvwGroup->setCurrentItem(Top(Editor)->child(0));
            Editor.actRemove->trigger();
        }
        EXPECT_EQ(Group->ShapeCount(), 0);
        EXPECT_EQ(Root(Editor)->childCount(), ShownBefore);
    });
}

// Both nodes refer to the same group copy, so removing one takes both and returns a single
// presentation node.
TEST_F(GroupEditorTest, RemovingAMemberShownTwiceTakesBothNodesAndReturnsOne) {
    Group->AddShape(ModelShape(u"Title 1"));
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        Select(Editor.tvwPre, "14:Title 1");
        Editor.actAdd->trigger();
        Editor.tvwGroup->setCurrentItem(Top(Editor)->child(1));
        Editor.actRemove->trigger();

        EXPECT_EQ(Group->ShapeCount(), 0);
        EXPECT_EQ(Top(Editor)->childCount(), 0) << "no node is left on the destroyed copy";
        ASSERT_EQ(Root(Editor)->childCount(), 4) << "three slides and the shape come back once";
        EXPECT_EQ(Root(Editor)->child(3)->text(0), "14:Title 1");
    });
}

// Button1 adds every shape and Button4 removes every member; a removed shape returns flat after
// the three slide nodes.
TEST_F(GroupEditorTest, AddAllAndRemoveAllMoveEveryShape) {
    Group->AddShape(ModelShape(u"Title 1"));
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        EXPECT_TRUE(Editor.Button1->isEnabled());
        EXPECT_TRUE(Editor.Button4->isEnabled());
        Editor.Button1->click();
        // Chart 2 shares Title 1's ShapeID on another slide: it cannot join and stays.
        EXPECT_EQ(MemberNames(),
                  (std::vector<std::u16string>{u"Title 1", u"Picture 3", u"Callout 4"}));
        EXPECT_EQ(Labels(Top(Editor)), QStringList({"14:Title 1", "13:Picture 3", "2:Callout 4"}));
        // The Intro slide node is left with no children once both of its shapes have joined.
        EXPECT_EQ(Labels(Root(Editor)->child(0)), QStringList());
        EXPECT_EQ(Labels(Root(Editor)->child(1)), QStringList({"7 MSGraph.Chart.8:Chart 2"}));

        Editor.Button4->click();
        EXPECT_EQ(Group->ShapeCount(), 0);
        EXPECT_EQ(Top(Editor)->childCount(), 0);
        EXPECT_EQ(Labels(Root(Editor)),
                  QStringList({"Welcome", "", "", "14:Title 1", "13:Picture 3", "2:Callout 4"}));
    });
    EXPECT_EQ(GroupRoot()->child(0)->text(0), "Edited(0)");
}

// The second radio button lists the shapes flat under the root. The choice is kept in the editor,
// which is made once, so the next opening builds flat straight away.
TEST_F(GroupEditorTest, TheViewTypeCarriesOverToTheNextOpening) {
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        QTest::mouseClick(Editor.grpViewType->findChildren<QRadioButton*>()[1], Qt::LeftButton);
        EXPECT_EQ(Labels(Root(Editor)), QStringList({"14:Title 1", "13:Picture 3",
                                                     "7 MSGraph.Chart.8:Chart 2", "2:Callout 4"}));
        EXPECT_EQ(Editor.LastViewType, 1);
    });
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        EXPECT_EQ(Editor.grpViewType->ItemIndex(), 1);
        EXPECT_EQ(Editor.LastViewType, 1);
        EXPECT_EQ(Root(Editor)->childCount(), 4) << "built flat at once";
    });
    EXPECT_EQ(Frame->ViewTypeIndex(), 0) << "the navigator keeps its own";
}

// Closing through close() instead of OK keeps the member: Add changes the group at once, and the
// navigator is relabelled afterwards all the same.
TEST_F(GroupEditorTest, ClosingByTheTitleBarKeepsTheChanges) {
    WhenEditorShown([&](TfrmGroupEdit& Editor) {
        Select(Editor.tvwPre, "13:Picture 3");
        Editor.actAdd->trigger();
        Editor.close();
    });
    Frame->actEditGroup->trigger();
    EXPECT_FALSE(Seam.GroupEditor().isVisible());
    EXPECT_EQ(MemberNames(), (std::vector<std::u16string>{u"Picture 3"}));
    EXPECT_EQ(GroupRoot()->child(0)->text(0), "Edited(1)");
}

} // namespace
