// Looking things up in the server's collections: by position, by name, by id, and what a
// person reads when nothing is found.

#include "ServerTesting.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

#include <functional>
#include <optional>

using namespace PowerPoint;
using automation::OleVariant;
using automation::toAnsi;

namespace {

// poi-SampleShow.pptx: slide 256 "FirstSlide" with "The Title" and "Another Subtitle", slide
// 257 "Slide2" with "Title 1" and "Content Placeholder 2"; all four are placeholders.
class SampleShowLookup : public testing::Test {
protected:
    // The deck is emplaced into an optional so it is opened here, after REQUIRE_CORPUS, rather
    // than when the fixture is constructed.
    void SetUp() override {
        REQUIRE_CORPUS();
        opened.emplace(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
        slides = opened->presentation->Slides();
        // Item positions start at 1, so Item(2) is "Slide2" with id 257; its shapes are kept for
        // the lookups on that slide.
        secondSlideShapes = slides->Item(int32_t{2})->Shapes();
    }

    std::optional<servertest::ConnectedDeck> opened;
    SlidesRef slides;
    ShapesRef secondSlideShapes;
};

TEST_F(SampleShowLookup, FindsByPositionNameAndId) {
    // One slide is reached four ways: an integer position, a floating 2.0, its name and its id;
    // FindBySlideID(257) then reports position 2.
    EXPECT_EQ(slides->Item(int32_t{2})->SlideID(), 257);
    EXPECT_EQ(slides->Item(2.0)->SlideID(), 257);
    EXPECT_EQ(slides->Item(u"Slide2")->SlideID(), 257);
    EXPECT_EQ(slides->Item(u"FirstSlide")->SlideID(), 256);
    EXPECT_EQ(slides->FindBySlideID(257)->SlideIndex(), 2);
    // Shape ids are not positions: the second of the slide's two shapes has id 3.
    EXPECT_EQ(secondSlideShapes->Item(u"Content Placeholder 2")->Id(), 3);
    EXPECT_EQ(secondSlideShapes->Item(int32_t{1})->Name(), u"Title 1");
    // Placeholders()->Item counts placeholders only; since both shapes on this slide are
    // placeholders, position 2 names the same shape as in Shapes.
    EXPECT_EQ(secondSlideShapes->Placeholders()->Item(2)->Name(), u"Content Placeholder 2");
    // Open presentations are found by file name whatever its case, as the office suite does.
    EXPECT_EQ(opened->application->Presentations()->Item(u"POI-sampleshow.PPTX")->Name(),
              u"poi-SampleShow.pptx");
    EXPECT_EQ(opened->application->CommandBars()->Item(u"menu bar")->Visible(), true);
}

// Each lookup must throw EOleException whose text equals the expected one exactly: collection and
// member, the value asked for, then the valid range, the owner or the reason.
TEST_F(SampleShowLookup, FailedLookupsSayWhatWasLookedUpAndWhere) {
    struct Case {
        const char* what;
        // std::function lets lookups with different return types share one table; their results
        // are dropped and only the exception counts.
        std::function<void()> lookup;
        std::string message;
    };
    // A local copy so the lambdas, which capture by reference, need not reach through opened; it
    // lives until the loop ends.
    const auto application = opened->application;
    // Ranges follow the member: Item on two slides accepts 1 to 2, while Add accepts 1 to 3
    // because a new slide may go after the last. Indexes that are neither number nor string name
    // their variant type, EmptyParam showing as Error.
    const Case cases[] = {
        {"slide past the end", [&] { slides->Item(int32_t{5}); },
         "Slides.Item: index 5 is out of range (1 to 2)"},
        {"slide 0", [&] { slides->Item(int32_t{0}); },
         "Slides.Item: index 0 is out of range (1 to 2)"},
        {"slide by a name no slide has", [&] { slides->Item(u"Slide9"); },
         "Slides.Item: no slide named \"Slide9\""},
        {"slide by a Boolean", [&] { slides->Item(true); },
         "Slides.Item: the index must be a number or a name, not of type Boolean"},
        {"slide by a missing argument", [&] { slides->Item(automation::EmptyParam); },
         "Slides.Item: the index must be a number or a name, not of type Error"},
        {"slide id", [&] { slides->FindBySlideID(999); },
         "Slides.FindBySlideID: no slide with id 999"},
        {"negative slide id", [&] { slides->FindBySlideID(-1); },
         "Slides.FindBySlideID: no slide with id -1"},
        {"new slide beyond the end", [&] { slides->Add(4, ppLayoutText); },
         "Slides.Add: index 4 is out of range (1 to 3)"},
        {"shape by name", [&] { secondSlideShapes->Item(u"Title 9"); },
         "Shapes.Item: no shape named \"Title 9\" on slide \"Slide2\""},
        {"shape by position", [&] { secondSlideShapes->Item(int32_t{3}); },
         "Shapes.Item: index 3 is out of range (1 to 2)"},
        {"placeholder", [&] { secondSlideShapes->Placeholders()->Item(3); },
         "Placeholders.Item: index 3 is out of range (1 to 2)"},
        {"presentation", [&] { application->Presentations()->Item(u"Other.pptx"); },
         "Presentations.Item: no presentation named \"Other.pptx\" open"},
        {"command bar", [&] { application->CommandBars()->Item(u"Drawing"); },
         "CommandBars.Item: no command bar named \"Drawing\""},
        {"second window", [&] { opened->presentation->Windows()->Item(2); },
         "Windows.Item: index 2 is out of range (1 to 1)"},
        {"view slide", [&] { opened->presentation->Windows()->Item(1)->View()->GotoSlide(3); },
         "View.GotoSlide: index 3 is out of range (1 to 2)"},
        {"selected shapes", [&] { application->ActiveWindow()->Selection()->ShapeRange(); },
         "Selection.ShapeRange: No shapes are selected"},
        {"slide show", [&] { opened->presentation->SlideShowWindow(); },
         "Presentation.SlideShowWindow: No slide show is running"},
        {"OLE format of a placeholder", [&] { secondSlideShapes->Item(int32_t{1})->OLEFormat(); },
         "Shape.OLEFormat: This member can only be accessed for an OLE object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.lookup();
            // Reached only when the lookup returned normally; an exception of another type escapes
            // the catch and fails the test on its own.
            ADD_FAILURE() << "no error";
        } catch (const automation::EOleException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// With nothing to look up, the message replaces the range with a sentence saying the collection is
// empty: first the slides of a new presentation, then the presentations once it is closed.
TEST(EmptyCollections, SayThereIsNothingToFind) {
    const auto application = office::server::Application::create();
    const PresentationRef presentation = application->newPresentation();
    EXPECT_EQ(presentation->Name(), u"Presentation1");
    try {
        presentation->Slides()->Item(int32_t{1});
        ADD_FAILURE() << "no error";
    } catch (const automation::EOleException& error) {
        EXPECT_STREQ(error.what(), "Slides.Item: index 1 is out of range (there are no slides)");
    }
    // Closing removes the only presentation this application opened, so Presentations index 1 has
    // nothing to find.
    application->closePresentation(presentation);
    try {
        application->Presentations()->Item(int32_t{1});
        ADD_FAILURE() << "no error";
    } catch (const automation::EOleException& error) {
        EXPECT_STREQ(
            error.what(),
            "Presentations.Item: index 1 is out of range (there are no presentations open)");
    }
}

// pptxpy-shp-common-props.pptx, slide 256: a rounded rectangle, a picture, a table, a group, an
// elbow connector, a text box and a chart.
TEST(ShapeMembers, AnswerPerKindOfShape) {
    REQUIRE_CORPUS();
    servertest::ConnectedDeck deck(testsupport::corpusFile("pptx/pptxpy-shp-common-props.pptx"));
    // Each row pairs a shape name with its expected kind and text-frame answer; the name is also
    // the key for deck.shape.
    struct Case {
        const char16_t* name;
        MsoShapeType type;
        MsoTriState hasTextFrame;
    };
    // The elbow connector is an autoshape yet has no text frame, so HasTextFrame depends on the
    // shape and not only on its type.
    const Case cases[] = {
        {u"Rounded Rectangle 1", msoAutoShape, msoTrue},
        {u"Picture 2", msoPicture, msoFalse},
        {u"Table 3", msoTable, msoFalse},
        {u"Group 8", msoGroup, msoFalse},
        {u"Elbow Connector 10", msoAutoShape, msoFalse},
        {u"TextBox 9", msoTextBox, msoTrue},
        {u"Chart 11", msoChart, msoFalse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toAnsi(c.name));
        const ShapeRef shape = deck.shape(256, c.name);
        EXPECT_EQ(shape->Type(), c.type);
        EXPECT_EQ(shape->HasTextFrame(), c.hasTextFrame);
        // Shapes with a text frame skip the refusal check; the rectangle's frame is read at the
        // end.
        if (c.hasTextFrame == msoTrue)
            continue;
        try {
            shape->TextFrame();
            ADD_FAILURE() << "no error";
        } catch (const automation::EOleException& error) {
            EXPECT_STREQ(error.what(), "Shape.TextFrame: This shape does not have a text frame");
        }
    }
    // Points from the EMU of its own transform (a:off 1339552 692696, a:ext 928192 914400).
    const ShapeRef rectangle = deck.shape(256, u"Rounded Rectangle 1");
    // An EMU is 1/12700 of a point: 1339552 EMU is about 105.48 points, divided in double and
    // compared as float.
    EXPECT_FLOAT_EQ(rectangle->Left(), static_cast<float>(1339552 / 12700.0));
    EXPECT_FLOAT_EQ(rectangle->Top(), static_cast<float>(692696 / 12700.0));
    EXPECT_FLOAT_EQ(rectangle->Width(), static_cast<float>(928192 / 12700.0));
    // 914400 EMU divides evenly, 914400 / 12700 = 72 points, so a literal serves.
    EXPECT_FLOAT_EQ(rectangle->Height(), 72.0f);
    EXPECT_EQ(rectangle->TextFrame()->HasText(), msoTrue);
    EXPECT_EQ(rectangle->TextFrame()->TextRange()->Text(), u"shape");
}

// poi-PPTWithAttachments.pptm, slide 257: embedded objects of several classes.
TEST(EmbeddedObjects, ComeFromTheProviderOfTheirClass) {
    REQUIRE_CORPUS();
    servertest::ConnectedDeck deck(testsupport::corpusFile("pptx/poi-PPTWithAttachments.pptm"));
    // An empty type derived from Dispatch serves as a marker; Supports<Workbook> below tells the
    // provider's object from any other.
    struct Workbook : automation::Dispatch {};
    std::string askedFor;
    // Registered in lower case and without a version, yet it serves the shape whose ProgID is
    // "Excel.Sheet.8", so matching ignores case and the version suffix.
    deck.application->registerEmbeddedObject(
        "excel.sheet", [&](const office::server::EmbeddedObjectRequest& request) {
            // Records which shape the request came from, checked once Object() returns.
            askedFor = request.shape.name();
            return std::make_shared<Workbook>();
        });
    const int32_t slideId = 257;

    // "Excel.Sheet.8": the provider of the class without its version.
    const ShapeRef sheet = deck.shape(slideId, u"Объект 6");
    EXPECT_EQ(sheet->OLEFormat()->ProgID(), u"Excel.Sheet.8");
    const automation::DispatchRef object = sheet->OLEFormat()->Object();
    // Supports<Workbook> holds only for the object the provider returned, so it shows the
    // registration was used.
    EXPECT_TRUE(automation::Supports<Workbook>(object));
    EXPECT_EQ(askedFor, "Объект 6");
    EXPECT_EQ(sheet->OLEFormat()->Object(), object) << "one object per shape";

    // "PBrush": no provider, an object that supports nothing of its own.
    const automation::DispatchRef picture = deck.shape(slideId, u"Объект 5")->OLEFormat()->Object();
    // Without a provider Object() still returns a non-null object, though not a Workbook.
    ASSERT_TRUE(picture);
    EXPECT_FALSE(automation::Supports<Workbook>(picture));
}

} // namespace
