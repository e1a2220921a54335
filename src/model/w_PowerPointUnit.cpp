/*
 * Implements the presentation model. A presentation owns a collection of slides, and each slide
 * owns a collection of shapes. A slide forwards its shape changes to its slides collection's
 * `OnChanged`, where the presentation keeps `ShapeList`, a flat list of every shape in the order
 * the shapes were added. A shape group holds copies of shapes keyed by `ShapeID`. `TDovudor` owns
 * a presentation and a collection of groups, and reports group additions and removals through
 * `OnGroupChange`.
 */
#include "model/w_PowerPointUnit.h"

#include "automation/WideStrings.h"

#include <algorithm>
#include <iterator>

namespace {

// The template reader creates the presentation's slides and shapes by class name.
[[maybe_unused]] const bool modelClassesRegistered = [] {
    // Runs during static initialisation of this unit, before any template is read.
    RegisterClass(TTPresentation::StaticClass());
    RegisterClass(TTSlide::StaticClass());
    RegisterClass(TTShape::StaticClass());
    return true;
}();

} // namespace

// --- TTShape ----------------------------------------------------------------------------------

TClass TTShape::StaticClass() {
    // `NewItem<TTShape>` is the factory that `TCollection::Add(TClass)` uses to create shapes by
    // class.
    static const TMetaClass meta("TTShape", TCollectionItem::StaticClass(),
                                 {PublishedField("IsTitle", &TTShape::IsTitle),
                                  PublishedField("OleType", &TTShape::OleType),
                                  PublishedField("ShapeID", &TTShape::ShapeID),
                                  PublishedField("ShapeName", &TTShape::ShapeName),
                                  PublishedField("ShapeType", &TTShape::ShapeType),
                                  PublishedField("SlideID", &TTShape::SlideID)},
                                 &NewItem<TTShape>);
    return &meta;
}

TClass TTShape::ClassType() const {
    return StaticClass();
}

void TTShape::AssignTo(TPersistent& Dest) const {
    // A destination that is not a shape falls back to the base class, which raises
    // `EConvertError`.
    auto* target = dynamic_cast<TTShape*>(&Dest);
    if (!target) {
        TCollectionItem::AssignTo(Dest);
        return;
    }
    // All six published fields are copied. Keeping `ShapeID` is what lets groups match a copy to
    // its original.
    target->IsTitle = IsTitle;
    target->OleType = OleType;
    target->ShapeName = ShapeName;
    target->ShapeType = ShapeType;
    target->SlideID = SlideID;
    target->ShapeID = ShapeID;
}

// --- TTSlide ----------------------------------------------------------------------------------

TClass TTSlide::StaticClass() {
    static const TMetaClass meta("TTSlide", TCollectionItem::StaticClass(),
                                 {PublishedField("Shapes", &TTSlide::Shapes),
                                  PublishedField("SlideID", &TTSlide::SlideID),
                                  PublishedField("SlideName", &TTSlide::SlideName),
                                  PublishedField("Title", &TTSlide::Title)},
                                 &NewItem<TTSlide>);
    return &meta;
}

TClass TTSlide::ClassType() const {
    return StaticClass();
}

TTSlide::TTSlide(const TItemCreation& creation)
    : TCollectionItem(creation),
      FShapes(std::make_unique<TWCollection>(TTShape::StaticClass(), this)), Shapes(FShapes.get()) {
    // Sender stays the shapes collection, and Item stays the shape.
    Shapes->OnChanged = [this](TObject* Sender, TCollectionItem* Item, TWCollectionStatus Status) {
        ShapesChanged(Sender, Item, Status);
    };
}

TTSlide::~TTSlide() = default;

TTShape* TTSlide::ShapeByIndex(int Index) const {
    return static_cast<TTShape*>(Shapes->Items(Index));
}

// `Free` calls this while the slide is still in the slides collection. Each cleared shape is
// therefore reported to the presentation, which drops it from `ShapeList`.
void TTSlide::BeforeDestruction() {
    // Emptied, not deleted: a handler told about this slide leaving may still read `Shapes`.
    Shapes->Clear();
}

void TTSlide::ShapesChanged(TObject* Sender, TCollectionItem* Item, TWCollectionStatus Status) {
    // Forwarded unchanged, so the presentation's `SlidesChanged` receives shape items as well as
    // slide items.
    if (auto* slides = dynamic_cast<TWCollection*>(Collection()))
        CallEvent(slides->OnChanged, Sender, Item, Status);
}

// --- TTPresentation ---------------------------------------------------------------------------

TClass TTPresentation::StaticClass() {
    static const TMetaClass meta(
        "TTPresentation", TComponent::StaticClass(),
        {PublishedField("Name", &TTPresentation::Name),
         PublishedField("Layout", &TTPresentation::Layout),
         PublishedField("PreName", &TTPresentation::PreName),
         PublishedField("PresentationName", &TTPresentation::PresentationName),
         PublishedField("Slides", &TTPresentation::Slides)});
    return &meta;
}

TClass TTPresentation::ClassType() const {
    return StaticClass();
}

TTPresentation::TTPresentation(TComponent* AOwner)
    : TComponent(AOwner), FSlides(std::make_unique<TWCollection>(TTSlide::StaticClass(), this)),
      Slides(FSlides.get()) {
    Slides->OnChanged = [this](TObject* Sender, TCollectionItem* Item, TWCollectionStatus Status) {
        SlidesChanged(Sender, Item, Status);
    };
}

TTPresentation::~TTPresentation() {
    // The slides go first: each shape's removal takes its entry out while the list still exists.
    FSlides.reset();
}

TTSlide* TTPresentation::SlideByIndex(int Index) const {
    return static_cast<TTSlide*>(Slides->Items(Index));
}

TTShape* TTPresentation::ShapeByIndex(int Index) const {
    // Positions are global across slides, in order of addition. For example, if two shapes are
    // added to slide 0 and then one to slide 1, index 2 is the shape of slide 1.
    if (Index < 0 || Index >= ShapeCount())
        throw EListError(Index);
    return ShapeList[static_cast<size_t>(Index)];
}

void TTPresentation::SlidesChanged(TObject*, TCollectionItem* Item, TWCollectionStatus Status) {
    // Slide items are not shapes and are ignored; only shapes are tracked.
    auto* shape = dynamic_cast<TTShape*>(Item);
    if (!shape)
        return;
    // `Delete` reports the same shape twice. The second search finds nothing, and the check below
    // skips the erase.
    if (Status == wAdded) {
        ShapeList.push_back(shape);
        return;
    }
    // A shape has one entry at most, so the search may start at the end, where the shapes of
    // the last slide lie: clearing the slides then costs no scan.
    const auto found = std::find(ShapeList.rbegin(), ShapeList.rend(), shape);
    if (found != ShapeList.rend())
        ShapeList.erase(std::next(found).base());
}

// --- TShapeGroup ------------------------------------------------------------------------------

TClass TShapeGroup::StaticClass() {
    static const TMetaClass meta("TShapeGroup", TCollectionItem::StaticClass(), {},
                                 &NewItem<TShapeGroup>);
    return &meta;
}

TClass TShapeGroup::ClassType() const {
    return StaticClass();
}

// No handler is set on this collection, so group copies never reach any `ShapeList`.
TShapeGroup::TShapeGroup(const TItemCreation& creation)
    : TCollectionItem(creation),
      FShapes(std::make_unique<TWCollection>(TTShape::StaticClass(), this)), Shapes(FShapes.get()) {
}

TShapeGroup::~TShapeGroup() = default;

void TShapeGroup::BeforeDestruction() {
    Shapes->Clear();
}

void TShapeGroup::AddShape(const TTShape* Shape) {
    if (!Shape)
        throw EInvalidPointer();
    // A second shape with the same ID is ignored.
    if (IndexOfShape(Shape->ShapeID) >= 0)
        return;
    // The group holds a copy. The new shape is reported added with default fields, and then the
    // source's fields are copied into it.
    Shapes->Add<TTShape>()->Assign(Shape);
}

void TShapeGroup::RemoveShape(const TTShape* Shape) {
    if (!Shape)
        throw EInvalidPointer();
    // Matched by ID, so passing an original slide shape removes its copy.
    const int index = IndexOfShape(Shape->ShapeID);
    if (index >= 0)
        Shapes->Delete(index);
}

int TShapeGroup::IndexOfShape(int32_t ShapeID) const {
    // Returns the first shape with the ID, or -1 when there is none.
    for (int i = 0; i < ShapeCount(); ++i) {
        if (ShapeByIndex(i)->ShapeID == ShapeID)
            return i;
    }
    return -1;
}

TTShape* TShapeGroup::ShapeByIndex(int Index) const {
    return static_cast<TTShape*>(Shapes->Items(Index));
}

// --- TDovudor ---------------------------------------------------------------------------------

TClass TDovudor::StaticClass() {
    static const TMetaClass meta("TDovudor", TComponent::StaticClass(),
                                 {PublishedField("Presentation", &TDovudor::Presentation)});
    return &meta;
}

TClass TDovudor::ClassType() const {
    return StaticClass();
}

TDovudor::TDovudor(TComponent* AOwner)
    : TComponent(AOwner), FPresentation(std::make_unique<TTPresentation>()),
      FGroups(std::make_unique<TWCollection>(TShapeGroup::StaticClass(), this)),
      Groups(FGroups.get()), Presentation(FPresentation.get()) {}

// The groups go before the presentation, in this explicit order.
TDovudor::~TDovudor() {
    FGroups.reset();
    FPresentation.reset();
}

TShapeGroup* TDovudor::AddGroup(const std::u16string& Name) {
    auto* group = Groups->Add<TShapeGroup>();
    group->GroupName = automation::toAnsi(Name);
    // Called after the name is set. The collection's own `OnChanged`, if set, already reported the
    // group during `Add`, while its name was still empty.
    CallEvent(OnGroupChange, wAdded, group);
    return group;
}

void TDovudor::DeleteGroup(TShapeGroup* Group) {
    // A null group or a group from another collection raises `EInvalidPointer`.
    if (!Group || Group->Collection() != Groups)
        throw EInvalidPointer();
    // Told before `Free`, so the handler still sees the group intact.
    CallEvent(OnGroupChange, wDeleteing, Group);
    Group->Free();
}
