// The format painter: picking up the format of the selected shape and applying it to the shapes
// behind model shapes.

#include "PptAppFixture.h"

#include "automation/EOleException.h"

#include <gmock/gmock.h>

#include <functional>

using namespace PowerPoint;
using automation::EOleException;
using testing::ElementsAre;

namespace {

class PainterTest : public PptAppTest {
protected:
    // Slide 256 holds Red, Blue and a "Rect 3", and slide 300 holds another "Rect 3". The same
    // shape name on two slides lets tests check that the slide id, not only the name, picks the
    // shape.
    PainterTest() {
        fakes::FakeSlide& first = deck.addSlide(256, u"Intro");
        first.addShape({.name = u"Red", .format = u"red"});
        first.addShape({.name = u"Blue", .format = u"blue"});
        first.addShape({.name = u"Rect 3", .format = u"plain"});
        deck.addSlide(300, u"Data").addShape({.name = u"Rect 3", .format = u"plain"});
        connect();
    }

    // A group member that stands for the server's shape `name` on slide `slideId`.
    TTShape& member(int32_t slideId, std::u16string name) {
        // The SlideID and ShapeName set here are what ApplyFormat looks up: first the slide by id,
        // then the shape by name, as the call list in AppliesToTheShapeOfThatNameOnThatSlide
        // shows.
        TTShape& shape = *group->Shapes->Add<TTShape>();
        shape.SlideID = slideId;
        shape.ShapeName = std::move(name);
        return shape;
    }

    // Created as each test starts; member() adds its shapes to it.
    TShapeGroup* group = app.Dovudor->AddGroup(u"Painted");
};

TEST_F(PainterTest, PicksUpOnlyFromAShapesSelection) {
    struct Case {
        const char* what;
        std::function<void()> select;
        std::u16string picked;
    };
    // Only a shapes selection picks up a format, and it takes the first shape in selection order:
    // "Blue" is listed before "Red", so "blue" is picked. Every other selection leaves the
    // "before" sentinel in place.
    const Case cases[] = {
        {"the first of several shapes",
         [&] {
             deck.selectShapes(256, {u"Blue", u"Red"});
         },
         u"blue"},
        {"text being edited", [&] { deck.selectText(256, u"Red"); }, u"before"},
        {"slides", [&] { deck.selectionType = ppSelectionSlides; }, u"before"},
        {"nothing", [&] { deck.selectionType = ppSelectionNone; }, u"before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting the sentinel in each round keeps an earlier pickup from passing for this one.
        // The log is cleared after selecting so that only PickUpFormat's own calls are counted.
        ppt.server().pickedUpFormat = u"before";
        c.select();
        ppt.log().clear();

        app.PickUpFormat();

        EXPECT_EQ(ppt.server().pickedUpFormat, c.picked);
        // A pickup reads Selection.ShapeRange exactly once; a refused selection never reads it.
        EXPECT_EQ(count("Selection.ShapeRange"), c.picked == u"before" ? 0 : 1);
    }
}

TEST_F(PainterTest, PickingUpWithoutADocumentWindowFails) {
    deck.windowCount = 0;
    EXPECT_THROW(app.PickUpFormat(), EOleException);
}

TEST_F(PainterTest, AppliesToTheShapeOfThatNameOnThatSlide) {
    deck.selectShapes(256, {u"Red"});
    app.PickUpFormat();
    ppt.log().clear();

    app.ApplyFormat(member(300, u"Rect 3"));

    // The slide is found by id before its shapes are searched by name, and only then is Apply
    // called.
    EXPECT_THAT(calls(),
                ElementsAre("Presentation.Slides", "Slides.FindBySlideID(300)", "Slide[300].Shapes",
                            "Shapes.Item(\"Rect 3\")", "Shape[Rect 3].Apply"));
    EXPECT_EQ(deck.findSlide(300)->findShape(u"Rect 3")->format, u"red");
    // The shape of the same name on slide 256 keeps its own format.
    EXPECT_EQ(deck.findSlide(256)->findShape(u"Rect 3")->format, u"plain");
}

TEST_F(PainterTest, AMemberNoLongerThereFailsAndPaintsNothing) {
    // The first member names a shape the slide does not hold; the second names a slide id the deck
    // does not hold.
    const std::pair<int32_t, std::u16string> members[] = {{256, u"Renamed"}, {999, u"Red"}};
    deck.selectShapes(256, {u"Blue"});
    app.PickUpFormat();
    for (const auto& [slideId, name] : members)
        EXPECT_THROW(app.ApplyFormat(member(slideId, name)), EOleException);
    // Neither failed lookup reaches Apply, so the picked-up "blue" never lands on Red.
    EXPECT_EQ(count("Shape[Red].Apply"), 0);
    EXPECT_EQ(deck.findSlide(256)->findShape(u"Red")->format, u"red");
}

} // namespace
