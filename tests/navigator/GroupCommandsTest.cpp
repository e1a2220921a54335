// The group commands of the group tree's popup menu: making a group through the input box,
// deleting one, editing one in the group editor, and painting a picked-up format onto a group's
// members.

#include "NavigatorFixture.h"

#include "platform/ScriptedDialogs.h"

#include <QMenu>
#include <gmock/gmock.h>

#include <functional>
#include <optional>

namespace {

// Fixture for the popup's group commands: the dialogs are scripted, so the input box answers from
// the test and every question asked is kept for checking.
class GroupCommandsTest : public NavigatorTest {
protected:
    // Every shape starts "plain" and only Chart 2 is "red", so any "red" found after Apply can
    // only come from Chart 2's picked-up format.
    void SetUp() override {
        NavigatorTest::SetUp();
        Show();
        for (const auto& Slide : deck.slides)
            for (const auto& Shape : Slide->shapes)
                Shape->format = u"plain";
        deck.findSlide(257)->findShape(u"Chart 2")->format = u"red";
    }

    TWCollection& Groups() { return *Link().Dovudor->Groups; }
    // The static_cast holds only while every item of the groups collection is a TShapeGroup.
    TShapeGroup* GroupAt(int Index) { return static_cast<TShapeGroup*>(Groups().Items(Index)); }
    // Group nodes sit under the group root in the order the groups were added, so index i here
    // matches GroupAt(i).
    QTreeWidgetItem* GroupNode(int Index) { return GroupRoot()->child(Index); }
    // A group of the model shapes named, in that order, selected in the group tree.
    TShapeGroup* SelectedGroupOf(std::initializer_list<std::u16string_view> Names) {
        // AddGroup also selects the new group's node, which is what lets the commands below act on
        // it without a click.
        TShapeGroup* Group = Link().Dovudor->AddGroup(u"Painted");
        // Members are added in the order of `Names`, not in model order; a name the model lacks
        // adds nothing. The Apply tests depend on this order when they check the slide lookups.
        for (std::u16string_view Name : Names)
            for (int i = 0; i < Model()->ShapeCount(); ++i)
                if (Model()->ShapeByIndex(i)->ShapeName == Name)
                    Group->AddShape(Model()->ShapeByIndex(i));
        return Group;
    }
    // Reads the fake deck rather than the model, so it sees what painting did to the presentation
    // itself.
    std::u16string FormatOf(int32_t SlideId, std::u16string_view Name) {
        return deck.findSlide(SlideId)->findShape(Name)->format;
    }

    // DialogsInstalled is built from Dialogs, so Dialogs must stay declared first: members are
    // constructed in declaration order and destroyed in reverse.
    platform::ScriptedDialogs Dialogs;
    platform::ScopedDialogs DialogsInstalled{Dialogs};
};

// The cases share one fixture and run in order, so groups build up. Cancel and "" add nothing. A
// repeated "Titles" makes a second group, and "  " is kept as typed.
TEST_F(GroupCommandsTest, NewGroupTakesTheNameAsTypedUnlessCancelledOrEmpty) {
    const struct {
        std::optional<std::string> Answer;
        QStringList GroupsAfter;
    } Cases[] = {
        {std::nullopt, {}},
        {"", {}},
        {"Titles", {"Titles"}},
        {"Titles", {"Titles", "Titles"}},
        {"  ", {"Titles", "Titles", "  "}},
    };
    for (const auto& Case : Cases) {
        // A cancelled answer has no text to show, so the trace gets a label of its own.
        SCOPED_TRACE(Case.Answer.value_or("(cancelled)"));
        Dialogs.answerInput(Case.Answer);
        Frame->actNewGroup->trigger();

        // back() is the question of this case; the checks expect the box to be asked on every
        // case, cancel included.
        const auto& Asked = Dialogs.questions().back();
        EXPECT_EQ(Asked.kind, platform::ScriptedDialogs::Kind::InputQuery);
        EXPECT_EQ(Asked.caption, "GroupName");
        EXPECT_EQ(Asked.text, "Pleaase input Group Name:");
        EXPECT_EQ(Asked.value, "");
        QStringList Names;
        for (int i = 0; i < Groups().Count(); ++i)
            Names << QString::fromStdString(GroupAt(i)->GroupName);
        EXPECT_EQ(Names, Case.GroupsAfter);
        // ASSERT, because the child lookup below would go past the end if the node count were
        // wrong.
        ASSERT_EQ(GroupRoot()->childCount(), Case.GroupsAfter.size());
        if (!Case.GroupsAfter.isEmpty()) {
            // The newest group is the last child, and its node is the one selected.
            EXPECT_EQ(SelectedNode(Frame->tvwGroup), GroupRoot()->child(Groups().Count() - 1));
        }
    }
}

TEST_F(GroupCommandsTest, DeleteGroupActsOnlyOnAGroupNodeAndAsksNothing) {
    TShapeGroup* Group = SelectedGroupOf({u"Title 1"});
    // This builds the member node under group node 0, so the loop has a member node to try as well
    // as the root.
    Frame->RefreshGroupNode(GroupNode(0), Group);
    for (QTreeWidgetItem* Other : {GroupRoot(), GroupNode(0)->child(0)}) {
        Frame->tvwGroup->setCurrentItem(Other);
        Frame->ActDelGroup->trigger();
        // ASSERT, because a wrong deletion here would leave GroupNode(0) null for the steps that
        // follow.
        ASSERT_EQ(Groups().Count(), 1);
    }

    Frame->tvwGroup->setCurrentItem(GroupNode(0));
    Frame->ActDelGroup->trigger();
    EXPECT_EQ(Groups().Count(), 0);
    EXPECT_EQ(GroupRoot()->childCount(), 0);
    // Deletion goes ahead without any confirmation question.
    EXPECT_TRUE(Dialogs.questions().empty());
    EXPECT_TRUE(Seam.Errors.empty());
}

// EditSelectedGroup ends with the editor's OK. The navigator node is then relabelled with the
// member count, and its new child points at the group's second member.
TEST_F(GroupCommandsTest, EditGroupShowsTheEditedMembersUnderTheGroupNode) {
    TShapeGroup* Group = SelectedGroupOf({u"Title 1"});
    EditSelectedGroup([&](TfrmGroupEdit& Editor) {
        EXPECT_EQ(Editor.Group, Group);
        Editor.tvwPre->setCurrentItem(
            Editor.tvwPre->findItems("2:Callout 4", Qt::MatchExactly | Qt::MatchRecursive)[0]);
        Editor.actAdd->trigger();
    });
    EXPECT_FALSE(Seam.GroupEditor().isVisible());
    EXPECT_EQ(GroupNode(0)->text(0), "Painted(2)");
    ASSERT_EQ(GroupNode(0)->childCount(), 2);
    EXPECT_EQ(GroupNode(0)->child(1)->text(0), "2:Callout 4");
    EXPECT_EQ(NodeData(GroupNode(0)->child(1)), Group->ShapeByIndex(1));
}

// Once edited, an empty group's label shows "(0)", unlike the bare name a new group's node gets.
TEST_F(GroupCommandsTest, AnEmptyGroupEditedShowsZeroMembers) {
    Link().Dovudor->AddGroup(u"Empty");
    EditSelectedGroup([](TfrmGroupEdit& Editor) {
        ASSERT_EQ(Editor.tvwGroup->topLevelItemCount(), 1);
        EXPECT_EQ(Editor.tvwGroup->topLevelItem(0)->childCount(), 0);
    });
    EXPECT_EQ(GroupNode(0)->text(0), "Empty(0)");
}

// EditSelectedGroup is not used here, because its steps would wait for an editor that never shows.
// Seam.Editor stays null because GroupEditor() only makes the editor on first use.
TEST_F(GroupCommandsTest, EditGroupOnAnythingButAGroupOpensNoEditor) {
    TShapeGroup* Group = SelectedGroupOf({u"Title 1"});
    Frame->RefreshGroupNode(GroupNode(0), Group);
    for (QTreeWidgetItem* Other : {GroupRoot(), GroupNode(0)->child(0)}) {
        Frame->tvwGroup->setCurrentItem(Other);
        Frame->actEditGroup->trigger();
    }
    EXPECT_EQ(Seam.Editor, nullptr);
}

// Two shapes are selected and only the first, Chart 2, is picked up. Callout 4 is both selected
// and a member, and it is still painted. The slide lookups run once per member in group order: 257
// for Callout 4, then 256 twice.
TEST_F(GroupCommandsTest, ApplyPaintsTheSelectedShapesFormatOntoEveryMemberInOrder) {
    SelectedGroupOf({u"Callout 4", u"Title 1", u"Picture 3"});
    deck.selectShapes(257, {u"Chart 2", u"Callout 4"});

    Frame->actApply->trigger();

    for (const auto& [Slide, Name] :
         {std::pair{256, u"Title 1"}, std::pair{256, u"Picture 3"}, std::pair{257, u"Callout 4"}})
        EXPECT_EQ(FormatOf(Slide, Name), u"red");
    EXPECT_EQ(ppt.log().count("Shape[Chart 2].PickUp"), 1);
    EXPECT_EQ(ppt.log().callsTo("Slides.FindBySlideID"),
              (std::vector<std::string>{"Slides.FindBySlideID(257)", "Slides.FindBySlideID(256)",
                                        "Slides.FindBySlideID(256)"}));
    EXPECT_EQ(Seam.Statuses, QStringList({"Painted 3 shapes"}));
    EXPECT_TRUE(Seam.Errors.empty());
}

// Renaming Picture 3 in the deck leaves the model's member name stale, so painting fails on the
// second member. Title 1 is already painted, Callout 4 is never reached, and the status counts one
// shape in the singular.
TEST_F(GroupCommandsTest, ApplyStopsAtAMemberThatIsGoneAndNamesIt) {
    SelectedGroupOf({u"Title 1", u"Picture 3", u"Callout 4"});
    deck.findSlide(256)->findShape(u"Picture 3")->name = u"Renamed";
    deck.selectShapes(257, {u"Chart 2"});

    Frame->actApply->trigger();

    EXPECT_EQ(FormatOf(256, u"Title 1"), u"red") << "painted before the failure";
    EXPECT_EQ(FormatOf(257, u"Callout 4"), u"plain") << "not reached";
    ASSERT_EQ(Seam.Errors.size(), 1u);
    EXPECT_THAT(Seam.Errors[0],
                testing::StartsWith("Cannot paint \"Picture 3\" on slide \"Intro\": "));
    EXPECT_EQ(Seam.Statuses, QStringList({"Painted 1 shape"}));
}

// The member goes straight into the collection, bypassing AddShape, so it can carry a slide id the
// model has no slide for.
TEST_F(GroupCommandsTest, ApplyNamesTheSlideByItsIdWhenTheModelLacksIt) {
    TShapeGroup* Group = SelectedGroupOf({});
    TTShape* Member = Group->Shapes->Add<TTShape>();
    Member->SlideID = 999;
    Member->ShapeName = u"Lost";
    deck.selectShapes(257, {u"Chart 2"});

    Frame->actApply->trigger();

    ASSERT_EQ(Seam.Errors.size(), 1u);
    EXPECT_THAT(Seam.Errors[0],
                testing::StartsWith("Cannot paint \"Lost\" on slide with id 999: "));
    EXPECT_EQ(Seam.Statuses, QStringList({"Painted 0 shapes"}));
}

// Setting "before" shows the pick-up still happens with no members, while no slide is looked up.
TEST_F(GroupCommandsTest, ApplyOnAnEmptyGroupPicksUpAndPaintsNothing) {
    SelectedGroupOf({});
    deck.selectShapes(257, {u"Chart 2"});
    ppt.server().pickedUpFormat = u"before";

    Frame->actApply->trigger();

    EXPECT_EQ(ppt.server().pickedUpFormat, u"red");
    EXPECT_EQ(ppt.log().count("Slides.FindBySlideID"), 0);
    EXPECT_EQ(Seam.Statuses, QStringList({"Painted 0 shapes"}));
}

TEST_F(GroupCommandsTest, ApplyOnAnythingButAGroupDoesNothing) {
    TShapeGroup* Group = SelectedGroupOf({u"Title 1"});
    Frame->RefreshGroupNode(GroupNode(0), Group);
    deck.selectShapes(257, {u"Chart 2"});
    // The log is cleared after the selection is set up, so only calls made by Apply could show.
    ppt.log().clear();
    for (QTreeWidgetItem* Other : {GroupRoot(), GroupNode(0)->child(0)}) {
        Frame->tvwGroup->setCurrentItem(Other);
        Frame->actApply->trigger();
    }
    EXPECT_TRUE(ppt.log().calls().empty());
    EXPECT_EQ(FormatOf(256, u"Title 1"), u"plain");
    EXPECT_TRUE(Seam.Statuses.isEmpty());
}

// A separator is skipped; every other action must be enabled.
TEST_F(GroupCommandsTest, TheFourCommandsAreEnabledInThePopupMenu) {
    for (QAction* Action : Frame->PopupMenu1->actions())
        EXPECT_TRUE(Action->isSeparator() || Action->isEnabled()) << Action->text().toStdString();
}

} // namespace
