#include "powerpoint/w_PowerpointObject.h"

#include "automation/WideStrings.h"
#include "model/w_FlagScope.h"

#include <stdexcept>

using namespace PowerPoint;
using automation::OleVariant;

namespace {

// Above the lowest shape of any slide, so the first text-bearing candidate always takes the title.
constexpr double kNoTitleTop = 500000;

} // namespace

TPptApp::TPptApp() : Dovudor(std::make_unique<TDovudor>()) {}

TPptApp::~TPptApp() = default;

PowerPoint::Presentation& TPptApp::ConnectedPresentation() const {
    if (!PptPresentation)
        throw std::runtime_error("No presentation is connected");
    return *PptPresentation;
}

PowerPoint::Application& TPptApp::ConnectedApplication() const {
    if (!PptApplication)
        throw std::runtime_error("No presentation is connected");
    return *PptApplication;
}

void TPptApp::ConnectPresentation(const PresentationRef& Presentation) {
    if (!Presentation)
        throw std::invalid_argument("No presentation was given to connect");
    // Both references change together, so a failure here leaves the previous connection whole.
    ApplicationRef Application =
        automation::QueryInterface<PowerPoint::Application>(Presentation->Application());
    PptPresentation = Presentation;
    PptApplication = Application;
    ConnectTo(Application);
    ShowMenuBar();
}

void TPptApp::ShowMenuBar() {
    ConnectedApplication().CommandBars()->Item(OleVariant(u"Menu Bar"))->SetVisible(true);
}

bool TPptApp::HasDocumentWindow() {
    return ConnectedPresentation().Windows()->Count() > 0;
}

bool TPptApp::IsNormalView() {
    if (!HasDocumentWindow())
        return false;
    return ConnectedPresentation().Windows()->Item(1)->ViewType() == ppViewNormal;
}

SlideRef TPptApp::AppendSlide(int32_t Layout) {
    const SlidesRef Slides = ConnectedPresentation().Slides();
    return Slides->Add(Slides->Count() + 1, Layout);
}

void TPptApp::GoToSlide(int32_t SlideID) {
    PowerPoint::Presentation& Presentation = ConnectedPresentation();
    // Looked up first in both views, so an unknown id fails before any view is touched.
    const SlideRef Target = Presentation.Slides()->FindBySlideID(SlideID);
    if (HasDocumentWindow()) {
        const std::shared_ptr<View> View = Presentation.Windows()->Item(1)->View();
        if (automation::QueryInterface<Slide>(View->Slide())->SlideID() != SlideID)
            View->GotoSlide(Target->SlideIndex());
    } else {
        const std::shared_ptr<SlideShowView> View = Presentation.SlideShowWindow()->View();
        if (View->Slide()->SlideID() != SlideID)
            View->GotoSlide(Target->SlideIndex(), msoFalse);
    }
}

void TPptApp::SelectShape(const std::u16string& ShapeName, int32_t SlideID) {
    if (!IsNormalView())
        return;
    const SlideRef Slide = ConnectedPresentation().Slides()->FindBySlideID(SlideID);
    Slide->Shapes()->Item(OleVariant(ShapeName))->Select(msoTrue);
}

void TPptApp::DeleteShapeByName(const std::u16string& PresentationName,
                                const std::u16string& SlideName, const std::u16string& ShapeName) {
    const PresentationRef Presentation =
        ConnectedApplication().Presentations()->Item(OleVariant(PresentationName));
    const SlideRef Slide = Presentation->Slides()->Item(OleVariant(SlideName));
    Slide->Shapes()->Item(OleVariant(ShapeName))->Delete();
}

TViewStatus TPptApp::ViewStatus() {
    return ConnectedPresentation().Windows()->Count() == 0 ? SlideView : DesignView;
}

void TPptApp::SetViewStatus(TViewStatus Value) {
    PowerPoint::Presentation& Presentation = ConnectedPresentation();
    switch (Value) {
    case SlideView:
        if (Presentation.Windows()->Count() > 0)
            Presentation.SlideShowSettings()->Run();
        break;
    case DesignView:
        Presentation.SlideShowWindow()->View()->Exit();
        break;
    }
}

void TPptApp::ReadPresentation() {
    PowerPoint::Presentation& Presentation = ConnectedPresentation();
    // The progress event lets the user interface run, which may ask for another analysis; that
    // one would destroy the slides this walk is still filling.
    if (FReading)
        throw std::runtime_error("The presentation is already being analysed");
    TFlagScope Reading(FReading);
    TTPresentation& Model = *Dovudor->Presentation;
    Model.Slides->Clear();
    Model.PreName = Presentation.Name();
    const SlidesRef PSlides = Presentation.Slides();
    const int32_t SlideCount = PSlides->Count();
    for (int32_t Index = 1; Index <= SlideCount; ++Index)
        ReadSlide(*PSlides, Index);
}

void TPptApp::ReadSlide(PowerPoint::Slides& PSlides, int32_t Index) {
    const SlideRef PSlide = PSlides.Item(OleVariant(Index));
    TTSlide& Slide = *Dovudor->Presentation->Slides->Add<TTSlide>();
    double MinTop = kNoTitleTop;
    Slide.SlideName = PSlide->Name();
    Slide.SlideID = PSlide->SlideID();
    const ShapesRef PShapes = PSlide->Shapes();
    const int32_t ShapeCount = PShapes->Count();
    for (int32_t ShapeIndex = 1; ShapeIndex <= ShapeCount; ++ShapeIndex) {
        TTShape& Shape = *Slide.Shapes->Add<TTShape>();
        const ShapeRef PShape = PShapes->Item(OleVariant(ShapeIndex));
        Shape.ShapeName = PShape->Name();
        Shape.ShapeType = PShape->Type();
        Shape.SlideID = PSlide->SlideID();
        Shape.ShapeID = PShape->Id();
        ReadShapeDetails(Slide, Shape, MinTop, *PShape);
        if (OnLoadSlide)
            OnLoadSlide(PSlides.Count(), Index);
    }
}

void TPptApp::ReadShapeDetails(TTSlide& Slide, TTShape& Shape, double& MinTop,
                               PowerPoint::Shape& PShape) {
    switch (Shape.ShapeType) {
    case msoAutoShape:
    case msoPlaceholder:
    case msoTextBox: {
        // The title is the text of the highest text-bearing candidate; on equal tops the first.
        const float Top = PShape.Top();
        if (!(Top < MinTop))
            return;
        // Picture, table and chart placeholders and bent connectors hold no text frame, and the
        // server refuses to hand one out; such a shape cannot give a title.
        if (PShape.HasTextFrame() != msoTrue)
            return;
        if (PShape.TextFrame()->HasText() != msoTrue)
            return;
        MinTop = PShape.Top();
        Slide.Title = automation::toAnsi(PShape.TextFrame()->TextRange()->Text());
        break;
    }
    case msoEmbeddedOLEObject:
        Shape.OleType = PShape.OLEFormat()->ProgID();
        break;
    default:
        break;
    }
}

void TPptApp::PickUpFormat() {
    PowerPoint::Application& Application = ConnectedApplication();
    if (Application.ActiveWindow()->Selection()->Type() != ppSelectionShapes)
        return;
    // The selection is taken anew, as the server may have changed it while answering.
    Application.ActiveWindow()->Selection()->ShapeRange()->Item(OleVariant(int32_t{1}))->PickUp();
}

void TPptApp::ApplyFormat(const TTShape& Shape) {
    const SlideRef Slide = ConnectedPresentation().Slides()->FindBySlideID(Shape.SlideID);
    Slide->Shapes()->Item(OleVariant(Shape.ShapeName))->Apply();
}
