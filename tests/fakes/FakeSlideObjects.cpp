// The slides and shapes of the fake server: Slides, Slide, Shapes, Placeholders, Shape and the
// shape's text frame and OLE format.

#include "FakeObjects.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

#include <algorithm>

namespace fakes::detail {

using namespace PowerPoint;
using automation::EOleException;

namespace {

// Slides are labelled by id in every recorded call name. Example: the slide with id 256 records as
// Slide[256].
std::string slideLabel(const FakeSlide& slide) {
    return "Slide[" + std::to_string(slide.id) + "]";
}

// Shape labels use the shape's name, which gives recorded names such as Shape[Title 1].Top, the
// form failOn matches.
std::string shapeLabel(const FakeShape& shape) {
    return "Shape[" + automation::toAnsi(shape.name) + "]";
}

// Returns one more than the highest shape id on the slide, counting from at least 1. An empty
// slide gives 2, and shapes with ids 2 and 5 give 6. When the shape with the highest id is
// deleted, its id can be handed out again.
int32_t nextShapeId(const FakeSlide& slide) {
    int32_t id = 1;
    for (const auto& shape : slide.shapes)
        id = std::max(id, shape->id);
    return id + 1;
}

// Slide ids work the same way with a floor of 255. An empty presentation's first new slide gets
// 256, and slides 256 and 300 give 301.
int32_t nextSlideId(const FakePresentation& presentation) {
    int32_t id = 255;
    for (const auto& slide : presentation.slides)
        id = std::max(id, slide->id);
    return id + 1;
}

// A new slide of the text layout carries a title and a body placeholder, where a 720 by 540
// point slide has them.
void addLayoutPlaceholders(FakeSlide& slide, PpSlideLayout layout) {
    // Every layout other than ppLayoutText adds no shapes.
    if (layout != ppLayoutText)
        return;
    // The ids 2 and 3 are fixed rather than taken from nextShapeId. Slides.Add calls this on a
    // slide that insertSlide has just created empty, so they cannot clash there.
    slide.addShape({.name = u"Title 1",
                    .type = msoPlaceholder,
                    .id = 2,
                    .left = 36,
                    .top = 21,
                    .width = 648,
                    .height = 90});
    slide.addShape({.name = u"Text Placeholder 2",
                    .type = msoPlaceholder,
                    .id = 3,
                    .left = 36,
                    .top = 126,
                    .width = 648,
                    .height = 356});
}

// The presentation and slide that hold `shape`, when it still lies on a slide.
struct ShapePlace {
    FakePresentation* presentation = nullptr;
    FakeSlide* slide = nullptr;
};

// Walks every shape of every slide of every presentation on the server and compares addresses. A
// default result with null pointers means the shape was deleted or its slide was removed.
ShapePlace placeOf(const FakeServer& server, const FakeShape& shape) {
    for (const auto& presentation : server.presentations)
        for (const auto& slide : presentation->slides)
            for (const auto& item : slide->shapes)
                if (item.get() == &shape)
                    return {presentation.get(), slide.get()};
    return {};
}

// The slide a view moves to when the slide at `position` goes: the next one, the previous one
// when it was the last, none (0) when it was the only one.
int32_t successorId(const FakePresentation& presentation, std::size_t position) {
    // Example with three slides: removing position 0 picks slides[1], removing position 2 falls
    // back to slides[1] as the previous slide, and removing the only slide gives 0.
    if (position + 1 < presentation.slides.size())
        return presentation.slides[position + 1]->id;
    return position > 0 ? presentation.slides[position - 1]->id : 0;
}

// Takes the slide at `position` out of the presentation, moves the views that showed it on and
// drops its shapes from the selection.
void removeSlide(FakePresentation& presentation, std::size_t position) {
    // Copies the owning pointer, so the slide and its shapes stay alive while the selection is
    // filtered and the vector entry is erased below.
    const SlideData slide = presentation.slides[position];
    // Computed before the erase, while position still indexes the slide being removed.
    const int32_t successor = successorId(presentation, position);
    // The document windows' slide and the slide show's slide each move on only if they showed this
    // slide.
    for (int32_t* shown : {&presentation.shownSlideId, &presentation.slideShowSlideId})
        if (*shown == slide->id)
            *shown = successor;
    // Selected shapes that lie on other slides stay selected.
    const auto dropped =
        std::erase_if(presentation.selectedShapes, [&slide](const ShapeData& shape) {
            return std::find(slide->shapes.begin(), slide->shapes.end(), shape) !=
                   slide->shapes.end();
        });
    // The type is reset only when this removal emptied the selection; a selection that was already
    // empty keeps whatever type it had.
    if (dropped > 0 && presentation.selectedShapes.empty())
        presentation.selectionType = ppSelectionNone;
    presentation.slides.erase(presentation.slides.begin() + static_cast<std::ptrdiff_t>(position));
}

// Reads the text live from the shared FakeShape on every call, so edits a test makes after handing
// out the range still show through. A shape without a text value reads as empty.
class TextRangeObject final : public TextRange, FakeObject {
public:
    TextRangeObject(ServerRef server, ShapeData shape)
        : FakeObject(std::move(server)), shape_(std::move(shape)) {}

    std::u16string Text() override {
        record(shapeLabel(*shape_) + ".TextFrame.TextRange.Text");
        return shape_->text.value_or(u"");
    }

private:
    ShapeData shape_;
};

class TextFrameObject final : public TextFrame, FakeObject {
public:
    TextFrameObject(ServerRef server, ShapeData shape)
        : FakeObject(std::move(server)), shape_(std::move(shape)) {}

    // No text value and an empty string both report msoFalse.
    MsoTriState HasText() override {
        record(shapeLabel(*shape_) + ".TextFrame.HasText");
        return shape_->text.value_or(u"").empty() ? msoFalse : msoTrue;
    }
    std::shared_ptr<PowerPoint::TextRange> TextRange() override {
        record(shapeLabel(*shape_) + ".TextFrame.TextRange");
        return std::make_shared<TextRangeObject>(server_, shape_);
    }

private:
    ShapeData shape_;
};

// Unlike ShapeObject, its calls are recorded without checking that the shape still lies on a
// slide, so they keep answering after the shape is deleted.
class OLEFormatObject final : public OLEFormat, FakeObject {
public:
    OLEFormatObject(ServerRef server, ShapeData shape)
        : FakeObject(std::move(server)), shape_(std::move(shape)) {}

    std::u16string ProgID() override {
        record(shapeLabel(*shape_) + ".OLEFormat.ProgID");
        return shape_->progId;
    }
    automation::DispatchRef Object() override {
        record(shapeLabel(*shape_) + ".OLEFormat.Object");
        return shape_->oleObject;
    }

private:
    ShapeData shape_;
};

// Every member goes through call, which records first and then throws once the shape lies on no
// slide. A refused call therefore still appears in the log.
class ShapeObject final : public Shape, FakeObject {
public:
    ShapeObject(ServerRef server, ShapeData shape)
        : FakeObject(std::move(server)), shape_(std::move(shape)) {}

    std::u16string Name() override { return call(".Name").name; }
    MsoShapeType Type() override { return call(".Type").type; }
    int32_t Id() override { return call(".Id").id; }
    float Left() override { return call(".Left").left; }
    float Top() override { return call(".Top").top; }
    float Width() override { return call(".Width").width; }
    float Height() override { return call(".Height").height; }
    MsoTriState HasTextFrame() override {
        return call(".HasTextFrame").hasTextFrame() ? msoTrue : msoFalse;
    }

    // call runs before the text-frame test, so asking a shape that has no frame is recorded and
    // then throws EOleException.
    std::shared_ptr<PowerPoint::TextFrame> TextFrame() override {
        if (!call(".TextFrame").hasTextFrame())
            throw EOleException(shapeLabel(*shape_) + ".TextFrame: the shape has no text frame");
        return std::make_shared<TextFrameObject>(server_, shape_);
    }
    std::shared_ptr<PowerPoint::OLEFormat> OLEFormat() override {
        if (!call(".OLEFormat").hasOleFormat())
            throw EOleException(shapeLabel(*shape_) + ".OLEFormat: the shape is not an OLE object");
        return std::make_shared<OLEFormatObject>(server_, shape_);
    }

    // Works only when the presentation has a window and that window shows the shape's slide. Any
    // replace value other than msoFalse, or a current selection of another type such as text,
    // starts a new selection. msoFalse adds to an existing shape selection. Example: with {A}
    // selected as shapes, B.Select(msoFalse) gives {A, B}.
    void Select(MsoTriState replace) override {
        call(".Select(" + std::to_string(replace) + ")");
        // call has already thrown if the shape lies on no slide, so both pointers in place are set
        // here.
        const ShapePlace place = placeOf(*server_, *shape_);
        FakePresentation& presentation = *place.presentation;
        if (presentation.windowCount == 0 || place.slide->id != presentation.shownSlideId)
            throw EOleException(shapeLabel(*shape_) +
                                ".Select: the shape is not on the slide the window shows");
        if (replace != msoFalse || presentation.selectionType != ppSelectionShapes)
            presentation.selectedShapes.clear();
        presentation.selectedShapes.push_back(shape_);
        presentation.selectionType = ppSelectionShapes;
    }

    // Removes the shape from its slide and from the selection. This object keeps its own
    // shared_ptr, so later calls on it reach call and throw as deleted. Unlike removeSlide, the
    // type resets whenever the selection ends empty, even if it was empty before.
    void Delete() override {
        call(".Delete");
        const ShapePlace place = placeOf(*server_, *shape_);
        std::erase(place.slide->shapes, shape_);
        std::erase(place.presentation->selectedShapes, shape_);
        if (place.presentation->selectedShapes.empty())
            place.presentation->selectionType = ppSelectionNone;
    }

    // The server holds one picked-up format for all of its presentations, and each PickUp
    // overwrites it.
    void PickUp() override { server_->pickedUpFormat = call(".PickUp").format; }

    // Apply copies the format, so a later PickUp leaves shapes that were already formatted alone.
    // It fails only until some PickUp has run, even one that picked up an empty format.
    void Apply() override {
        FakeShape& shape = call(".Apply");
        if (!server_->pickedUpFormat)
            throw EOleException(shapeLabel(shape) + ".Apply: no formatting has been picked up");
        shape.format = *server_->pickedUpFormat;
    }

private:
    // Records the call, then refuses it as a server does when the shape is no longer there.
    FakeShape& call(const std::string& member) {
        record(shapeLabel(*shape_) + member);
        if (!placeOf(*server_, *shape_).slide)
            throw EOleException(shapeLabel(*shape_) + member + ": the shape has been deleted");
        return *shape_;
    }

    ShapeData shape_;
};

// Counts and indexes only the shapes of type msoPlaceholder, in slide order. The list is rebuilt
// from the slide on every call, so it follows added and deleted shapes.
class PlaceholdersObject final : public Placeholders, FakeObject {
public:
    PlaceholdersObject(ServerRef server, SlideData slide)
        : FakeObject(std::move(server)), slide_(std::move(slide)) {}

    int32_t Count() override {
        record("Placeholders.Count");
        return static_cast<int32_t>(placeholders().size());
    }
    ShapeRef Item(int32_t index) override {
        record("Placeholders.Item(" + std::to_string(index) + ")");
        return makeShape(server_, pick(placeholders(), index, "Placeholders.Item"));
    }

private:
    std::vector<ShapeData> placeholders() const {
        std::vector<ShapeData> result;
        std::copy_if(slide_->shapes.begin(), slide_->shapes.end(), std::back_inserter(result),
                     [](const ShapeData& shape) { return shape->type == msoPlaceholder; });
        return result;
    }

    SlideData slide_;
};

class ShapesObject final : public Shapes, FakeObject {
public:
    ShapesObject(ServerRef server, SlideData slide)
        : FakeObject(std::move(server)), slide_(std::move(slide)) {}

    int32_t Count() override {
        record("Shapes.Count");
        return static_cast<int32_t>(slide_->shapes.size());
    }
    // How the index is read, and the error for a bad index, are left to pick, which Slides.Item
    // uses too.
    ShapeRef Item(const OleVariant& index) override {
        record("Shapes.Item(" + describe(index) + ")");
        return makeShape(server_, pick(slide_->shapes, index, "Shapes.Item"));
    }
    std::shared_ptr<PowerPoint::Placeholders> Placeholders() override {
        record("Shapes.Placeholders");
        return std::make_shared<PlaceholdersObject>(server_, slide_);
    }

    // linkToFile and saveWithDocument are only logged. The new msoPicture shape has no text frame,
    // because that type is not among the kinds that get one.
    ShapeRef AddPicture(const std::u16string& fileName, MsoTriState linkToFile,
                        MsoTriState saveWithDocument, float left, float top, float width,
                        float height) override {
        record("Shapes.AddPicture(" + quoted(fileName) + ", " + std::to_string(linkToFile) + ", " +
               std::to_string(saveWithDocument) + ", " + box(left, top, width, height) + ")");
        return add({.name = u"Picture", .type = msoPicture}, left, top, width, height);
    }

    ShapeRef AddOLEObject(float left, float top, float width, float height,
                          const std::u16string& className, const std::u16string& fileName,
                          MsoTriState displayAsIcon, const std::u16string& iconFileName,
                          int32_t iconIndex, const std::u16string& iconLabel,
                          MsoTriState link) override {
        record("Shapes.AddOLEObject(" + box(left, top, width, height) + ", " + quoted(className) +
               ", " + quoted(fileName) + ", " + std::to_string(displayAsIcon) + ", " +
               quoted(iconFileName) + ", " + std::to_string(iconIndex) + ", " + quoted(iconLabel) +
               ", " + std::to_string(link) + ")");
        // Without a makeOleObject hook the object is a bare automation::Dispatch. The class name
        // becomes progId either way, so the new shape has an OLE format.
        auto object = server_->makeOleObject ? server_->makeOleObject(className)
                                             : std::make_shared<automation::Dispatch>();
        return add({.name = u"Object",
                    .type = msoEmbeddedOLEObject,
                    .progId = className,
                    .oleObject = std::move(object)},
                   left, top, width, height);
    }

private:
    // Formats position and size in argument order for the recorded call.
    static std::string box(float left, float top, float width, float height) {
        return describe(left) + ", " + describe(top) + ", " + describe(width) + ", " +
               describe(height);
    }

    // Appends a shape named as the server names new shapes: its kind and its id less one.
    ShapeRef add(FakeShape shape, float left, float top, float width, float height) {
        // Example: on a slide whose highest shape id is 3, the new shape gets id 4 and a name such
        // as Picture 3.
        shape.id = nextShapeId(*slide_);
        shape.name += u' ' + automation::toWide(std::to_string(shape.id - 1));
        shape.left = left;
        shape.top = top;
        shape.width = width;
        shape.height = height;
        slide_->shapes.push_back(std::make_shared<FakeShape>(std::move(shape)));
        return makeShape(server_, slide_->shapes.back());
    }

    SlideData slide_;
};

// A slide that still follows the master's background refuses a picture fill, so a caller must set
// FollowMasterBackground to msoFalse first. The attempt is recorded either way.
class BackgroundFillObject final : public FillFormat, FakeObject {
public:
    BackgroundFillObject(ServerRef server, SlideData slide)
        : FakeObject(std::move(server)), slide_(std::move(slide)) {}

    void UserPicture(const std::u16string& pictureFile) override {
        record(slideLabel(*slide_) + ".Background.Fill.UserPicture(" + quoted(pictureFile) + ")");
        if (slide_->followMasterBackground)
            throw EOleException(slideLabel(*slide_) + " follows the master's background");
        slide_->backgroundPicture = pictureFile;
    }

private:
    SlideData slide_;
};

// Stands for the background as a one-item shape range: Count says 1 but Item always throws, and
// only Fill has an effect.
class BackgroundObject final : public ShapeRange, FakeObject {
public:
    BackgroundObject(ServerRef server, SlideData slide)
        : FakeObject(std::move(server)), slide_(std::move(slide)) {}

    int32_t Count() override {
        record(slideLabel(*slide_) + ".Background.Count");
        return 1;
    }
    ShapeRef Item(const OleVariant& index) override {
        record(slideLabel(*slide_) + ".Background.Item(" + describe(index) + ")");
        throw EOleException("The background holds no shape");
    }
    std::shared_ptr<FillFormat> Fill() override {
        record(slideLabel(*slide_) + ".Background.Fill");
        return std::make_shared<BackgroundFillObject>(server_, slide_);
    }

private:
    SlideData slide_;
};

// Holds the presentation as well as the slide, so SlideIndex and Delete can find the slide's
// current position.
class SlideObject final : public Slide, FakeObject {
public:
    SlideObject(ServerRef server, PresentationData presentation, SlideData slide)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)),
          slide_(std::move(slide)) {}

    std::u16string Name() override {
        record(slideLabel(*slide_) + ".Name");
        return slide_->name;
    }
    int32_t SlideID() override {
        record(slideLabel(*slide_) + ".SlideID");
        return slide_->id;
    }
    // The position is looked up on every call, so it follows inserts and deletes, and it is 0 once
    // the slide has been removed.
    int32_t SlideIndex() override {
        record(slideLabel(*slide_) + ".SlideIndex");
        return presentation_->positionOf(*slide_);
    }
    ShapesRef Shapes() override {
        record(slideLabel(*slide_) + ".Shapes");
        return std::make_shared<ShapesObject>(server_, slide_);
    }
    MsoTriState FollowMasterBackground() override {
        record(slideLabel(*slide_) + ".FollowMasterBackground");
        return slide_->followMasterBackground ? msoTrue : msoFalse;
    }
    // Any value other than msoFalse, including msoTrue, turns following on.
    void SetFollowMasterBackground(MsoTriState follow) override {
        record(slideLabel(*slide_) + ".FollowMasterBackground = " + std::to_string(follow));
        slide_->followMasterBackground = follow != msoFalse;
    }
    std::shared_ptr<ShapeRange> Background() override {
        record(slideLabel(*slide_) + ".Background");
        return std::make_shared<BackgroundObject>(server_, slide_);
    }
    // The 1-based position is turned back into the 0-based index that removeSlide takes. A second
    // Delete on the same object finds position 0 and throws.
    void Delete() override {
        record(slideLabel(*slide_) + ".Delete");
        const int32_t position = presentation_->positionOf(*slide_);
        if (position == 0)
            throw EOleException(slideLabel(*slide_) + ".Delete: the slide has been deleted");
        removeSlide(*presentation_, static_cast<std::size_t>(position - 1));
    }

private:
    PresentationData presentation_;
    SlideData slide_;
};

class SlidesObject final : public Slides, FakeObject {
public:
    SlidesObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    int32_t Count() override {
        record("Slides.Count");
        return static_cast<int32_t>(presentation_->slides.size());
    }
    SlideRef Item(const OleVariant& index) override {
        record("Slides.Item(" + describe(index) + ")");
        return slide(pick(presentation_->slides, index, "Slides.Item"));
    }
    // Searches the live slide list, so the id of a deleted slide is not found and the call throws.
    SlideRef FindBySlideID(int32_t slideId) override {
        record("Slides.FindBySlideID(" + std::to_string(slideId) + ")");
        for (const SlideData& item : presentation_->slides)
            if (item->id == slideId)
                return slide(item);
        throw EOleException("Slides.FindBySlideID: no slide has the id " + std::to_string(slideId));
    }
    // index is 1-based and may be one past the end to append; with 4 slides the valid range is 1
    // to 5. The new slide gets an id one above the highest and a name built from that id, such as
    // Slide257.
    SlideRef Add(int32_t index, PpSlideLayout layout) override {
        record("Slides.Add(" + std::to_string(index) + ", " + std::to_string(layout) + ")");
        auto& slides = presentation_->slides;
        if (index < 1 || static_cast<std::size_t>(index) > slides.size() + 1)
            throw EOleException("Slides.Add: " + std::to_string(index) +
                                " is not in the valid range of 1 to " +
                                std::to_string(slides.size() + 1));
        const int32_t id = nextSlideId(*presentation_);
        const auto position = static_cast<std::size_t>(index - 1);
        // insertSlide makes the new slide the shown one only when no slide was shown.
        presentation_->insertSlide(position, id, u"Slide" + automation::toWide(std::to_string(id)));
        // slides[position] is the new slide, because insertSlide put it at exactly that position.
        addLayoutPlaceholders(*slides[position], layout);
        return slide(slides[position]);
    }

private:
    SlideRef slide(SlideData item) const { return makeSlide(server_, presentation_, item); }

    PresentationData presentation_;
};

} // namespace

// Each of these factories builds a new wrapper over the same shared data; other fake objects, such
// as Slides.Item and Shapes.Item, reach these classes through them.
PowerPoint::SlidesRef makeSlides(ServerRef server, PresentationData presentation) {
    return std::make_shared<SlidesObject>(std::move(server), std::move(presentation));
}

PowerPoint::SlideRef makeSlide(ServerRef server, PresentationData presentation, SlideData slide) {
    return std::make_shared<SlideObject>(std::move(server), std::move(presentation),
                                         std::move(slide));
}

PowerPoint::ShapeRef makeShape(ServerRef server, ShapeData shape) {
    return std::make_shared<ShapeObject>(std::move(server), std::move(shape));
}

} // namespace fakes::detail
