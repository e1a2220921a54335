// Changing presentations through the server: the format painter, new slides, pictures and
// embedded objects, deleting, saving, and objects that outlive what they stand for.

#include "ServerTesting.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"
#include "office/opc/Package.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <algorithm>

using namespace PowerPoint;
using automation::toWide;
using servertest::ConnectedDeck;
using servertest::ScratchFolder;

namespace {

namespace fs = std::filesystem;

// Looks the shape up in the session's own document by slide ID and name, bypassing the automation
// objects. The returned office::Shape keeps reading the live XML: FormatPainter reads its element
// again after the edit and sees the new fill.
office::Shape engineShape(ConnectedDeck& deck, std::uint32_t slideId, const std::string& name) {
    const auto slide = deck.session().document().findSlideById(slideId);
    EXPECT_TRUE(slide);
    const auto shape = slide->findShape(name);
    EXPECT_TRUE(shape) << name;
    return *shape;
}

// Scans the link's flat list of model shapes for the first one with this slide ID and name. The
// model is filled only after ReadPresentation, and a miss throws logic_error.
const TTShape& modelShape(const TPptApp& link, int32_t slideId, const std::u16string& name) {
    const TTPresentation& model = *link.Dovudor->Presentation;
    for (int i = 0; i < model.ShapeCount(); ++i) {
        const TTShape& shape = *model.ShapeByIndex(i);
        if (shape.SlideID == slideId && shape.ShapeName == name)
            return shape;
    }
    throw std::logic_error("no such model shape");
}

// Runs the call and returns the EOleException message, or "no error" if the call returned
// normally. Any other exception propagates.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const automation::EOleException& error) {
        return error.what();
    }
    return "no error";
}

// poi-60810.pptx: "TextBox 6" on slide 426 is filled with the theme's accent1; "TextBox 2" on
// slide 423 has no fill of its own.
TEST(FormatPainter, GivesTheFillButKeepsTextAndPlace) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-60810.pptx"));
    // ReadPresentation fills the link's model, which modelShape needs in order to give ApplyFormat
    // its target.
    deck.link.ReadPresentation();
    const office::Shape target = engineShape(deck, 423, "TextBox 2");
    const std::string text = target.text();
    const office::PointRect bounds = target.bounds();
    // Asserting that there is no fill yet lets the later fill check prove that the painter added
    // it.
    ASSERT_FALSE(target.element().child("p:spPr").child("a:solidFill"));

    deck.link.GoToSlide(426);
    // PickUpFormat takes the format of the selected shape, so the slide change and the selection
    // come first.
    deck.link.SelectShape(u"TextBox 6", 426);
    deck.link.PickUpFormat();
    // The painter adds the accent1 fill, while the text, bounds and name captured earlier stay as
    // they were.
    deck.link.ApplyFormat(modelShape(deck.link, 423, u"TextBox 2"));

    const pugi::xml_node fill = target.element().child("p:spPr").child("a:solidFill");
    EXPECT_STREQ(fill.child("a:schemeClr").attribute("val").value(), "accent1");
    EXPECT_EQ(target.text(), text);
    EXPECT_EQ(target.bounds(), bounds);
    EXPECT_EQ(target.name(), "TextBox 2");
}

TEST(FormatPainter, CarriesTheFormatFromOnePresentationToAnother) {
    REQUIRE_CORPUS();
    ConnectedDeck source(testsupport::corpusFile("pptx/poi-60810.pptx"));
    const PresentationRef other =
        source.application->openPresentation(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    // Apply before any PickUp in this application fails with this explanatory message.
    EXPECT_EQ(
        errorOf([&] { other->Slides()->FindBySlideID(257)->Shapes()->Item(u"Title 1")->Apply(); }),
        "Shape.Apply: No format has been picked up; pick up the format of a shape first");

    // The picked-up format outlives closing the presentation it was taken from.
    source.shape(426, u"TextBox 6")->PickUp();
    source.application->closePresentation(source.presentation);
    other->Slides()->FindBySlideID(257)->Shapes()->Item(u"Title 1")->Apply();

    // sessionOf reaches the other presentation's document, where Title 1 now has a solid fill and
    // keeps its text.
    const auto slide = source.application->sessionOf(other)->document().findSlideById(257);
    const office::Shape target = *slide->findShape("Title 1");
    EXPECT_TRUE(target.element().child("p:spPr").child("a:solidFill"));
    EXPECT_EQ(target.text(), "This is the second slide");
}

TEST(AppendSlide, AddsTitleAndBodyPlaceholdersAfterTheLast) {
    REQUIRE_CORPUS();
    struct Case {
        const char* deck; // empty: a new presentation
        int32_t expectedIndex;
    };
    // An empty deck string, checked through its first character, selects newPresentation. The
    // two-slide sample puts the appended slide at index 3, and the empty new presentation puts it
    // at index 1.
    for (const Case c : {Case{"pptx/poi-SampleShow.pptx", 3}, Case{"", 1}}) {
        SCOPED_TRACE(*c.deck ? c.deck : "new presentation");
        const auto application = office::server::Application::create();
        TPptApp link;
        link.ConnectPresentation(
            *c.deck ? application->openPresentation(testsupport::corpusFile(c.deck))
                    : application->newPresentation());
        // AppendSlide with the text layout adds a slide after the last one and returns it. Its two
        // placeholders are counted through automation, then checked on the engine side as title
        // and body or obj.
        const SlideRef slide = link.AppendSlide(ppLayoutText);
        EXPECT_EQ(slide->SlideIndex(), c.expectedIndex);
        const auto placeholders = slide->Shapes()->Placeholders();
        ASSERT_EQ(placeholders->Count(), 2);
        EXPECT_EQ(placeholders->Item(1)->Type(), msoPlaceholder);
        EXPECT_EQ(link.PptPresentation->Slides()->Count(), c.expectedIndex);

        const auto session = application->sessionOf(link.PptPresentation);
        const auto shapes = session->document().findSlideById(slide->SlideID())->placeholders();
        EXPECT_EQ(shapes.at(0).placeholder()->type, "title");
        // A title-and-content layout serves for the text layout: its body is of type obj.
        EXPECT_THAT(shapes.at(1).placeholder()->type, testing::AnyOf("body", "obj"));
        EXPECT_GT(placeholders->Item(2)->Width(), 0) << "the body has its layout's place";
    }
}

// The first picture of a corpus deck, written to `folder`.
fs::path corpusPicture(const ScratchFolder& folder) {
    // Takes the first part, in the package's part order, that lies under ppt/media/ and ends in
    // .jpeg, and writes its bytes to picture.jpeg. A deck without one throws.
    const auto package =
        office::Package::open(testsupport::corpusFile("pptx/pptxpy-shp-common-props.pptx"));
    for (const office::Part* part : package->parts()) {
        if (part->name().starts_with("ppt/media/") && part->name().ends_with(".jpeg")) {
            const fs::path file = folder / "picture.jpeg";
            servertest::writeBytes(file, part->bytes());
            return file;
        }
    }
    throw std::logic_error("the deck has no JPEG picture");
}

TEST(AddPicture, EmbedsThePictureWhichASaveKeeps) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    const fs::path picture = corpusPicture(folder);
    const fs::path saved = folder / "with picture.pptx";
    std::u16string name;
    {
        ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
        const ShapesRef shapes = deck.presentation->Slides()->FindBySlideID(257)->Shapes();
        // LinkToFile true with SaveWithDocument false is refused, and so is a file that does not
        // exist. Neither leaves a shape behind, so the slide keeps its 2.
        EXPECT_THROW(
            shapes->AddPicture(toWide(picture.string()), msoTrue, msoFalse, 10, 20, 300, 200),
            automation::EOleException);
        EXPECT_THROW(
            shapes->AddPicture(u"/no/such/picture.png", msoFalse, msoTrue, 10, 20, 300, 200),
            automation::EOleException);
        ASSERT_EQ(shapes->Count(), 2) << "refused pictures leave nothing behind";

        // Embedding the picture adds it as the third shape. SaveAs then renames the presentation
        // and moves FullName and Path to the new file.
        const ShapeRef added =
            shapes->AddPicture(toWide(picture.string()), msoFalse, msoTrue, 10, 20, 300, 200);
        name = added->Name();
        EXPECT_EQ(added->Type(), msoPicture);
        EXPECT_EQ(shapes->Count(), 3);
        deck.presentation->SaveAs(toWide(saved.string()));
        EXPECT_EQ(deck.presentation->Name(), u"with picture.pptx");
        EXPECT_EQ(deck.presentation->FullName(), toWide(saved.string()));
        EXPECT_EQ(deck.presentation->Path(), toWide(folder.path().string()));
    }
    // After reopening, position and size are kept, and the image part's bytes equal the source
    // file's exactly.
    ConnectedDeck reopened(saved);
    const ShapeRef shape = reopened.shape(257, name);
    EXPECT_EQ(shape->Type(), msoPicture);
    EXPECT_FLOAT_EQ(shape->Left(), 10);
    EXPECT_FLOAT_EQ(shape->Top(), 20);
    EXPECT_FLOAT_EQ(shape->Width(), 300);
    EXPECT_FLOAT_EQ(shape->Height(), 200);
    const office::Part* image = engineShape(reopened, 257, automation::toAnsi(name)).imagePart();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes(), servertest::readBytes(picture));
}

TEST(AddOLEObject, NeedsAProviderForItsClass) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    const ShapesRef shapes = deck.presentation->Slides()->FindBySlideID(257)->Shapes();
    const auto add = [&] {
        return shapes->AddOLEObject(50, 60, 400, 300, u"Test.Object", u"", msoFalse, u"", 0, u"",
                                    msoFalse);
    };
    // Without a provider for the class, the call fails with a message prefixed by the method that
    // names the class, and no shape is added.
    const std::string refused = errorOf([&] { add(); });
    EXPECT_TRUE(refused.starts_with("Shapes.AddOLEObject: ")) << refused;
    EXPECT_NE(refused.find("Test.Object"), std::string::npos) << refused;
    EXPECT_EQ(shapes->Count(), 2);

    // The provider is registered under a lowercase name yet serves "Test.Object", so the class
    // lookup ignores case. It writes the OLE graphicData uri and a p:oleObj carrying the requested
    // progId into the frame, and from that the shape reports its type and ProgID.
    deck.application->oleObjects().add("test.object", [](const office::OleObjectRequest& request) {
        pugi::xml_node data = request.frame.child("a:graphic").child("a:graphicData");
        data.append_attribute("uri") = "http://schemas.openxmlformats.org/presentationml/2006/ole";
        pugi::xml_node object = data.append_child("p:oleObj");
        object.append_attribute("progId") = std::string(request.className).c_str();
        object.append_child("p:embed");
    });
    const ShapeRef added = add();
    EXPECT_EQ(added->Type(), msoEmbeddedOLEObject);
    EXPECT_EQ(added->OLEFormat()->ProgID(), u"Test.Object");
    // The frame takes the position and size passed to AddOLEObject.
    EXPECT_FLOAT_EQ(added->Left(), 50);
    EXPECT_FLOAT_EQ(added->Height(), 300);
}

// Presentation.Saved: true after opening and after saving, false after any change of slides or
// shapes, whichever call made it.
TEST(Saved, TurnsFalseAtEveryKindOfChangeAndTrueAtTheSave) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    const fs::path picture = corpusPicture(folder);
    struct Edit {
        const char* name;
        std::function<void(ConnectedDeck&)> change;
    };
    const Edit edits[] = {
        {"Shape.Delete", [](ConnectedDeck& deck) { deck.shape(256, u"The Title")->Delete(); }},
        {"Slide.Delete",
         [](ConnectedDeck& deck) { deck.presentation->Slides()->FindBySlideID(257)->Delete(); }},
        {"Slides.Add", [](ConnectedDeck& deck) { deck.link.AppendSlide(ppLayoutText); }},
        {"Shape.Apply",
         [](ConnectedDeck& deck) {
             // Painting one shape's format onto another counts as a change, just as deleting or
             // adding does.
             deck.shape(256, u"The Title")->PickUp();
             deck.shape(257, u"Title 1")->Apply();
         }},
        {"Shapes.AddPicture",
         [&picture](ConnectedDeck& deck) {
             deck.presentation->Slides()->FindBySlideID(256)->Shapes()->AddPicture(
                 toWide(picture.string()), msoFalse, msoTrue, 10, 20, 300, 200);
         }},
        {"Shapes.AddOLEObject",
         [](ConnectedDeck& deck) {
             // A provider that writes nothing still makes the addition a change.
             deck.application->oleObjects().add("test.object", [](const auto&) {});
             deck.presentation->Slides()->FindBySlideID(256)->Shapes()->AddOLEObject(
                 50, 60, 400, 300, u"Test.Object", u"", msoFalse, u"", 0, u"", msoFalse);
         }},
    };
    // Each edit works on its own copy named after the edit, because Save writes back to the opened
    // file. copy_file would fail on an existing name, which the distinct edit names avoid.
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const fs::path file = folder / (std::string(edit.name) + ".pptx");
        fs::copy_file(testsupport::corpusFile("pptx/poi-SampleShow.pptx"), file);
        ConnectedDeck deck(file);
        EXPECT_EQ(deck.presentation->Saved(), msoTrue) << "just opened";
        edit.change(deck);
        EXPECT_EQ(deck.presentation->Saved(), msoFalse);
        deck.presentation->Save();
        EXPECT_EQ(deck.presentation->Saved(), msoTrue);
    }
}

// Reading, selecting, moving the view and the slide show change nothing a save would write; nor
// does an edit the server refuses.
TEST(Saved, StaysTrueForWhatChangesNoContent) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"),
                       office::server::OpenMode::SlideShow);
    // In slide-show mode, the show is moved and ended, then the model is read, a shape is
    // selected, the window's view is moved and a format is picked up. None of these touch content.
    deck.presentation->SlideShowWindow()->View()->GotoSlide(2, msoFalse);
    deck.presentation->SlideShowWindow()->View()->Exit();
    deck.link.ReadPresentation();
    deck.shape(257, u"Title 1")->Select(msoTrue);
    deck.presentation->Windows()->Item(1)->View()->GotoSlide(1);
    deck.shape(257, u"Title 1")->PickUp();
    const auto shapes = deck.presentation->Slides()->FindBySlideID(257)->Shapes();
    // A refused AddPicture must also leave the presentation marked saved.
    EXPECT_NE(errorOf([&] {
                  shapes->AddPicture(u"/no/such/picture.png", msoFalse, msoTrue, 1, 2, 3, 4);
              }),
              "no error");
    EXPECT_EQ(deck.presentation->Saved(), msoTrue);
}

// Whoever follows the session hears of the saved state once when it turns, not at every change,
// and at every save, which may also have renamed the presentation.
TEST(Saved, IsAnnouncedAtTheFirstChangeAndAtEachSave) {
    REQUIRE_CORPUS();
    using office::server::Change;
    ScratchFolder folder;
    ConnectedDeck deck(servertest::copyOfDeck(folder, "poi-SampleShow.pptx"));
    std::vector<Change> heard;
    // The observer receives the kind of change and a number that is not used here, and each call
    // is recorded in order.
    deck.session().setObserver([&heard](Change what, std::uint32_t) { heard.push_back(what); });
    // Traced: the first deletion gives Shapes, then Saved as the state turns unsaved. The second
    // gives only Shapes, SaveAs gives one Saved and Save another, five in all.
    deck.shape(256, u"The Title")->Delete();
    deck.shape(256, u"Another Subtitle")->Delete();
    deck.presentation->SaveAs(toWide((folder / "renamed.pptx").string()));
    deck.presentation->Save();
    EXPECT_THAT(heard, testing::ElementsAre(Change::Shapes, Change::Saved, Change::Shapes,
                                            Change::Saved, Change::Saved));
    // SaveAs renamed the presentation, and the Save that followed kept that name.
    EXPECT_EQ(deck.presentation->Name(), u"renamed.pptx");
}

TEST(DeleteShape, IsGoneAfterSavingAndReopening) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    const fs::path file = servertest::copyOfDeck(folder, "poi-SampleShow.pptx");
    {
        ConnectedDeck deck(file);
        // DeleteShapeByName takes the presentation name, the slide name and the shape name.
        // FirstSlide is the name of this deck's first slide.
        deck.link.DeleteShapeByName(u"poi-SampleShow.pptx", u"FirstSlide", u"Another Subtitle");
        deck.presentation->Save();
    }
    // Reopened, the first slide has only The Title left, and the second slide keeps both of its
    // shapes.
    ConnectedDeck reopened(file);
    reopened.link.ReadPresentation();
    const TTSlide& slide = *reopened.link.Dovudor->Presentation->SlideByIndex(0);
    ASSERT_EQ(slide.Shapes->Count(), 1);
    EXPECT_EQ(slide.ShapeByIndex(0)->ShapeName, u"The Title");
    EXPECT_EQ(reopened.link.Dovudor->Presentation->SlideByIndex(1)->Shapes->Count(), 2);
}

// A Shapes collection held across edits made through other objects answers for the slide as it
// now is: its count and positions follow a deletion and an addition.
TEST(DeleteShape, AHeldShapesCollectionSeesTheChange) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    const fs::path picture = corpusPicture(folder);
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    // Obtained before any edit and never fetched again.
    const ShapesRef held = deck.presentation->Slides()->FindBySlideID(256)->Shapes();
    ASSERT_EQ(held->Count(), 2);
    ASSERT_EQ(held->Item(automation::OleVariant(int32_t{1}))->Name(), u"The Title");

    // Deleting through a separate Shape object moves Another Subtitle to position 1 in the held
    // collection.
    deck.shape(256, u"The Title")->Delete();
    EXPECT_EQ(held->Count(), 1);
    EXPECT_EQ(held->Item(automation::OleVariant(int32_t{1}))->Name(), u"Another Subtitle");

    // Adding through a fresh Shapes object appends at position 2, which the held collection also
    // reports.
    deck.presentation->Slides()->FindBySlideID(256)->Shapes()->AddPicture(
        toWide(picture.string()), msoFalse, msoTrue, 1, 2, 3, 4);
    EXPECT_EQ(held->Count(), 2);
    EXPECT_EQ(held->Item(automation::OleVariant(int32_t{2}))->Type(), msoPicture);
}

TEST(StaleObjects, FailClearlyOnceTheirThingIsGone) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    // The text frame and range are taken before the deletion, so they become stale together with
    // the shape.
    const ShapeRef shape = deck.shape(256, u"The Title");
    const auto frame = shape->TextFrame();
    const auto range = frame->TextRange();
    shape->Delete();
    // Each stale call fails with the class and member it was made on, followed by the reason. The
    // sibling shape keeps working.
    EXPECT_EQ(errorOf([&] { shape->Name(); }), "Shape.Name: The shape no longer exists");
    EXPECT_EQ(errorOf([&] { shape->Delete(); }), "Shape.Delete: The shape no longer exists");
    EXPECT_EQ(errorOf([&] { frame->HasText(); }), "TextFrame.HasText: The shape no longer exists");
    EXPECT_EQ(errorOf([&] { range->Text(); }), "TextRange.Text: The shape no longer exists");
    EXPECT_EQ(deck.shape(256, u"Another Subtitle")->Name(), u"Another Subtitle");

    const SlideRef slide = deck.presentation->Slides()->Item(int32_t{2});
    const ShapeRef other = deck.shape(257, u"Title 1");
    const auto window = deck.application->ActiveWindow();
    // After the close, the presentation, the slide and the window report that it was closed, while
    // the shape reports that it no longer exists.
    deck.application->closePresentation(deck.presentation);
    EXPECT_EQ(errorOf([&] { deck.presentation->Name(); }),
              "Presentation.Name: The presentation has been closed");
    EXPECT_EQ(errorOf([&] { deck.presentation->Saved(); }),
              "Presentation.Saved: The presentation has been closed");
    EXPECT_EQ(errorOf([&] { slide->Name(); }), "Slide.Name: The presentation has been closed");
    EXPECT_EQ(errorOf([&] { other->Top(); }), "Shape.Top: The shape no longer exists");
    EXPECT_EQ(errorOf([&] { window->ViewType(); }),
              "DocumentWindow.ViewType: The presentation has been closed");
    EXPECT_EQ(deck.application->Presentations()->Count(), 0);
}

TEST(Save, FailingLeavesTheOldFileAndLosesNothing) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    // The name leaves no room for the temporary file beside it, so writing fails.
    const fs::path file = servertest::copyOfDeck(folder, "poi-SampleShow.pptx");
    // The new name is 245 'd' characters plus ".pptx", 250 characters in all.
    const fs::path longName = folder / (std::string(245, 'd') + ".pptx");
    fs::rename(file, longName);
    const std::string before = servertest::readBytes(longName);

    ConnectedDeck deck(longName);
    deck.shape(256, u"The Title")->Delete();
    // The failed Save reports under Presentation.Save. It leaves the old bytes, a single entry in
    // the folder, the same FullName and the change still pending.
    const std::string error = errorOf([&] { deck.presentation->Save(); });
    EXPECT_TRUE(error.starts_with("Presentation.Save: ")) << error;
    EXPECT_EQ(servertest::readBytes(longName), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    EXPECT_EQ(deck.presentation->FullName(), toWide(longName.string()));
    EXPECT_EQ(deck.presentation->Saved(), msoFalse) << "the change is still unsaved";

    const fs::path elsewhere = folder / "elsewhere.pptx";
    // The unsaved deletion is not lost: SaveAs to a short name succeeds, and the reopened copy has
    // one shape on slide 256.
    deck.presentation->SaveAs(toWide(elsewhere.string()));
    EXPECT_EQ(deck.presentation->Saved(), msoTrue);
    ConnectedDeck reopened(elsewhere);
    EXPECT_EQ(reopened.presentation->Slides()->FindBySlideID(256)->Shapes()->Count(), 1);
}

TEST(Save, ANewPresentationNeedsAFileName) {
    // A new presentation is named Presentation1 with an empty Path, and Save is refused until
    // SaveAs gives it a file. The next new presentation of the same application is numbered 2.
    const auto application = office::server::Application::create();
    const PresentationRef presentation = application->newPresentation();
    EXPECT_EQ(presentation->FullName(), u"Presentation1");
    EXPECT_EQ(presentation->Path(), u"");
    EXPECT_EQ(errorOf([&] { presentation->Save(); }),
              "Presentation.Save: The presentation \"Presentation1\" has never been saved; save it "
              "under a file name first");
    EXPECT_EQ(application->newPresentation()->Name(), u"Presentation2");
}

} // namespace
