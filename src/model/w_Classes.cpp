/*
 * Implements the reflected root classes, copying between persistent objects, and the owning
 * collections. Each class returns one function-local static descriptor naming its parent, so
 * `ClassName` and `InheritsFrom` resolve through the most-derived class. A collection holds raw
 * item pointers: an item enters only through `Add` (`PrepareInsert`, creation, then `InsertItem`,
 * which reports it added), and leaves only through `TCollectionItem::Free`, which tears it down,
 * reports it, removes it and deletes it. Multi-step removals gather the first exception and raise
 * it only once the item is gone.
 */
#include "model/w_Classes.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace {

// Runs one step of a removal and keeps the first error, so that the remaining steps still run.
template <class Step>
void keepFirstFailure(std::exception_ptr& failure, Step&& step) {
    try {
        step();
    } catch (...) {
        // Only the first error survives; later ones are dropped.
        if (!failure)
            failure = std::current_exception();
    }
}

void raiseIfFailed(const std::exception_ptr& failure) {
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

TClass TObject::StaticClass() {
    // Built once on first call; a null parent marks the root of the hierarchy.
    static const TMetaClass meta("TObject", nullptr);
    return &meta;
}

TClass TObject::ClassType() const {
    return StaticClass();
}

const std::string& TObject::ClassName() const {
    return ClassType()->ClassName();
}

bool TObject::InheritsFrom(TClass Class) const {
    return ClassType()->InheritsFrom(Class);
}

TClass TPersistent::StaticClass() {
    static const TMetaClass meta("TPersistent", TObject::StaticClass());
    return &meta;
}

TClass TPersistent::ClassType() const {
    return StaticClass();
}

void TPersistent::Assign(const TPersistent* Source) {
    // `AssignError` never returns, so the dereference below never sees a null source.
    if (!Source)
        AssignError(nullptr);
    // The source decides how to copy. The default `AssignTo` makes the destination raise with the
    // source named first, e.g. "Cannot assign a TTSlide to a TTShape".
    Source->AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& Dest) const {
    Dest.AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const {
    const std::string sourceName = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

TClass TCollectionItem::StaticClass() {
    static const TMetaClass meta("TCollectionItem", TPersistent::StaticClass());
    return &meta;
}

TClass TCollectionItem::ClassType() const {
    return StaticClass();
}

int TCollectionItem::Index() const {
    // A linear search. During construction the item is not yet in `FItems`, so it yields -1.
    const auto& items = FCollection->FItems;
    const auto found = std::find(items.begin(), items.end(), this);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void TCollectionItem::Free() {
    std::exception_ptr failure;
    // Teardown runs while the item is still listed. Then the collection is told *extracting*, the
    // item is removed and deleted, and only after that is an error raised.
    keepFirstFailure(failure, [this] { BeforeDestruction(); });
    keepFirstFailure(failure, [this] { FCollection->Notify(this, cnExtracting); });
    FCollection->RemoveItem(*this);
    delete this;
    raiseIfFailed(failure);
}

TClass TCollection::StaticClass() {
    static const TMetaClass meta("TCollection", TPersistent::StaticClass());
    return &meta;
}

TClass TCollection::ClassType() const {
    return StaticClass();
}

TCollection::TCollection(TClass ItemClass) : FItemClass(ItemClass) {}

TCollection::~TCollection() {
    DestroyItems();
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
    return FItems[static_cast<size_t>(Index)];
}

TCollectionItem* TCollection::Add(TClass Class) {
    PrepareInsert(Class);
    // `PrepareInsert` runs before creation, so a refused class creates nothing.
    return InsertItem(Class->CreateItem(TItemCreation(this)));
}

void TCollection::Delete(int Index) {
    TCollectionItem* item = Items(Index);
    // The item is reported twice: *deleting* here and *extracting* inside `Free`.
    Notify(item, cnDeleting);
    item->Free();
}

void TCollection::Clear() {
    std::exception_ptr failure;
    // `Free` removes the last item even when it raises, so the loop always shrinks and ends.
    while (!FItems.empty())
        keepFirstFailure(failure, [this] { FItems.back()->Free(); });
    raiseIfFailed(failure);
}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::DestroyItems() noexcept {
    try {
        Clear();
    } catch (...) {
        // Clear has destroyed every item regardless; a destructor has no one to report to.
    }
}

void TCollection::PrepareInsert(TClass Class) {
    if (!Class || !Class->InheritsFrom(FItemClass))
        throw EPropertyError("Invalid property value");
    // Capacity doubles with a floor of 8 (0 becomes 8, 8 becomes 16), so the `push_back` in
    // `InsertItem` never reallocates.
    if (FItems.size() == FItems.capacity())
        FItems.reserve(std::max<size_t>(8, FItems.capacity() * 2));
}

TCollectionItem* TCollection::InsertItem(TCollectionItem* Item) {
    FItems.push_back(Item); // cannot fail: PrepareInsert made room
    try {
        Notify(Item, cnAdded);
    } catch (...) {
        // A handler that fails on an insertion must not leave the item half reported: it goes
        // again (reported as leaving), and the handler's error is the one raised.
        try {
            // Errors from this `Free` are swallowed so that the handler's original error is the
            // one rethrown.
            Item->Free();
        } catch (...) {
        }
        throw;
    }
    return Item;
}

void TCollection::RemoveItem(TCollectionItem& Item) noexcept {
    // Searched from the end: Clear and the destructor remove the last item.
    const auto found = std::find(FItems.rbegin(), FItems.rend(), &Item);
    // `Free` only passes items of this collection. `std::next(found).base()` is the forward
    // iterator to the same element; for `rbegin` it is `end() - 1`.
    FItems.erase(std::next(found).base());
}

TClass TComponent::StaticClass() {
    // The template reader can set `Name` and `Tag` by name.
    static const TMetaClass meta(
        "TComponent", TPersistent::StaticClass(),
        {PublishedField("Name", &TComponent::Name), PublishedField("Tag", &TComponent::Tag)});
    return &meta;
}

TClass TComponent::ClassType() const {
    return StaticClass();
}

TClass TWCollection::StaticClass() {
    static const TMetaClass meta("TWCollection", TCollection::StaticClass());
    return &meta;
}

TClass TWCollection::ClassType() const {
    return StaticClass();
}

TWCollection::TWCollection(TClass ItemClass, TPersistent* Owner)
    : TCollection(ItemClass), FOwner(Owner) {}

TWCollection::~TWCollection() {
    // Emptied here while this class's `Notify` is still the one called. In the base destructor,
    // `OnChanged` would no longer be reached.
    DestroyItems();
}

void TWCollection::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    // Both *extracting* and *deleting* become `wDeleteing`.
    CallEvent(OnChanged, this, Item, Action == cnAdded ? wAdded : wDeleteing);
}
