/*
 * Tests TTPresentation's flat list of all shapes across its slides, which follows each shape that
 * is added, freed or deleted. Shape changes on a slide reach the presentation's slides handler
 * with the slide's Shapes collection as sender. recordSlideChanges wraps that handler to log each
 * call and the list's state before passing it on. Other tests cover slides outside a presentation,
 * refused indexes, the owners of slides, shapes and group members, and Assign between shapes.
 */
#include "model/w_PowerPointUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

class PresentationModelTest : public ::testing::Test {
protected:
    TTSlide* addSlide(int32_t slideId) {
        TTSlide* slide = presentation->Slides->Add<TTSlide>();
        slide->SlideID = slideId;
        return slide;
    }

    TTShape* addShape(TTSlide* slide, int32_t shapeId, std::u16string name = u"") {
        TTShape* shape = slide->Shapes->Add<TTShape>();
        shape->ShapeID = shapeId;
        // SlideID is copied from the slide by hand; adding a shape to the slide's Shapes does not
        // depend on it.
        shape->SlideID = slide->SlideID;
        shape->ShapeName = std::move(name);
        return shape;
    }

    std::vector<TTShape*> shapeList() const {
        std::vector<TTShape*> list;
        for (int i = 0; i < presentation->ShapeCount(); ++i)
            list.push_back(presentation->ShapeByIndex(i));
        return list;
    }

    // Puts a recorder in front of the presentation's own handler of its slides, which keeps
    // working behind it.
    void recordSlideChanges() {
        // The inner handler is called after logging, so shapeCount is the list size before the
        // presentation updates it. Dropping the inner call would leave the shape list stale.
        const TOnChanged inner = presentation->Slides->OnChanged;
        presentation->Slides->OnChanged = [this, inner](TObject* sender, TCollectionItem* item,
                                                        TWCollectionStatus status) {
            auto* slide = dynamic_cast<TTSlide*>(item);
            log.push_back({sender, item, status, presentation->ShapeCount(),
                           slide ? slide->Shapes->Count() : -1});
            inner(sender, item, status);
        };
    }

    struct Change {
        TObject* sender;
        TCollectionItem* item;
        TWCollectionStatus status;
        int shapeCount;  // before the presentation's handler ran
        int slideShapes; // for a slide: its number of shapes
    };
    std::vector<Change> log;
    TDovudor model;
    TTPresentation* presentation = model.Presentation;
};

// The shape list follows insertion order, not slide order. shapes[5], added last on the first
// slide, is both last in the list and the first slide's fourth shape.
TEST_F(PresentationModelTest, ShapeListFollowsInsertionAcrossSlidesAndDestruction) {
    TTSlide* first = addSlide(256);
    TTSlide* second = addSlide(257);
    std::vector<TTShape*> shapes = {addShape(first, 2), addShape(first, 3), addShape(first, 4)};
    shapes.push_back(addShape(second, 2));
    shapes.push_back(addShape(second, 5));
    // Interleaving the slides still lists shapes in the order they were inserted.
    shapes.push_back(addShape(first, 6));

    EXPECT_EQ(shapeList(), shapes);
    EXPECT_EQ(first->ShapeByIndex(3), shapes[5]);

    // Freeing the second shape removes just that entry, and the first slide keeps 3 of its 4
    // shapes.
    shapes[1]->Free();
    shapes.erase(shapes.begin() + 1);
    EXPECT_EQ(shapeList(), shapes);
    EXPECT_EQ(first->Shapes->Count(), 3);
}

// Delete calls the handler twice for the same shape, as collections do, yet the list loses only
// shape a, leaving b and c.
TEST_F(PresentationModelTest, DeleteRemovesExactlyOneEntryThoughReportedTwice) {
    TTSlide* slide = addSlide(256);
    TTShape* a = addShape(slide, 2);
    TTShape* b = addShape(slide, 3);
    TTShape* c = addShape(addSlide(257), 4);
    recordSlideChanges();

    slide->Shapes->Delete(0);

    ASSERT_EQ(log.size(), 2u);
    for (const Change& change : log) {
        EXPECT_EQ(change.sender, slide->Shapes) << "forwarded with the shapes as sender";
        EXPECT_EQ(change.item, a);
        EXPECT_EQ(change.status, wDeleteing);
    }
    EXPECT_EQ(shapeList(), (std::vector<TTShape*>{b, c}));
}

// The recorder is installed before any slide exists, so it also sees the slide's own wAdded
// report.
TEST_F(PresentationModelTest, SlideIsReportedBeforeItsShapesAndLeavesAfterThem) {
    recordSlideChanges();
    TTSlide* slide = addSlide(256);
    TTShape* a = addShape(slide, 2);
    TTShape* b = addShape(slide, 3);

    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].item, slide);
    EXPECT_EQ(log[0].status, wAdded);
    EXPECT_EQ(log[0].slideShapes, 0) << "an added slide is empty but whole";
    EXPECT_EQ(log[1].item, a);
    EXPECT_EQ(log[1].sender, slide->Shapes);

    log.clear();
    // Freeing the slide removes its shapes last-first (b, then a) before reporting the slide
    // itself. By then the shape list is already empty.
    slide->Free();

    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].item, b);
    EXPECT_EQ(log[1].item, a);
    EXPECT_EQ(log[2].item, slide);
    EXPECT_EQ(log[2].sender, presentation->Slides);
    EXPECT_EQ(log[2].shapeCount, 0) << "the slide's shapes left the list before the slide went";
    EXPECT_EQ(log[2].slideShapes, 0) << "a leaving slide still has its (empty) shapes";
    EXPECT_EQ(presentation->ShapeCount(), 0);
}

// Clearing all slides empties the shape list, but the group and its copied member remain with
// their original name.
TEST_F(PresentationModelTest, ClearingSlidesEmptiesTheShapeListAndKeepsGroups) {
    TTSlide* slide = addSlide(256);
    TTShape* shape = addShape(slide, 2, u"Title 1");
    addShape(addSlide(257), 3);
    TShapeGroup* group = model.AddGroup(u"Titles");
    group->AddShape(shape);

    presentation->Slides->Clear();

    EXPECT_EQ(presentation->ShapeCount(), 0);
    EXPECT_EQ(presentation->Slides->Count(), 0);
    ASSERT_EQ(model.Groups->Count(), 1);
    ASSERT_EQ(group->ShapeCount(), 1);
    EXPECT_EQ(group->ShapeByIndex(0)->ShapeName, u"Title 1");
}

TEST_F(PresentationModelTest, SlideOutsideAPresentationKeepsItsShapesToItself) {
    // These slides have no owning presentation; their shapes are added and freed within the slide
    // only, and never reach the presentation's list.
    TWCollection looseSlides(TTSlide::StaticClass(), nullptr);
    TTSlide* slide = looseSlides.Add<TTSlide>();
    addShape(slide, 2)->Free();
    addShape(slide, 3);
    EXPECT_EQ(slide->Shapes->Count(), 1);
    EXPECT_EQ(presentation->ShapeCount(), 0);
}

// Each index is one past the end, negative, or any index into an empty group. The message carries
// that index, and nothing in the model changes.
TEST_F(PresentationModelTest, IndexesOutsideTheModelAreRefused) {
    TTSlide* slide = addSlide(256);
    addShape(slide, 2);
    TShapeGroup* group = model.AddGroup(u"g");

    const struct {
        const char* call;
        std::function<void()> run;
        int index;
    } cases[] = {
        {"SlideByIndex", [&] { presentation->SlideByIndex(1); }, 1},
        {"SlideByIndex", [&] { presentation->SlideByIndex(-1); }, -1},
        {"presentation ShapeByIndex", [&] { presentation->ShapeByIndex(1); }, 1},
        {"presentation ShapeByIndex", [&] { presentation->ShapeByIndex(-1); }, -1},
        {"slide ShapeByIndex", [&] { slide->ShapeByIndex(5); }, 5},
        {"group ShapeByIndex", [&] { group->ShapeByIndex(0); }, 0},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.call << "(" << c.index << ") did not fail";
        } catch (const EListError& e) {
            EXPECT_EQ(e.what(), "List index out of bounds (" + std::to_string(c.index) + ")")
                << c.call;
        }
    }
    EXPECT_EQ(presentation->ShapeCount(), 1);
    EXPECT_EQ(presentation->Slides->Count(), 1);
}

TEST_F(PresentationModelTest, OwnersTellSlideShapesFromGroupMembers) {
    TTShape* shape = addShape(addSlide(256), 2);
    TShapeGroup* group = model.AddGroup(u"g");
    group->AddShape(shape);
    TTShape* member = group->ShapeByIndex(0);

    // Reads the owner of the collection that holds the item.
    auto ownerOf = [](TCollectionItem* item) {
        return static_cast<TWCollection*>(item->Collection())->Owner();
    };
    // A slide shape's owner is its TTSlide, a group member's owner is its group, a slide's is the
    // presentation, and a group's is the model.
    EXPECT_NE(dynamic_cast<TTSlide*>(ownerOf(shape)), nullptr);
    EXPECT_EQ(dynamic_cast<TShapeGroup*>(ownerOf(shape)), nullptr);
    EXPECT_EQ(ownerOf(member), group);
    EXPECT_EQ(ownerOf(presentation->SlideByIndex(0)), presentation);
    EXPECT_EQ(ownerOf(group), &model);
}

// Assign copies all six shape fields while the target stays in its group's collection. The shape
// list count of 1 shows the copy was not added to it.
TEST(ShapeAssign, CopiesEveryFieldButNotThePlace) {
    TDovudor model;
    TTSlide* slide = model.Presentation->Slides->Add<TTSlide>();
    TTShape* source = slide->Shapes->Add<TTShape>();
    source->IsTitle = true;
    source->OleType = u"MSGraph.Chart.8";
    source->ShapeID = 7;
    source->ShapeName = u"Chart 7";
    source->ShapeType = 7;
    source->SlideID = 300;
    TTShape* target = model.AddGroup(u"g")->Shapes->Add<TTShape>();

    target->Assign(source);

    EXPECT_TRUE(target->IsTitle);
    EXPECT_EQ(target->OleType, u"MSGraph.Chart.8");
    EXPECT_EQ(target->ShapeID, 7);
    EXPECT_EQ(target->ShapeName, u"Chart 7");
    EXPECT_EQ(target->ShapeType, 7);
    EXPECT_EQ(target->SlideID, 300);
    EXPECT_NE(target->Collection(), source->Collection());
    EXPECT_EQ(model.Presentation->ShapeCount(), 1) << "a copy in a group is no slide shape";

    // Assign between a shape and a slide is refused in both directions, with the message naming
    // the source then the target class.
    for (auto [from, to, message] : {std::tuple<TPersistent*, TPersistent*, const char*>{
                                         source, slide, "Cannot assign a TTShape to a TTSlide"},
                                     {slide, target, "Cannot assign a TTSlide to a TTShape"}}) {
        try {
            to->Assign(from);
            ADD_FAILURE() << message;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    // The refused Assign left the target's fields as they were.
    EXPECT_EQ(target->ShapeName, u"Chart 7");
}

} // namespace
