#pragma once

// The framework base of the model: the root object with its class descriptor, copyable
// persistent objects, owning collections with their change notifications, and components.

#include "model/w_Errors.h"
#include "model/w_TypInfo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// The root of every reflected class. Objects have identity and are never copied as values.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    // The descriptor of the object's most-derived reflected class.
    virtual TClass ClassType() const;
    const std::string& ClassName() const;
    bool InheritsFrom(TClass Class) const;
};

// An object whose state can be copied from another one (`Assign`).
class TPersistent : public TObject {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    // Copies `Source` into this object; the source decides how (`AssignTo`). A null source, or
    // one that does not know this object's class, raises "Cannot assign a %s to a %s".
    virtual void Assign(const TPersistent* Source);

protected:
    // Copies this object into `Dest`; the default refuses.
    virtual void AssignTo(TPersistent& Dest) const;
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

class TCollection;

// The pass that item constructors take. Only a collection issues it, so an item is only ever
// made by its collection, which inserts it once its constructors have all run.
class TItemCreation {
public:
    TCollection* Collection() const { return FCollection; }

private:
    friend class TCollection;
    explicit TItemCreation(TCollection* collection) : FCollection(collection) {}
    TCollection* FCollection;
};

// An item of a collection. It is created by its collection (`TCollection::Add`) and destroyed by
// `Free` (directly, or through `Delete`, `Clear` or the collection's destruction).
class TCollectionItem : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    TCollection* Collection() const { return FCollection; }
    // Position in the collection, 0-based; -1 while the item is still being constructed.
    int Index() const;

    // Destroys the item: first its own teardown (`BeforeDestruction`), then it leaves its
    // collection, which reports it while it is still intact, then it is deleted. The item is gone
    // on every path; when a handler raised on the way, the first error is raised afterwards.
    void Free();

protected:
    explicit TCollectionItem(const TItemCreation& creation) : FCollection(creation.Collection()) {}
    // Only `Free` deletes an item: a destructor could not report it with its type intact.
    ~TCollectionItem() override = default;
    // Teardown that must happen while the item is still in its collection.
    virtual void BeforeDestruction() {}

private:
    friend class TCollection;
    TCollection* FCollection;
};

// The factory that a collection item class puts into its descriptor, so that items of it can be
// created from a class reference (`TCollection::Add(TClass)`).
template <class T>
TCollectionItem* NewItem(const TItemCreation& creation) {
    return new T(creation);
}

// What a collection is told about its items.
enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// The ordered, owning collection: items in insertion order, each of the collection's item class
// or derived from it.
class TCollection : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    explicit TCollection(TClass ItemClass);
    // Destroys the items as `Clear` does.
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // The item at `Index` (0-based); outside 0..Count-1 raises "List index out of bounds (%d)".
    TCollectionItem* Items(int Index) const;

    // Creates an item of class `T` at the end and returns it. The collection is told *added*
    // before this returns, so a handler sees the item with its fields still at their defaults.
    // A class that is neither the item class nor derived from it raises "Invalid property
    // value" and nothing is created.
    template <class T>
    T* Add();
    // As `Add<T>`, for a class known only at run time (the template reader's items).
    TCollectionItem* Add(TClass Class);

    // Tells *deleting* about the item at `Index`, then destroys it (which tells *extracting*).
    void Delete(int Index);
    // Destroys every item, the last one first. Every item goes even when a handler raises; the
    // first error is raised afterwards.
    void Clear();

protected:
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
    // For the destructor of a collection that overrides `Notify`: it must empty itself while its
    // own `Notify` still runs. A destructor cannot raise, so handlers' errors end here.
    void DestroyItems() noexcept;

private:
    friend class TCollectionItem;
    // Refuses a class whose items may not go in, and makes room for one item so that inserting
    // it cannot fail.
    void PrepareInsert(TClass Class);
    TCollectionItem* InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem& Item) noexcept;

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;
};

template <class T>
T* TCollection::Add() {
    static_assert(std::is_base_of_v<TCollectionItem, T>,
                  "only collection items go in a collection");
    PrepareInsert(T::StaticClass());
    return static_cast<T*>(InsertItem(new T(TItemCreation(this))));
}

// A component: a named, tagged object. The owner given at creation is recorded only; whoever
// creates a component owns it.
class TComponent : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    explicit TComponent(TComponent* AOwner = nullptr) : FOwner(AOwner) {}
    TComponent* Owner() const { return FOwner; }

    std::string Name;
    int32_t Tag = 0;

private:
    TComponent* FOwner;
};

// Calls an event if it is assigned. The call runs on a copy, so a handler that reassigns the event
// does not destroy itself while it runs.
template <class... Args>
void CallEvent(const std::function<void(Args...)>& event, std::type_identity_t<Args>... args) {
    if (!event)
        return;
    const std::function<void(Args...)> handler = event;
    handler(args...);
}

// How `TWCollection` reports a change (the misspelling is the established name).
enum TWCollectionStatus { wAdded = 0, wDeleteing = 1 };

// Sender is the collection that changed, Item the item concerned.
using TOnChanged =
    std::function<void(TObject* Sender, TCollectionItem* Item, TWCollectionStatus Status)>;

// The collection of the model and the layout: knows the object that holds it and reports every
// insertion (`wAdded`) and removal (`wDeleteing`) through `OnChanged`. `Delete(i)` reports the
// same item twice (before destruction starts and as it leaves).
class TWCollection : public TCollection {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    TWCollection(TClass ItemClass, TPersistent* Owner);
    ~TWCollection() override;

    // The object that created and holds this collection; not owned.
    TPersistent* Owner() const { return FOwner; }

    TOnChanged OnChanged;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    TPersistent* FOwner;
};
