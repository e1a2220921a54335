// The presentation object and its slide show: Presentation, SlideShowSettings, SlideShowWindow
// and SlideShowView. A slide show object stands for the show that ran when it was made and
// fails once that show has ended.

#include "office/server/ItemLookup.h"
#include "office/server/ServerErrors.h"
#include "office/server/ServerObjects.h"

#include "automation/WideStrings.h"

namespace office::server {
namespace {

using namespace PowerPoint;

// What every object of one slide show shares.
class ShowPart : protected ServerObject {
public:
    // generation is the session's show generation when the object was made; runningShow compares
    // it on every call.
    ShowPart(ServerContext context, std::uint64_t generation)
        : ServerObject(std::move(context)), generation_(generation) {}

protected:
    // The session, when the show this object belongs to still runs.
    PresentationSession& runningShow() const {
        // The result is unused; the call comes first so that whatever document() checks is done
        // before the show is examined.
        session().document();
        // A show started later carries its own generation, so an object of an ended show fails
        // even while another show runs.
        if (!session().slideShowRunning() || session().slideShowGeneration() != generation_)
            throw SessionError("The slide show has ended");
        return session();
    }

    std::uint64_t generation_;
};

class SlideShowViewObject final : public PowerPoint::SlideShowView, ShowPart {
public:
    using ShowPart::ShowPart;

    SlideRef Slide() override {
        return guarded("SlideShowView.Slide", [this] {
            // An empty result is reported as a presentation without slides.
            const std::optional<office::Slide> slide = runningShow().slideShowSlide();
            if (!slide)
                throw SessionError("The presentation has no slides");
            return makeSlide(context_, slide->id());
        });
    }
    void GotoSlide(int32_t index, MsoTriState) override {
        guarded("SlideShowView.GotoSlide", [&] {
            PresentationSession& show = runningShow();
            // The 1-based index is checked against the live slide count and turned 0-based; the
            // MsoTriState argument is ignored.
            show.slideShowGoTo(pickPosition(index, show.document().slideCount(),
                                            {"SlideShowView.GotoSlide", "slide", "slides", ""}));
        });
    }
    void Exit() override {
        guarded("SlideShowView.Exit", [this] { runningShow().endSlideShow(); });
    }
};

class SlideShowWindowObject final : public PowerPoint::SlideShowWindow, ShowPart {
public:
    using ShowPart::ShowPart;

    std::shared_ptr<SlideShowView> View() override {
        // The check runs before the view is made, and the view takes this window's generation, so
        // it belongs to the same show.
        guarded("SlideShowWindow.View", [this] { runningShow(); });
        return std::make_shared<SlideShowViewObject>(context_, generation_);
    }
};

class SlideShowSettingsObject final : public PowerPoint::SlideShowSettings, ServerObject {
public:
    using ServerObject::ServerObject;

    // The show starts on the first slide, as the suite's default settings (all slides) do.
    SlideShowWindowRef Run() override {
        guarded("SlideShowSettings.Run", [this] {
            if (session().document().slideCount() == 0)
                throw SessionError("The presentation has no slides to show");
            session().startSlideShow(0);
        });
        // The generation is read after startSlideShow, so the window belongs to the show just
        // started.
        return std::make_shared<SlideShowWindowObject>(context_, session().slideShowGeneration());
    }
};

class PresentationObject final : public PowerPoint::Presentation,
                                 public SessionHolder,
                                 ServerObject {
public:
    using ServerObject::ServerObject;

    // Application::sessionOf reads this context through SessionHolder to find the session again.
    const ServerContext& context() const override { return context_; }

    // Touches no session, so it answers even after the presentation is closed.
    ApplicationRef Application() override { return context_.application; }
    std::u16string Name() override {
        return guarded("Presentation.Name", [this] {
            session().document();
            return session().name();
        });
    }
    SlidesRef Slides() override {
        // The collection object is made only after the session passes the document() check.
        guarded("Presentation.Slides", [this] { session().document(); });
        return makeSlides(context_);
    }
    DocumentWindowsRef Windows() override {
        guarded("Presentation.Windows", [this] { session().document(); });
        return makeDocumentWindows(context_);
    }
    SlideShowWindowRef SlideShowWindow() override {
        guarded("Presentation.SlideShowWindow", [this] {
            session().document();
            if (!session().slideShowRunning())
                throw SessionError("No slide show is running");
        });
        // Reads the generation of the show just confirmed running, so the window stands for that
        // show.
        return std::make_shared<SlideShowWindowObject>(context_, session().slideShowGeneration());
    }
    std::shared_ptr<PowerPoint::SlideShowSettings> SlideShowSettings() override {
        guarded("Presentation.SlideShowSettings", [this] { session().document(); });
        return std::make_shared<SlideShowSettingsObject>(context_);
    }
    void Save() override {
        guarded("Presentation.Save", [this] { session().save(); });
    }
    void SaveAs(const std::u16string& fileName) override {
        // The UTF-16 name goes through toAnsi before it becomes a path.
        guarded("Presentation.SaveAs",
                [&] { session().saveAs(std::filesystem::path(automation::toAnsi(fileName))); });
    }
    std::u16string FullName() override {
        return guarded("Presentation.FullName", [this] {
            const std::filesystem::path file = session().file();
            // A presentation with no file gives its name instead, e.g. "Presentation1".
            return file.empty() ? session().name() : file.u16string();
        });
    }
    std::u16string Path() override {
        // With no file the parent path is empty, so the result is an empty string.
        return guarded("Presentation.Path",
                       [this] { return session().file().parent_path().u16string(); });
    }
    MsoTriState Saved() override {
        return guarded("Presentation.Saved", [this] {
            session().document();
            return session().saved() ? msoTrue : msoFalse;
        });
    }
};

} // namespace

PresentationRef makePresentation(const ServerContext& context) {
    return std::make_shared<PresentationObject>(context);
}

} // namespace office::server
