/*
 * Tests the shape groups kept by TDovudor. Membership is decided by ShapeID; members are copies
 * that outlive the slide shapes they came from; OnGroupChange reports groups as they are added or
 * deleted; and the model destroys its groups before its presentation. The fixture builds a model
 * with slides 256 and 257, and addShape places a shape on a slide with its ids and name.
 */
#include "model/w_PowerPointUnit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GroupsTest : public ::testing::Test {
protected:
    TTShape* addShape(TTSlide* slide, int32_t shapeId, std::u16string name) {
        TTShape* shape = slide->Shapes->Add<TTShape>();
        shape->ShapeID = shapeId;
        // The shape's SlideID is set by hand from its slide. Tests read it back from group members
        // to see which original a member was copied from.
        shape->SlideID = slide->SlideID;
        shape->ShapeName = std::move(name);
        return shape;
    }

    std::vector<int32_t> memberIds(const TShapeGroup* group) const {
        std::vector<int32_t> ids;
        for (int i = 0; i < group->ShapeCount(); ++i)
            ids.push_back(group->ShapeByIndex(i)->ShapeID);
        return ids;
    }

    void SetUp() override {
        first = model.Presentation->Slides->Add<TTSlide>();
        first->SlideID = 256;
        second = model.Presentation->Slides->Add<TTSlide>();
        second->SlideID = 257;
    }

    TDovudor model;
    TTSlide* first = nullptr;
    TTSlide* second = nullptr;
};

// The second AddShape(title) and AddShape(sameIdElsewhere), both with id 2, add nothing, so the
// members are ids 2 and 3. A SlideID of 256 on the first member shows the first copy was kept.
TEST_F(GroupsTest, MembershipIsDecidedByShapeIdAlone) {
    TTShape* title = addShape(first, 2, u"Title 1");
    TTShape* body = addShape(first, 3, u"Body");
    TTShape* sameIdElsewhere = addShape(second, 2, u"Title 2");
    TShapeGroup* group = model.AddGroup(u"Titles");

    group->AddShape(title);
    group->AddShape(title);
    group->AddShape(sameIdElsewhere);
    group->AddShape(body);

    EXPECT_EQ(memberIds(group), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(group->ShapeByIndex(0)->SlideID, 256) << "the first shape with the id stays";
    EXPECT_NE(group->ShapeByIndex(0), title) << "members are copies";
    // IndexOfShape gives the member's position by id, or -1 when no member has that id.
    EXPECT_EQ(group->IndexOfShape(3), 1);
    EXPECT_EQ(group->IndexOfShape(99), -1);

    TTShape* stranger = addShape(second, 42, u"Other");
    // Id 42 matches no member, so nothing changes.
    group->RemoveShape(stranger);
    EXPECT_EQ(memberIds(group), (std::vector<int32_t>{2, 3}));

    group->RemoveShape(sameIdElsewhere); // same id as a member: that member goes
    EXPECT_EQ(memberIds(group), (std::vector<int32_t>{3}));
    // The four shapes (title, body, sameIdElsewhere, stranger) are all still on their slides;
    // removal only touches the group's copy.
    EXPECT_EQ(model.Presentation->ShapeCount(), 4) << "the slides keep their shapes";

    // The same shape may belong to several groups.
    model.AddGroup(u"Bodies")->AddShape(body);
    // Items(1) is the "Bodies" group, since "Titles" was added first.
    EXPECT_EQ(static_cast<TShapeGroup*>(model.Groups->Items(1))->ShapeCount(), 1);
    EXPECT_EQ(group->ShapeCount(), 1);

    // A null shape is refused with EInvalidPointer, both when adding and when removing.
    EXPECT_THROW(group->AddShape(nullptr), EInvalidPointer);
    EXPECT_THROW(group->RemoveShape(nullptr), EInvalidPointer);
}

// The rename after AddShape does not reach the member, and clearing the slides destroys the
// original. The member keeps the name, slide id and OleType it had when copied.
TEST_F(GroupsTest, MembersAreSnapshotsThatOutliveTheirShapes) {
    TTShape* chart = addShape(first, 4, u"Chart 4");
    chart->OleType = u"MSGraph.Chart.8";
    TShapeGroup* group = model.AddGroup(u"Charts");
    group->AddShape(chart);

    chart->ShapeName = u"Renamed";
    model.Presentation->Slides->Clear();

    ASSERT_EQ(group->ShapeCount(), 1);
    const TTShape* member = group->ShapeByIndex(0);
    EXPECT_EQ(member->ShapeName, u"Chart 4");
    EXPECT_EQ(member->SlideID, 256);
    EXPECT_EQ(member->OleType, u"MSGraph.Chart.8");

    // Freeing a member removes it from its group, just as Free removes a slide shape.
    group->ShapeByIndex(0)->Free(); // a member can also be destroyed directly
    EXPECT_EQ(group->ShapeCount(), 0);
}

TEST_F(GroupsTest, AddAndDeleteReportTheGroupWhileItCanBeRead) {
    struct Seen {
        TWCollectionStatus status;
        TShapeGroup* group;
        std::string name;
        int members;
        int groups;
    };
    std::vector<Seen> seen;
    // The handler reads the group's name, member count and the number of groups at the moment of
    // each report.
    model.OnGroupChange = [&](TWCollectionStatus status, TShapeGroup* group) {
        seen.push_back(
            {status, group, group->GroupName, group->ShapeCount(), model.Groups->Count()});
    };

    TShapeGroup* keep = model.AddGroup(u"Keep");
    TShapeGroup* group = model.AddGroup(u"Überschriften");
    group->AddShape(addShape(first, 2, u"Title 1"));
    model.DeleteGroup(group);

    // seen[0] is the wAdded for "Keep".
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].status, wAdded);
    EXPECT_EQ(seen[1].group, group);
    EXPECT_EQ(seen[1].name, "Überschriften") << "the name is set before the report";
    // The deletion is reported while the group still has its one member and is still counted among
    // 2 groups. Afterwards only "Keep" remains.
    EXPECT_EQ(seen[2].status, wDeleteing);
    EXPECT_EQ(seen[2].group, group);
    EXPECT_EQ(seen[2].name, "Überschriften");
    EXPECT_EQ(seen[2].members, 1);
    EXPECT_EQ(seen[2].groups, 2);
    EXPECT_EQ(model.Groups->Count(), 1);
    EXPECT_EQ(model.Groups->Items(0), keep);
}

// With no OnGroupChange set, adding and deleting still work, and an empty name is accepted.
TEST_F(GroupsTest, GroupsWorkWithoutAListener) {
    TShapeGroup* group = model.AddGroup(u"");
    EXPECT_EQ(group->GroupName, "");
    model.AddGroup(u"");
    model.DeleteGroup(group);
    EXPECT_EQ(model.Groups->Count(), 1);
}

TEST_F(GroupsTest, DeleteGroupRefusesAGroupThatIsNotOneOfItsOwn) {
    TDovudor other;
    TShapeGroup* foreign = other.AddGroup(u"Theirs");
    model.AddGroup(u"Ours");
    int reports = 0;
    model.OnGroupChange = [&](TWCollectionStatus, TShapeGroup*) { ++reports; };

    // A group owned by another model, and null, are both refused before any report. Neither
    // model's group count changes.
    EXPECT_THROW(model.DeleteGroup(foreign), EInvalidPointer);
    EXPECT_THROW(model.DeleteGroup(nullptr), EInvalidPointer);

    EXPECT_EQ(reports, 0);
    EXPECT_EQ(other.Groups->Count(), 1);
    EXPECT_EQ(model.Groups->Count(), 1);
}

TEST(ModelDestruction, DestroysGroupsBeforeThePresentation) {
    std::vector<std::string> order;
    {
        TDovudor model;
        TTSlide* slide = model.Presentation->Slides->Add<TTSlide>();
        TTShape* shape = slide->Shapes->Add<TTShape>();
        model.AddGroup(u"g")->AddShape(shape);

        // The presentation's own slides handler is captured and still called, so the model keeps
        // working behind the recorder.
        const TOnChanged slidesHandler = model.Presentation->Slides->OnChanged;
        model.Presentation->Slides->OnChanged = [&, slidesHandler](TObject* s, TCollectionItem* i,
                                                                   TWCollectionStatus st) {
            order.push_back(i->ClassName());
            slidesHandler(s, i, st);
        };
        model.Groups->OnChanged = [&](TObject*, TCollectionItem* i, TWCollectionStatus) {
            order.push_back(i->ClassName());
        };
    }
    // Shape removals are forwarded to the slides handler too, so one log shows the group destroyed
    // first, then the slide's shape, then the slide.
    EXPECT_EQ(order, (std::vector<std::string>{"TShapeGroup", "TTShape", "TTSlide"}));
}

} // namespace
