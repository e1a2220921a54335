// The slide objects: Slides, Slide, Shapes and Placeholders. A slide object knows its slide by
// slide id and looks it up on every call.

#include "office/server/ItemLookup.h"
#include "office/server/ServerErrors.h"
#include "office/server/ServerObjects.h"

#include "automation/WideStrings.h"

namespace office::server {
namespace {

using automation::OleVariant;
using automation::toAnsi;
using automation::toWide;
using namespace PowerPoint;

// What every object of one slide shares.
class SlidePart : protected ServerObject {
public:
    // Keeps only the slide's id, not the slide itself, so the object stays tied to the same slide
    // while slides are added, removed or moved, and each call sees that slide as it is now.
    SlidePart(ServerContext context, std::uint32_t slideId)
        : ServerObject(std::move(context)), slideId_(slideId) {}

protected:
    // Resolves slideId_ through the session at each call, so every member that calls this sees the
    // current state of the slide rather than a copy taken when the object was made.
    office::Slide slide() const { return session().slide(slideId_); }
    // " on slide "Slide3"", for the messages of lookups among the slide's shapes.
    std::string onSlide() const { return " on slide \"" + slide().name() + "\""; }

    std::uint32_t slideId_;
};

// Indexes the slide's placeholders, a list kept apart from its full shape list; unlike
// ShapesObject it reads that list afresh at every call and takes only a numeric index.
class PlaceholdersObject final : public PowerPoint::Placeholders, SlidePart {
public:
    using SlidePart::SlidePart;

    int32_t Count() override {
        return guarded("Placeholders.Count",
                       [this] { return static_cast<int32_t>(slide().placeholders().size()); });
    }
    // The slide is read once into shown, and that same value serves both the placeholder list and
    // identityOf, so the chosen placeholder and the slide it is tied to come from one lookup.
    ShapeRef Item(int32_t index) override {
        return guarded("Placeholders.Item", [&] {
            office::Slide shown = slide();
            const std::vector<office::Shape> placeholders = shown.placeholders();
            // The position pickPosition returns is used directly to index placeholders; the last
            // field of the message context names the slide, e.g. ` on slide "Slide3"`.
            const std::size_t position =
                pickPosition(index, placeholders.size(),
                             {"Placeholders.Item", "placeholder", "placeholders", onSlide()});
            return makeShape(context_, session().identityOf(shown, placeholders[position]));
        });
    }
};

// Indexes all shapes of one slide, by position or by name, and adds pictures and embedded objects
// to it; the shape list is cached between calls (see shapes()).
class ShapesObject final : public PowerPoint::Shapes, SlidePart {
public:
    using SlidePart::SlidePart;

    int32_t Count() override {
        return guarded("Shapes.Count", [this] { return static_cast<int32_t>(shapes().size()); });
    }
    ShapeRef Item(const OleVariant& index) override {
        return guarded("Shapes.Item", [&] {
            // current refers into the cached shapes_, which stays valid through this call because
            // nothing in it edits the slide.
            const std::vector<office::Shape>& current = shapes();
            // A name is converted to an 8-bit string and compared exactly with each shape's name
            // in slide order, so when two shapes share a name the first one wins.
            const auto byName = [&current](std::u16string_view name) -> std::optional<std::size_t> {
                const std::string wanted = toAnsi(name);
                for (std::size_t i = 0; i < current.size(); ++i) {
                    if (current[i].name() == wanted)
                        return i;
                }
                return std::nullopt;
            };
            const std::size_t position = pickItem(
                index, current.size(), {"Shapes.Item", "shape", "shapes", onSlide()}, byName);
            // The slide is looked up again here for identityOf, while the shape itself comes from
            // the cached list.
            return makeShape(context_, session().identityOf(slide(), current[position]));
        });
    }
    std::shared_ptr<PowerPoint::Placeholders> Placeholders() override {
        // Looks the slide up before making the Placeholders object, so a failing lookup is
        // reported by this call rather than by the first use of the result, which holds only
        // slideId_.
        guarded("Shapes.Placeholders", [this] { slide(); });
        return std::make_shared<PlaceholdersObject>(context_, slideId_);
    }
    // Only embedded pictures are made. Any LinkToFile other than msoFalse is refused, and
    // SaveWithDocument may be anything but msoFalse, so msoTrue and msoCTrue both pass; e.g.
    // LinkToFile = msoFalse with SaveWithDocument = msoTrue places the picture at (left, top) with
    // the given size.
    ShapeRef AddPicture(const std::u16string& fileName, MsoTriState linkToFile,
                        MsoTriState saveWithDocument, float left, float top, float width,
                        float height) override {
        return guarded("Shapes.AddPicture", [&] {
            if (linkToFile != msoFalse)
                throw SessionError("Linked pictures are not supported; embed the picture "
                                   "(LinkToFile = msoFalse)");
            if (saveWithDocument == msoFalse)
                throw SessionError("A picture that is not linked must be saved with the "
                                   "document (SaveWithDocument = msoTrue)");
            return makeShape(context_, session().addPicture(slideId_, toAnsi(fileName),
                                                            {left, top, width, height}));
        });
    }
    // Creates a new, unlinked, non-iconic object of className; the three unnamed parameters are
    // taken and ignored. Every check runs before the session is asked to add anything, so a
    // refused call leaves the slide as it was.
    ShapeRef AddOLEObject(float left, float top, float width, float height,
                          const std::u16string& className, const std::u16string& fileName,
                          MsoTriState displayAsIcon, const std::u16string&, int32_t,
                          const std::u16string&, MsoTriState link) override {
        return guarded("Shapes.AddOLEObject", [&] {
            if (!fileName.empty())
                throw SessionError("Objects can only be created new, not from the file " +
                                   toAnsi(fileName));
            if (link != msoFalse)
                throw SessionError("Linked objects are not supported (Link = msoFalse)");
            if (displayAsIcon != msoFalse)
                throw SessionError("Objects shown as an icon are not supported "
                                   "(DisplayAsIcon = msoFalse)");
            // The application's OLE object registry is passed along with the class name, so what
            // gets created depends on what that registry holds for className.
            return makeShape(context_,
                             session().addOleObject(slideId_, application().oleObjects(),
                                                    toAnsi(className), {left, top, width, height}));
        });
    }

private:
    // The slide's shapes, read again only after an edit: a walk through a slide asks for each
    // of its shapes by position, and reading the list anew each time made that walk quadratic.
    const std::vector<office::Shape>& shapes() {
        // The slide is looked up even when the cache is current, so a call on a slide that cannot
        // be resolved still goes through that lookup.
        const office::Slide shown = slide();
        // The cache is stale when it was never filled or when the session's edit count has moved
        // since it was read; e.g. filled at count 7, any edit that takes the count to 8 makes the
        // next call read the list again. The cache is only correct if every change to the slide's
        // shapes moves editCount.
        if (!shapesEditCount_ || *shapesEditCount_ != session().editCount()) {
            shapes_ = shown.shapes();
            shapesEditCount_ = session().editCount();
        }
        return shapes_;
    }

    std::vector<office::Shape> shapes_;
    // Edit count at which shapes_ was read. It stays empty until the first read, so a session
    // whose count is still 0 is not mistaken for a filled cache.
    std::optional<std::uint64_t> shapesEditCount_;
};

// Fill of one slide's background; setting a picture goes straight to the session by slide id.
class BackgroundFillObject final : public PowerPoint::FillFormat, SlidePart {
public:
    using SlidePart::SlidePart;

    void UserPicture(const std::u16string& pictureFile) override {
        guarded("FillFormat.UserPicture",
                [&] { session().setBackgroundPicture(slideId_, toAnsi(pictureFile)); });
    }
};

// The background of a slide: a range that holds no shape, only a fill.
class BackgroundObject final : public PowerPoint::ShapeRange, SlidePart {
public:
    using SlidePart::SlidePart;

    int32_t Count() override {
        // Reports one item once the slide lookup succeeds, yet Item refuses every index, since a
        // background has no shape to hand out.
        return guarded("ShapeRange.Count", [this] {
            slide();
            return 1;
        });
    }
    ShapeRef Item(const OleVariant&) override {
        return guarded("ShapeRange.Item", [this]() -> ShapeRef {
            throw SessionError("The background of slide \"" + slide().name() + "\" holds no shape");
        });
    }
    std::shared_ptr<PowerPoint::FillFormat> Fill() override {
        // Checks the slide before handing out the fill object, which again holds only slideId_.
        guarded("ShapeRange.Fill", [this] { slide(); });
        return std::make_shared<BackgroundFillObject>(context_, slideId_);
    }
};

class SlideObject final : public PowerPoint::Slide, SlidePart {
public:
    using SlidePart::SlidePart;

    std::u16string Name() override {
        return guarded("Slide.Name", [this] { return toWide(slide().name()); });
    }
    int32_t SlideID() override {
        return guarded("Slide.SlideID", [this] { return static_cast<int32_t>(slide().id()); });
    }
    // index() counts from 0 and SlideIndex from 1: the first slide has index() 0 and reports 1.
    int32_t SlideIndex() override {
        return guarded("Slide.SlideIndex",
                       [this] { return static_cast<int32_t>(slide().index() + 1); });
    }
    ShapesRef Shapes() override {
        guarded("Slide.Shapes", [this] { slide(); });
        return std::make_shared<ShapesObject>(context_, slideId_);
    }
    void Delete() override {
        // Deletion goes through the session by id; other objects made for the same slide keep that
        // id afterward.
        guarded("Slide.Delete", [this] { session().deleteSlide(slideId_); });
    }
    MsoTriState FollowMasterBackground() override {
        return guarded("Slide.FollowMasterBackground",
                       [this] { return slide().followsMasterBackground() ? msoTrue : msoFalse; });
    }
    // Any value but msoFalse counts as following, so msoTrue and msoCTrue both turn it on.
    void SetFollowMasterBackground(MsoTriState follow) override {
        guarded("Slide.FollowMasterBackground",
                [&] { session().setFollowsMasterBackground(slideId_, follow != msoFalse); });
    }
    std::shared_ptr<PowerPoint::ShapeRange> Background() override {
        guarded("Slide.Background", [this] { slide(); });
        return std::make_shared<BackgroundObject>(context_, slideId_);
    }
};

// Slides of the whole document; it is tied to no slide id and so derives from ServerObject
// directly.
class SlidesObject final : public PowerPoint::Slides, ServerObject {
public:
    using ServerObject::ServerObject;

    int32_t Count() override {
        return guarded("Slides.Count",
                       [this] { return static_cast<int32_t>(session().document().slideCount()); });
    }
    // An index may be a position or a slide name. byName maps a name to that slide's index()
    // through findSlideByName, and the slide at the chosen position is reduced to its id, which is
    // all the returned SlideObject keeps.
    SlideRef Item(const OleVariant& index) override {
        return guarded("Slides.Item", [&] {
            PresentationDocument& document = session().document();
            const auto byName =
                [&document](std::u16string_view name) -> std::optional<std::size_t> {
                const std::optional<office::Slide> found = document.findSlideByName(toAnsi(name));
                return found ? std::optional<std::size_t>(found->index()) : std::nullopt;
            };
            const std::size_t position = pickItem(index, document.slideCount(),
                                                  {"Slides.Item", "slide", "slides", ""}, byName);
            return makeSlide(context_, document.slide(position).id());
        });
    }
    SlideRef FindBySlideID(int32_t slideId) override {
        return guarded("Slides.FindBySlideID", [&] {
            // A negative id is turned away before the cast, since cast to uint32_t the value -1
            // would become 4294967295 and be looked up as an ordinary id.
            const std::optional<office::Slide> found =
                slideId < 0
                    ? std::nullopt
                    : session().document().findSlideById(static_cast<std::uint32_t>(slideId));
            if (!found)
                throw automation::EOleException("Slides.FindBySlideID: no slide with id " +
                                                std::to_string(slideId));
            return makeSlide(context_, found->id());
        });
    }
    SlideRef Add(int32_t index, PpSlideLayout layout) override {
        return guarded("Slides.Add", [&] {
            const std::size_t count = session().document().slideCount();
            // pickPosition is given count + 1 so that one more position than there are slides is
            // accepted, letting the new slide go after the last one; with 3 slides, 4 positions
            // are allowed.
            const std::size_t position =
                pickPosition(index, count + 1, {"Slides.Add", "slide", "slides", ""});
            return makeSlide(context_, session().addSlide(position, layout).id());
        });
    }
};

} // namespace

// Entry points used elsewhere to make these objects; each call builds a fresh object sharing the
// given context.
SlidesRef makeSlides(const ServerContext& context) {
    return std::make_shared<SlidesObject>(context);
}

SlideRef makeSlide(const ServerContext& context, std::uint32_t slideId) {
    return std::make_shared<SlideObject>(context, slideId);
}

} // namespace office::server
