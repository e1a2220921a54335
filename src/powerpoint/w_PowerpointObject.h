#pragma once

// The link to the presentation server that shows the open document: the few operations the tool
// performs there, the analysis that fills the model from it, and the format painter.

#include "model/w_PowerPointUnit.h"
#include "powerpoint/PowerPoint2003.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// How the connected presentation is shown.
enum TViewStatus {
    SlideView = 0,  // as a slide show: it has no document window
    DesignView = 1, // for editing: it has at least one document window
};

// Progress of the analysis: fired once per shape read.
using TOnLoadSlide = std::function<void(int32_t SlideCount, int32_t CurrentIndex)>;

// The one connection to the presentation server. It never starts the server and never asks it to
// quit. Every operation but connecting needs a connected presentation and raises "No presentation
// is connected" without one. Errors of the server reach the caller unchanged; work done before
// an error stays done.
class TPptApp : public PowerPoint::TPowerPointApplication {
public:
    TPptApp();
    ~TPptApp() override;
    TPptApp(const TPptApp&) = delete;
    TPptApp& operator=(const TPptApp&) = delete;

    // Holds `Presentation` and its application, binds to that application and shows its menu
    // bar. A later call replaces both; the model is left as it is.
    void ConnectPresentation(const PowerPoint::PresentationRef& Presentation);

    // Rebuilds the model's slides and shapes from the presentation; the groups stay. Started again
    // while it runs (from `OnLoadSlide`), it raises and changes nothing.
    void ReadPresentation();

    // Adds a slide of `Layout` after the last one and returns it.
    PowerPoint::SlideRef AppendSlide(int32_t Layout);
    // Shows the slide with `SlideID` in the document window or, without one, in the slide show.
    void GoToSlide(int32_t SlideID);
    // Selects the shape in the normal view; in any other view does nothing.
    void SelectShape(const std::u16string& ShapeName, int32_t SlideID);
    // Deletes a shape found by names alone, among every presentation the application has open.
    void DeleteShapeByName(const std::u16string& PresentationName, const std::u16string& SlideName,
                           const std::u16string& ShapeName);

    bool HasDocumentWindow();
    // True when the first document window shows the normal view.
    bool IsNormalView();
    void ShowMenuBar();

    TViewStatus ViewStatus();
    // `SlideView` starts the slide show when there is a document window; `DesignView` ends the
    // running slide show and raises when none runs.
    void SetViewStatus(TViewStatus Value);

    // Remembers, in the application, the format of the first shape selected; with no shapes
    // selected the format remembered before stays.
    void PickUpFormat();
    // Gives the remembered format to the server's shape behind `Shape` (by slide id and name).
    void ApplyFormat(const TTShape& Shape);

    PowerPoint::ApplicationRef PptApplication;
    PowerPoint::PresentationRef PptPresentation;
    TOnLoadSlide OnLoadSlide;
    // The model root; destroyed first, before the server references go.
    const std::unique_ptr<TDovudor> Dovudor;

private:
    PowerPoint::Presentation& ConnectedPresentation() const;
    PowerPoint::Application& ConnectedApplication() const;

    void ReadSlide(PowerPoint::Slides& PSlides, int32_t Index);
    // Reads what depends on the shape's type: the slide's title, or the OLE object's kind.
    void ReadShapeDetails(TTSlide& Slide, TTShape& Shape, double& MinTop,
                          PowerPoint::Shape& PShape);

    bool FReading = false;
};
