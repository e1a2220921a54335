#pragma once

// The presentation model: the open presentation with its slides and their shapes, and the
// user's shape groups, under the root `TDovudor`. Shapes and slides keep PowerPoint's identities
// (slide id, slide name, shape name, shape id) so that the PowerPoint objects can be found again.

#include "model/w_Classes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One shape of a slide, or a group member's copy of one.
class TTShape : public TCollectionItem {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    explicit TTShape(const TItemCreation& creation) : TCollectionItem(creation) {}

    // Published, in this order.
    bool IsTitle = false;
    std::u16string OleType; // ProgID of an embedded OLE object; otherwise empty
    int32_t ShapeID = 0;    // unique within its slide only
    std::u16string ShapeName;
    int32_t ShapeType = 0; // PowerPoint's shape type code, stored unchanged
    int32_t SlideID = 0;

protected:
    ~TTShape() override = default;
    // Copies the six fields into another shape; any other destination is refused.
    void AssignTo(TPersistent& Dest) const override;
};

// One slide. Changes of its shapes are forwarded to the handler of the collection it lies in.
class TTSlide : public TCollectionItem {
private:
    std::unique_ptr<TWCollection> FShapes;

public:
    static TClass StaticClass();
    TClass ClassType() const override;

    explicit TTSlide(const TItemCreation& creation);

    // The shape at `Index` of `Shapes`; outside raises "List index out of bounds (%d)".
    TTShape* ShapeByIndex(int Index) const;

    // Published, in this order.
    TWCollection* const Shapes; // of TTShape, owned by the slide, owner = the slide
    int32_t SlideID = 0;
    std::u16string SlideName;
    std::string Title; // 8-bit string

protected:
    ~TTSlide() override;
    // The shapes go before the slide leaves its collection, so their removal is still forwarded.
    void BeforeDestruction() override;

private:
    void ShapesChanged(TObject* Sender, TCollectionItem* Item, TWCollectionStatus Status);
};

// The presentation: its slides, and the list of every shape that lies on one of them.
class TTPresentation : public TComponent {
private:
    // Every shape on a slide of `Slides`, in insertion order; refers, does not own. Declared
    // before the slides so that it outlives them: their shapes' removals still reach it.
    std::vector<TTShape*> ShapeList;
    std::unique_ptr<TWCollection> FSlides;

public:
    static TClass StaticClass();
    TClass ClassType() const override;

    explicit TTPresentation(TComponent* AOwner = nullptr);
    ~TTPresentation() override;

    // The slide at `Index` of `Slides`; outside raises "List index out of bounds (%d)".
    TTSlide* SlideByIndex(int Index) const;
    int ShapeCount() const { return static_cast<int>(ShapeList.size()); }
    // The `Index`-th shape of the presentation; outside raises "List index out of bounds (%d)".
    TTShape* ShapeByIndex(int Index) const;

    // Published, in this order (`Tag` is the component's).
    std::u16string Name; // the component name, as a wide string
    int32_t Layout = 0;
    std::u16string PreName; // PowerPoint's name of the presentation
    std::u16string PresentationName;
    TWCollection* const Slides; // of TTSlide, owned, owner = the presentation

private:
    void SlidesChanged(TObject* Sender, TCollectionItem* Item, TWCollectionStatus Status);
};

// A user's group of shapes: copies of model shapes, one per shape id.
class TShapeGroup : public TCollectionItem {
private:
    std::unique_ptr<TWCollection> FShapes;

public:
    static TClass StaticClass();
    TClass ClassType() const override;

    explicit TShapeGroup(const TItemCreation& creation);

    // Adds a copy of `Shape` unless a member has its `ShapeID` already.
    void AddShape(const TTShape* Shape);
    // Destroys the member with `Shape`'s `ShapeID`, if there is one.
    void RemoveShape(const TTShape* Shape);
    // Position of the first member with `ShapeID`, or -1.
    int IndexOfShape(int32_t ShapeID) const;
    int ShapeCount() const { return Shapes->Count(); }
    // The member at `Index`; outside raises "List index out of bounds (%d)".
    TTShape* ShapeByIndex(int Index) const;

    TWCollection* const Shapes; // of TTShape, owned, owner = the group
    std::string GroupName;      // 8-bit string

protected:
    ~TShapeGroup() override;
    void BeforeDestruction() override;
};

using TOnGroupChange = std::function<void(TWCollectionStatus Status, TShapeGroup* Group)>;

// The root of the model: the presentation and the user's groups.
class TDovudor : public TComponent {
private:
    // Declared in construction order; destroyed in reverse, so the groups go first.
    std::unique_ptr<TTPresentation> FPresentation;
    std::unique_ptr<TWCollection> FGroups;

public:
    static TClass StaticClass();
    TClass ClassType() const override;

    explicit TDovudor(TComponent* AOwner = nullptr);
    ~TDovudor() override;

    // Creates a group at the end of `Groups`, named `Name` as an 8-bit string, and reports it.
    TShapeGroup* AddGroup(const std::u16string& Name);
    // Reports `Group` while it can still be read, then destroys it with its members. A group that
    // is not one of `Groups` raises "Invalid pointer operation" and nothing happens.
    void DeleteGroup(TShapeGroup* Group);

    TWCollection* const Groups; // of TShapeGroup, owned, owner = this object
    TOnGroupChange OnGroupChange;
    TTPresentation* const Presentation; // published; owned
};
