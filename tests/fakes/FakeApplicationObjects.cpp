// The application side of the fake server: Application, Presentations, command bars,
// Presentation, document windows with their view and selection, and the slide show.

#include "FakeObjects.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

#include <algorithm>

namespace fakes::detail {

using namespace PowerPoint;
using automation::EOleException;

namespace {

// The shapes of the current selection, read from the presentation's data at each call, so a range
// reflects the selection as it is when it is asked.
class ShapeRangeObject final : public ShapeRange, FakeObject {
public:
    ShapeRangeObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    int32_t Count() override {
        record("ShapeRange.Count");
        return static_cast<int32_t>(presentation_->selectedShapes.size());
    }
    ShapeRef Item(const OleVariant& index) override {
        record("ShapeRange.Item(" + describe(index) + ")");
        // The index is resolved against the selected shapes, so Item(1) is the first selected
        // shape, not the first shape on the slide.
        return makeShape(server_, pick(presentation_->selectedShapes, index, "ShapeRange.Item"));
    }
    std::shared_ptr<FillFormat> Fill() override {
        record("ShapeRange.Fill");
        // The call is recorded before raising, so a caller's attempt to fill a selection still
        // shows in the log.
        throw automation::EOleException("The fake fills no selected shapes");
    }

private:
    PresentationData presentation_;
};

class SelectionObject final : public Selection, FakeObject {
public:
    SelectionObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    PpSelectionType Type() override {
        record("Selection.Type");
        return presentation_->selectionType;
    }
    std::shared_ptr<PowerPoint::ShapeRange> ShapeRange() override {
        record("Selection.ShapeRange");
        // An empty selection raises here instead of giving a range whose Count is 0.
        if (presentation_->selectedShapes.empty())
            throw EOleException("Selection.ShapeRange: no shape is selected");
        return std::make_shared<ShapeRangeObject>(server_, presentation_);
    }

private:
    PresentationData presentation_;
};

// The slide a view shows; raises when it shows none.
SlideRef shownSlide(const ServerRef& server, const PresentationData& presentation, int32_t slideId,
                    const std::string& member) {
    // The slide is found by its id, so a view whose slide has been deleted, or a show started on
    // an empty deck, raises below.
    for (const SlideData& slide : presentation->slides)
        if (slide->id == slideId)
            return makeSlide(server, presentation, slide);
    throw EOleException(member + ": the view shows no slide");
}

std::size_t slidePosition(const FakePresentation& presentation, int32_t index,
                          std::string_view member) {
    // Each position gets an empty name, since slides are looked up here by their position.
    const auto noName = [](std::size_t) { return std::u16string_view(); };
    return pickPosition(presentation.slides.size(), noName, index, member);
}

class ViewObject final : public View, FakeObject {
public:
    ViewObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    automation::DispatchRef Slide() override {
        record("View.Slide");
        return shownSlide(server_, presentation_, presentation_->shownSlideId, "View.Slide");
    }
    // Going to another slide drops the selection, as it does on screen.
    void GotoSlide(int32_t index) override {
        record("View.GotoSlide(" + std::to_string(index) + ")");
        const std::size_t position = slidePosition(*presentation_, index, "View.GotoSlide");
        // The slide's id is kept, not its position, so View.Slide finds that same slide again
        // wherever it now stands.
        presentation_->shownSlideId = presentation_->slides[position]->id;
        presentation_->selectionType = ppSelectionNone;
        // Clearing the shapes as well as the type makes a later Selection.ShapeRange raise as for
        // no selection.
        presentation_->selectedShapes.clear();
    }

private:
    PresentationData presentation_;
};

// The index only labels the log entries; every window of a presentation reads the same view type,
// view and selection data.
class DocumentWindowObject final : public DocumentWindow, FakeObject {
public:
    DocumentWindowObject(ServerRef server, PresentationData presentation, int32_t index)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)), index_(index) {}

    PpViewType ViewType() override {
        record(label() + ".ViewType");
        return presentation_->viewType;
    }
    std::shared_ptr<PowerPoint::View> View() override {
        record(label() + ".View");
        return std::make_shared<ViewObject>(server_, presentation_);
    }
    std::shared_ptr<PowerPoint::Selection> Selection() override {
        record(label() + ".Selection");
        return std::make_shared<SelectionObject>(server_, presentation_);
    }

private:
    // Window 1 is logged as "Window[1]".
    std::string label() const { return "Window[" + std::to_string(index_) + "]"; }

    PresentationData presentation_;
    int32_t index_;
};

class DocumentWindowsObject final : public DocumentWindows, FakeObject {
public:
    DocumentWindowsObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    int32_t Count() override {
        record("Windows.Count");
        // Windows exist only as this count; no window objects are stored.
        return presentation_->windowCount;
    }
    DocumentWindowRef Item(int32_t index) override {
        record("Windows.Item(" + std::to_string(index) + ")");
        const auto noName = [](std::size_t) { return std::u16string_view(); };
        // The position is checked only for its range and then discarded. A negative count is
        // clamped to 0 first, because casting -1 to std::size_t would give a huge size and let any
        // index pass.
        pickPosition(static_cast<std::size_t>(std::max(presentation_->windowCount, 0)), noName,
                     index, "Windows.Item");
        // The window keeps the index as asked, matching the label that ActiveWindow gives its
        // first window.
        return std::make_shared<DocumentWindowObject>(server_, presentation_, index);
    }

private:
    PresentationData presentation_;
};

class SlideShowViewObject final : public SlideShowView, FakeObject {
public:
    SlideShowViewObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    SlideRef Slide() override {
        record("SlideShowView.Slide");
        return shownSlide(server_, presentation_, presentation_->slideShowSlideId,
                          "SlideShowView.Slide");
    }
    void GotoSlide(int32_t index, MsoTriState resetSlide) override {
        // resetSlide is logged by its numeric value, as in "SlideShowView.GotoSlide(2, -1)" for
        // msoTrue.
        record("SlideShowView.GotoSlide(" + std::to_string(index) + ", " +
               std::to_string(resetSlide) + ")");
        const std::size_t position =
            slidePosition(*presentation_, index, "SlideShowView.GotoSlide");
        // Unlike View.GotoSlide, moving the show leaves the editing selection as it was.
        presentation_->slideShowSlideId = presentation_->slides[position]->id;
    }
    void Exit() override {
        record("SlideShowView.Exit");
        // Once the show has ended, Presentation.SlideShowWindow raises, though windows handed out
        // earlier still work.
        presentation_->slideShowRunning = false;
    }

private:
    PresentationData presentation_;
};

class SlideShowWindowObject final : public SlideShowWindow, FakeObject {
public:
    SlideShowWindowObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    std::shared_ptr<SlideShowView> View() override {
        record("SlideShowWindow.View");
        return std::make_shared<SlideShowViewObject>(server_, presentation_);
    }

private:
    PresentationData presentation_;
};

class SlideShowSettingsObject final : public SlideShowSettings, FakeObject {
public:
    SlideShowSettingsObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    SlideShowWindowRef Run() override {
        record("SlideShowSettings.Run");
        presentation_->slideShowRunning = true;
        // The show starts on the first slide; on an empty deck the id is set to 0, and with no
        // slides to match it SlideShowView.Slide raises.
        presentation_->slideShowSlideId =
            presentation_->slides.empty() ? 0 : presentation_->slides.front()->id;
        return std::make_shared<SlideShowWindowObject>(server_, presentation_);
    }

private:
    PresentationData presentation_;
};

class PresentationObject final : public Presentation, FakeObject {
public:
    PresentationObject(ServerRef server, PresentationData presentation)
        : FakeObject(std::move(server)), presentation_(std::move(presentation)) {}

    ApplicationRef Application() override {
        record("Presentation.Application");
        return makeApplication(server_);
    }
    std::u16string Name() override {
        record("Presentation.Name");
        return presentation_->name;
    }
    SlidesRef Slides() override {
        record("Presentation.Slides");
        return makeSlides(server_, presentation_);
    }
    DocumentWindowsRef Windows() override {
        record("Presentation.Windows");
        return std::make_shared<DocumentWindowsObject>(server_, presentation_);
    }
    SlideShowWindowRef SlideShowWindow() override {
        record("Presentation.SlideShowWindow");
        // Only Run starts a show, so asking for its window before then raises.
        if (!presentation_->slideShowRunning)
            throw EOleException("Presentation.SlideShowWindow: no slide show is running");
        return std::make_shared<SlideShowWindowObject>(server_, presentation_);
    }
    std::shared_ptr<PowerPoint::SlideShowSettings> SlideShowSettings() override {
        record("Presentation.SlideShowSettings");
        return std::make_shared<SlideShowSettingsObject>(server_, presentation_);
    }
    void Save() override {
        record("Presentation.Save");
        // Save only marks the presentation as saved; nothing is written to disk.
        presentation_->saved = true;
    }
    // Takes on the new file's name and folder, as the server works on that file from then on.
    void SaveAs(const std::u16string& fileName) override {
        // The file name is quoted in the log, as "Presentation.SaveAs(\"/decks/Deck.pptx\")".
        record("Presentation.SaveAs(" + quoted(fileName) + ")");
        presentation_->saved = true;
        // Only '/' separates folders. "/decks/Deck.pptx" gives folder "/decks" and name
        // "Deck.pptx"; "/Deck.pptx" gives an empty folder, since the slash is at position 0; a
        // name with no slash keeps an empty folder, as for a presentation never saved.
        const std::size_t slash = fileName.find_last_of(u'/');
        presentation_->folder =
            slash == std::u16string::npos ? std::u16string() : fileName.substr(0, slash);
        presentation_->name = slash == std::u16string::npos ? fileName : fileName.substr(slash + 1);
    }
    std::u16string FullName() override {
        record("Presentation.FullName");
        // This joins folder and name with '/', undoing the split in SaveAs, and an empty folder
        // gives the bare name.
        return presentation_->folder.empty() ? presentation_->name
                                             : presentation_->folder + u'/' + presentation_->name;
    }
    std::u16string Path() override {
        record("Presentation.Path");
        return presentation_->folder;
    }
    MsoTriState Saved() override {
        record("Presentation.Saved");
        // The stored flag is reported as an MsoTriState, msoTrue or msoFalse.
        return presentation_->saved ? msoTrue : msoFalse;
    }

private:
    PresentationData presentation_;
};

class PresentationsObject final : public Presentations, FakeObject {
public:
    explicit PresentationsObject(ServerRef server) : FakeObject(std::move(server)) {}

    int32_t Count() override {
        record("Presentations.Count");
        return static_cast<int32_t>(server_->presentations.size());
    }
    PresentationRef Item(const OleVariant& index) override {
        record("Presentations.Item(" + describe(index) + ")");
        // Presentations are picked from the server's list by number or, through pick, by the index
        // given.
        return makePresentation(server_, pick(server_->presentations, index, "Presentations.Item"));
    }
};

class CommandBarObject final : public CommandBar, FakeObject {
public:
    // A position is kept instead of a reference, and bar() indexes the server's list anew on each
    // call, so the position must stay within that list for as long as the object is used.
    CommandBarObject(ServerRef server, std::size_t position)
        : FakeObject(std::move(server)), position_(position) {}

    bool Visible() override {
        record(label() + ".Visible");
        return bar().visible;
    }
    void SetVisible(bool visible) override {
        // The setter is logged as "CommandBar[Name].Visible = true", and the blank after the
        // member lets failOn on "CommandBar[Name].Visible" match it as well as the getter.
        record(label() + ".Visible = " + (visible ? "true" : "false"));
        bar().visible = visible;
    }

private:
    FakeCommandBar& bar() const { return server_->commandBars[position_]; }
    // The bar's UTF-16 name is converted with toAnsi for the log text.
    std::string label() const { return "CommandBar[" + automation::toAnsi(bar().name) + "]"; }

    std::size_t position_;
};

class CommandBarsObject final : public CommandBars, FakeObject {
public:
    explicit CommandBarsObject(ServerRef server) : FakeObject(std::move(server)) {}

    int32_t Count() override {
        record("CommandBars.Count");
        return static_cast<int32_t>(server_->commandBars.size());
    }
    std::shared_ptr<CommandBar> Item(const OleVariant& index) override {
        record("CommandBars.Item(" + describe(index) + ")");
        const auto& bars = server_->commandBars;
        // Supplying each bar's name lets Item find a bar by its name as well as by its number.
        const auto nameAt = [&bars](std::size_t i) { return nameOf(bars[i]); };
        return std::make_shared<CommandBarObject>(
            server_, pickPosition(bars.size(), nameAt, index, "CommandBars.Item"));
    }
};

class ApplicationObject final : public Application, FakeObject {
public:
    explicit ApplicationObject(ServerRef server) : FakeObject(std::move(server)) {}

    PresentationsRef Presentations() override {
        record("Application.Presentations");
        return std::make_shared<PresentationsObject>(server_);
    }
    // The first window of the first presentation that has one.
    DocumentWindowRef ActiveWindow() override {
        // The first presentation with any window counts as active, and its window 1 is returned;
        // with no window anywhere the call raises.
        record("Application.ActiveWindow");
        for (const PresentationData& presentation : server_->presentations)
            if (presentation->windowCount > 0)
                return std::make_shared<DocumentWindowObject>(server_, presentation, 1);
        throw EOleException("Application.ActiveWindow: no document window is open");
    }
    std::shared_ptr<PowerPoint::CommandBars> CommandBars() override {
        record("Application.CommandBars");
        return std::make_shared<CommandBarsObject>(server_);
    }
};

} // namespace

// Other fake objects reach the application through this, as Presentation.Application does.
PowerPoint::ApplicationRef makeApplication(ServerRef server) {
    return std::make_shared<ApplicationObject>(std::move(server));
}

// Presentations.Item builds each presentation object through this factory, on the data the server
// holds for it.
PowerPoint::PresentationRef makePresentation(ServerRef server, PresentationData presentation) {
    return std::make_shared<PresentationObject>(std::move(server), std::move(presentation));
}

} // namespace fakes::detail
