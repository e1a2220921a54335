#pragma once

// The presentation server's automation object model: every member that the tool calls, as the
// office suite's 2003 type library declares it. Indexes are 1-based; `Item` takes an index or a
// name as a variant; geometry is in points; tri-state booleans are msoTrue (-1) and msoFalse (0).
// Every member may raise automation::EOleException carrying the server's own text.

#include "automation/Dispatch.h"
#include "automation/OleVariant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace PowerPoint {

using automation::Dispatch;
using automation::DispatchRef;
using automation::OleVariant;

using MsoTriState = int32_t;
constexpr MsoTriState msoTrue = -1;
constexpr MsoTriState msoFalse = 0;

using PpSlideLayout = int32_t;
constexpr PpSlideLayout ppLayoutText = 2;
constexpr PpSlideLayout ppLayoutBlank = 12;

using PpViewType = int32_t;
constexpr PpViewType ppViewSlideSorter = 7;
constexpr PpViewType ppViewNormal = 9;

using PpSelectionType = int32_t;
constexpr PpSelectionType ppSelectionNone = 0;
constexpr PpSelectionType ppSelectionSlides = 1;
constexpr PpSelectionType ppSelectionShapes = 2;
constexpr PpSelectionType ppSelectionText = 3;

// Shape type codes (MsoShapeType) as the server reports them.
using MsoShapeType = int32_t;
constexpr MsoShapeType msoAutoShape = 1;
constexpr MsoShapeType msoCallout = 2;
constexpr MsoShapeType msoChart = 3;
constexpr MsoShapeType msoFreeform = 5;
constexpr MsoShapeType msoGroup = 6;
constexpr MsoShapeType msoEmbeddedOLEObject = 7;
constexpr MsoShapeType msoLine = 9;
constexpr MsoShapeType msoLinkedOLEObject = 10;
constexpr MsoShapeType msoPicture = 13;
constexpr MsoShapeType msoPlaceholder = 14;
constexpr MsoShapeType msoMedia = 16;
constexpr MsoShapeType msoTextBox = 17;
constexpr MsoShapeType msoTable = 19;
constexpr MsoShapeType msoInk = 22;
constexpr MsoShapeType msoSmartArt = 24;

class Application;
class Presentation;
class Presentations;
class Slides;
class Slide;
class Shapes;
class Shape;
class DocumentWindows;
class DocumentWindow;
class SlideShowWindow;

using ApplicationRef = std::shared_ptr<Application>;
using PresentationRef = std::shared_ptr<Presentation>;
using PresentationsRef = std::shared_ptr<Presentations>;
using SlidesRef = std::shared_ptr<Slides>;
using SlideRef = std::shared_ptr<Slide>;
using ShapesRef = std::shared_ptr<Shapes>;
using ShapeRef = std::shared_ptr<Shape>;
using DocumentWindowsRef = std::shared_ptr<DocumentWindows>;
using DocumentWindowRef = std::shared_ptr<DocumentWindow>;
using SlideShowWindowRef = std::shared_ptr<SlideShowWindow>;

class CommandBar : public virtual Dispatch {
public:
    virtual bool Visible() = 0;
    virtual void SetVisible(bool visible) = 0;
};

class CommandBars : public virtual Dispatch {
public:
    virtual int32_t Count() = 0;
    virtual std::shared_ptr<CommandBar> Item(const OleVariant& index) = 0;
};

class Presentations : public virtual Dispatch {
public:
    virtual int32_t Count() = 0;
    virtual PresentationRef Item(const OleVariant& index) = 0;
};

class Application : public virtual Dispatch {
public:
    virtual PresentationsRef Presentations() = 0;
    // The document window the user works in; raises when there is none.
    virtual DocumentWindowRef ActiveWindow() = 0;
    virtual std::shared_ptr<PowerPoint::CommandBars> CommandBars() = 0;
};

class SlideShowView : public virtual Dispatch {
public:
    virtual SlideRef Slide() = 0;
    virtual void GotoSlide(int32_t index, MsoTriState resetSlide) = 0;
    virtual void Exit() = 0;
};

class SlideShowWindow : public virtual Dispatch {
public:
    virtual std::shared_ptr<SlideShowView> View() = 0;
};

class SlideShowSettings : public virtual Dispatch {
public:
    virtual SlideShowWindowRef Run() = 0;
};

class Presentation : public virtual Dispatch {
public:
    virtual ApplicationRef Application() = 0;
    // The file name, without its folder.
    virtual std::u16string Name() = 0;
    virtual SlidesRef Slides() = 0;
    virtual DocumentWindowsRef Windows() = 0;
    // The running slide show; raises when none runs.
    virtual SlideShowWindowRef SlideShowWindow() = 0;
    virtual std::shared_ptr<PowerPoint::SlideShowSettings> SlideShowSettings() = 0;
    // Writes the presentation to the file it was opened from or last saved to.
    virtual void Save() = 0;
    // Writes the presentation to `fileName` (a full path) and from then on works on that file.
    virtual void SaveAs(const std::u16string& fileName) = 0;
    // The file's full path; for a presentation never saved, its name.
    virtual std::u16string FullName() = 0;
    // The folder of the file, without a trailing separator; empty for one never saved.
    virtual std::u16string Path() = 0;
    // msoTrue while nothing changed since the presentation was opened or last saved.
    virtual MsoTriState Saved() = 0;
};

class Slides : public virtual Dispatch {
public:
    virtual int32_t Count() = 0;
    virtual SlideRef Item(const OleVariant& index) = 0;
    virtual SlideRef FindBySlideID(int32_t slideId) = 0;
    virtual SlideRef Add(int32_t index, PpSlideLayout layout) = 0;
};

class ShapeRange;

class Slide : public virtual Dispatch {
public:
    virtual std::u16string Name() = 0;
    virtual int32_t SlideID() = 0;
    virtual int32_t SlideIndex() = 0;
    virtual ShapesRef Shapes() = 0;
    virtual void Delete() = 0;
    // msoTrue while the slide shows its master's background; only a slide set to msoFalse takes
    // a background fill of its own.
    virtual MsoTriState FollowMasterBackground() = 0;
    virtual void SetFollowMasterBackground(MsoTriState follow) = 0;
    // The slide's background, whose `Fill` sets it.
    virtual std::shared_ptr<PowerPoint::ShapeRange> Background() = 0;
};

class Placeholders : public virtual Dispatch {
public:
    virtual int32_t Count() = 0;
    virtual ShapeRef Item(int32_t index) = 0;
};

class Shapes : public virtual Dispatch {
public:
    virtual int32_t Count() = 0;
    virtual ShapeRef Item(const OleVariant& index) = 0;
    virtual std::shared_ptr<PowerPoint::Placeholders> Placeholders() = 0;
    virtual ShapeRef AddPicture(const std::u16string& fileName, MsoTriState linkToFile,
                                MsoTriState saveWithDocument, float left, float top, float width,
                                float height) = 0;
    virtual ShapeRef AddOLEObject(float left, float top, float width, float height,
                                  const std::u16string& className, const std::u16string& fileName,
                                  MsoTriState displayAsIcon, const std::u16string& iconFileName,
                                  int32_t iconIndex, const std::u16string& iconLabel,
                                  MsoTriState link) = 0;
};

class TextRange : public virtual Dispatch {
public:
    // Paragraphs are separated by "\r", line breaks inside a paragraph are "\v".
    virtual std::u16string Text() = 0;
};

class TextFrame : public virtual Dispatch {
public:
    virtual MsoTriState HasText() = 0;
    virtual std::shared_ptr<PowerPoint::TextRange> TextRange() = 0;
};

class OLEFormat : public virtual Dispatch {
public:
    virtual std::u16string ProgID() = 0;
    // The embedded object itself, to be queried for its own interfaces.
    virtual DispatchRef Object() = 0;
};

class Shape : public virtual Dispatch {
public:
    virtual std::u16string Name() = 0;
    virtual MsoShapeType Type() = 0;
    virtual int32_t Id() = 0;
    virtual float Left() = 0;
    virtual float Top() = 0;
    virtual float Width() = 0;
    virtual float Height() = 0;
    virtual std::shared_ptr<PowerPoint::TextFrame> TextFrame() = 0;
    virtual std::shared_ptr<PowerPoint::OLEFormat> OLEFormat() = 0;
    virtual void Select(MsoTriState replace) = 0;
    virtual void Delete() = 0;
    // Remembers this shape's formatting in the application, until the next pick-up.
    virtual void PickUp() = 0;
    // Gives this shape the formatting picked up last.
    virtual void Apply() = 0;
    // msoTrue when the shape can hold text; `TextFrame` raises for a shape that cannot.
    virtual MsoTriState HasTextFrame() = 0;
};

class FillFormat : public virtual Dispatch {
public:
    // Fills with the picture file, embedded and stretched over the whole area.
    virtual void UserPicture(const std::u16string& pictureFile) = 0;
};

class ShapeRange : public virtual Dispatch {
public:
    virtual int32_t Count() = 0;
    virtual ShapeRef Item(const OleVariant& index) = 0;
    virtual std::shared_ptr<PowerPoint::FillFormat> Fill() = 0;
};

class Selection : public virtual Dispatch {
public:
    virtual PpSelectionType Type() = 0;
    // The selected shapes; raises when the selection holds no shapes.
    virtual std::shared_ptr<PowerPoint::ShapeRange> ShapeRange() = 0;
};

class View : public virtual Dispatch {
public:
    // The slide shown, as a plain object reference to be queried for `Slide`.
    virtual DispatchRef Slide() = 0;
    virtual void GotoSlide(int32_t index) = 0;
};

class DocumentWindow : public virtual Dispatch {
public:
    virtual PpViewType ViewType() = 0;
    virtual std::shared_ptr<PowerPoint::View> View() = 0;
    virtual std::shared_ptr<PowerPoint::Selection> Selection() = 0;
};

class DocumentWindows : public virtual Dispatch {
public:
    virtual int32_t Count() = 0;
    virtual DocumentWindowRef Item(int32_t index) = 0;
};

// The application server component: binds to an application that is already running and drops
// the binding again, when told or when destroyed. It never asks the application to quit, so
// whoever runs it keeps it running: `AutoQuit` is always false.
class TPowerPointApplication {
public:
    virtual ~TPowerPointApplication() = default;

    // Binds to `Application`, dropping a previous binding first.
    void ConnectTo(ApplicationRef Application) { FDefaultInterface = std::move(Application); }
    void Disconnect() { FDefaultInterface.reset(); }
    // The bound application; empty when unbound.
    const ApplicationRef& DefaultInterface() const { return FDefaultInterface; }
    bool AutoQuit() const { return false; }

private:
    ApplicationRef FDefaultInterface;
};

} // namespace PowerPoint
