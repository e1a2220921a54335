/*
 * Tests the item collection: creating items by class, when and how often its change handler is
 * called, and each way an item leaves it, by Free, Delete, Clear or the collection's destructor.
 * It also covers refused indexes and classes, handler errors, and Assign between unrelated
 * classes. The fixture gives the collection a recording handler, so each test reads back the
 * Report list of what the handler saw at each call. The probe classes keep static counters, so a
 * test can check how many instances were built or are still alive.
 */
#include "model/w_Classes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An item that counts the live instances of its kind, so tests can see what was created and
// destroyed.
class TProbeItem : public TCollectionItem {
public:
    // The metaclass is a function-local static, so every call returns the same pointer. It names
    // the parent class and a NewItem<TProbeItem> factory. The collection checks ancestry against
    // it and needs the factory to construct an item (see
    // ClassThatCannotBeCreatedAsAnItemIsRefused).
    static TClass StaticClass() {
        static const TMetaClass meta("TProbeItem", TCollectionItem::StaticClass(), {},
                                     &NewItem<TProbeItem>);
        return &meta;
    }
    TClass ClassType() const override { return StaticClass(); }

    // The destructor is protected, so outside code cannot delete an item directly. Items end only
    // through Free, Delete, Clear or the owning collection, which is what these tests exercise.
    explicit TProbeItem(const TItemCreation& creation) : TCollectionItem(creation) { ++alive; }

    int Value = 0;
    // One counter is shared by TProbeItem and TDerivedProbe, because the derived constructor runs
    // this base constructor. It is static and outlives each test, so SetUp resets it.
    static inline int alive = 0;

protected:
    ~TProbeItem() override { --alive; }
};

class TDerivedProbe : public TProbeItem {
public:
    static TClass StaticClass() {
        static const TMetaClass meta("TDerivedProbe", TProbeItem::StaticClass(), {},
                                     &NewItem<TDerivedProbe>);
        return &meta;
    }
    TClass ClassType() const override { return StaticClass(); }

    explicit TDerivedProbe(const TItemCreation& creation) : TProbeItem(creation) {}

    // The destructor overwrites this with "destroyed". A handler that reads "intact" therefore ran
    // before destruction of the most-derived part began.
    std::string Label = "intact";

protected:
    ~TDerivedProbe() override { Label = "destroyed"; }
};

// Derives from TCollectionItem but not from TProbeItem, so the fixture's collection must refuse
// it. The constructed counter proves the refusal happens before any instance is built.
class TForeignItem : public TCollectionItem {
public:
    static TClass StaticClass() {
        static const TMetaClass meta("TForeignItem", TCollectionItem::StaticClass(), {},
                                     &NewItem<TForeignItem>);
        return &meta;
    }
    TClass ClassType() const override { return StaticClass(); }

    explicit TForeignItem(const TItemCreation& creation) : TCollectionItem(creation) {
        ++constructed;
    }

    static inline int constructed = 0;
};

// What a handler saw at the moment it was called.
struct Report {
    TCollectionItem* item;
    TWCollectionStatus status;
    // Capturing Count and Index during the call shows whether the item was already in, or still
    // in, the list when reported.
    int count;         // the collection's Count during the call
    int index;         // the item's Index during the call
    int value;         // TProbeItem::Value
    std::string label; // TDerivedProbe::Label, empty when the item is not one
};

class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static and survives from earlier tests, so it is set back to zero before
        // each one.
        TProbeItem::alive = 0;
        collection.OnChanged = [this](TObject* sender, TCollectionItem* item,
                                      TWCollectionStatus status) {
            EXPECT_EQ(sender, &collection);
            // The casts tell the item's kind; -1 and an empty label mark items that are not
            // probes.
            auto* probe = dynamic_cast<TProbeItem*>(item);
            auto* derived = dynamic_cast<TDerivedProbe*>(item);
            reports.push_back({item, status, collection.Count(), item->Index(),
                               probe ? probe->Value : -1, derived ? derived->Label : ""});
        };
    }

    // Declared before the collection, which reports to them until it is gone.
    std::vector<Report> reports;
    TPersistent owner;
    // The item class is TProbeItem, so only it and its descendants are accepted. Owner() returns
    // &owner.
    TWCollection collection{TProbeItem::StaticClass(), &owner};
};

// Add<T> and Add(cls) both call the handler from inside the creation. So the handler sees Value
// still 0, not the 7 set after Add returns, and count 1 with index 0 shows the item was already
// inserted.
TEST_F(CollectionTest, AddReportsTheItemFromInsideItsCreationBeforeTheCreatorSetsFields) {
    TDerivedProbe* first = collection.Add<TDerivedProbe>();
    first->Value = 7;
    // Add(cls) returns the base item pointer, hence the cast.
    auto* second = static_cast<TProbeItem*>(collection.Add(TProbeItem::StaticClass()));

    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].item, first);
    EXPECT_EQ(reports[0].status, wAdded);
    EXPECT_EQ(reports[0].value, 0) << "the handler sees the item before its fields are set";
    EXPECT_EQ(reports[0].label, "intact") << "the most-derived type is complete";
    EXPECT_EQ(reports[0].count, 1);
    EXPECT_EQ(reports[0].index, 0);
    EXPECT_EQ(reports[1].item, second);
    EXPECT_EQ(reports[1].index, 1);

    EXPECT_EQ(collection.Owner(), &owner);
    EXPECT_EQ(first->Collection(), &collection);
    EXPECT_EQ(collection.Items(0), first);
    EXPECT_EQ(collection.Items(1), second);
    EXPECT_EQ(second->Index(), 1);
}

// Free reports once, while the victim is still at index 1 of 3 items. Afterwards the count is 2,
// two probes are alive, and the former third item has moved to index 1.
TEST_F(CollectionTest, FreeReportsOnceWhileTheItemIsIntactAndStillInTheCollection) {
    collection.Add<TProbeItem>();
    auto* victim = collection.Add<TDerivedProbe>();
    victim->Value = 5;
    collection.Add<TProbeItem>();
    // Drops the three wAdded reports so only the removal is examined.
    reports.clear();

    victim->Free();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].item, victim);
    EXPECT_EQ(reports[0].status, wDeleteing);
    EXPECT_EQ(reports[0].label, "intact");
    EXPECT_EQ(reports[0].value, 5);
    EXPECT_EQ(reports[0].count, 3);
    EXPECT_EQ(reports[0].index, 1);
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_EQ(TProbeItem::alive, 2);
    EXPECT_EQ(collection.Items(1)->Index(), 1);
}

// Delete(1) calls the handler twice for the same item, both times with wDeleteing and Count still
// 2. Only then is the item destroyed, leaving one alive.
TEST_F(CollectionTest, DeleteReportsTheSameItemTwiceThenDestroysIt) {
    collection.Add<TProbeItem>();
    auto* victim = collection.Add<TDerivedProbe>();
    reports.clear();

    collection.Delete(1);

    ASSERT_EQ(reports.size(), 2u);
    for (const Report& r : reports) {
        EXPECT_EQ(r.item, victim);
        EXPECT_EQ(r.status, wDeleteing);
        EXPECT_EQ(r.label, "intact");
        EXPECT_EQ(r.count, 2);
    }
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_EQ(TProbeItem::alive, 1);
}

// Clear reports the items in the order created[2], created[1], created[0], and leaves no probe
// alive.
TEST_F(CollectionTest, ClearAndDestructionDestroyEveryItemLastFirst) {
    std::vector<TCollectionItem*> created;
    for (int i = 0; i < 3; ++i)
        created.push_back(collection.Add<TProbeItem>());
    reports.clear();

    collection.Clear();

    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].item, created[2]);
    EXPECT_EQ(reports[1].item, created[1]);
    EXPECT_EQ(reports[2].item, created[0]);
    EXPECT_EQ(collection.Count(), 0);
    EXPECT_EQ(TProbeItem::alive, 0);

    std::vector<TCollectionItem*> destroyed;
    {
        // A collection with a null owner. Leaving the block runs its destructor, which reports its
        // items last-first.
        TWCollection doomed(TProbeItem::StaticClass(), nullptr);
        doomed.OnChanged = [&](TObject*, TCollectionItem* item, TWCollectionStatus status) {
            if (status == wDeleteing)
                destroyed.push_back(item);
        };
        // Added in the order probe then derived, so the expected destruction order is derived then
        // probe.
        created = {doomed.Add<TProbeItem>(), doomed.Add<TDerivedProbe>()};
    }
    EXPECT_EQ(destroyed, (std::vector<TCollectionItem*>{created[1], created[0]}))
        << "a collection reports its items as it destroys them";
    EXPECT_EQ(TProbeItem::alive, 0);
}

// With two items the refused indexes are -1, 2 (equal to Count) and 1000. For 2 the message is
// "List index out of bounds (2)".
TEST_F(CollectionTest, IndexOutsideTheItemsIsRefusedWithItsNumber) {
    collection.Add<TProbeItem>();
    collection.Add<TProbeItem>();
    for (int index : {-1, 2, 1000}) {
        const std::string expected = "List index out of bounds (" + std::to_string(index) + ")";
        try {
            collection.Items(index);
            ADD_FAILURE() << "Items(" << index << ") did not fail";
        } catch (const EListError& e) {
            EXPECT_EQ(e.what(), expected);
        }
        EXPECT_THROW(collection.Delete(index), EListError);
    }
    EXPECT_EQ(collection.Count(), 2);
    // The two reports are the wAdded of the two Add calls at the start.
    EXPECT_EQ(reports.size(), 2u) << "failed calls report nothing";
}

// An unrelated item class, the plain item base, TPersistent and null all raise EPropertyError. The
// foreign constructor count stays 0, so the class is checked before anything is built.
TEST_F(CollectionTest, ItemOfAForeignClassIsRefusedAndNotCreated) {
    TForeignItem::constructed = 0;
    const TClass refused[] = {TForeignItem::StaticClass(), TCollectionItem::StaticClass(),
                              TPersistent::StaticClass(), nullptr};
    for (TClass cls : refused) {
        try {
            collection.Add(cls);
            ADD_FAILURE() << "class " << (cls ? cls->ClassName() : "null") << " was accepted";
        } catch (const EPropertyError& e) {
            EXPECT_STREQ(e.what(), "Invalid property value");
        }
    }
    EXPECT_THROW(collection.Add<TForeignItem>(), EPropertyError);

    EXPECT_EQ(TForeignItem::constructed, 0);
    EXPECT_EQ(collection.Count(), 0);
    EXPECT_TRUE(reports.empty());

    // A class derived from the item class is welcome, also when named at run time.
    EXPECT_NE(dynamic_cast<TDerivedProbe*>(collection.Add(TDerivedProbe::StaticClass())), nullptr);
}

TEST_F(CollectionTest, ClassThatCannotBeCreatedAsAnItemIsRefused) {
    // Derived from the item class but without a factory: nothing to construct.
    static const TMetaClass abstractProbe("TAbstractProbe", TProbeItem::StaticClass());
    EXPECT_THROW(collection.Add(&abstractProbe), EPropertyError);
    EXPECT_EQ(collection.Count(), 0);
}

TEST_F(CollectionTest, HandlerErrorsLeaveTheCollectionConsistent) {
    for (int i = 0; i < 3; ++i)
        collection.Add<TProbeItem>();
    // The recorder is kept so the throwing handler below can still log before it throws.
    const TOnChanged recorder = collection.OnChanged;

    // A refused insertion is taken back, reported as leaving, and the handler's error is raised.
    collection.OnChanged = [&](TObject* s, TCollectionItem* item, TWCollectionStatus status) {
        recorder(s, item, status);
        if (status == wAdded)
            throw std::runtime_error("refused");
    };
    reports.clear();
    // The item is added, the handler throws, and the item is removed again. That gives two
    // reports, wAdded then wDeleteing, with Count and the alive counter back at 3.
    EXPECT_THROW(collection.Add<TProbeItem>(), std::runtime_error);
    EXPECT_EQ(collection.Count(), 3);
    EXPECT_EQ(TProbeItem::alive, 3);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].status, wDeleteing);

    // Removals go on past a failing handler; the first error is raised at the end.
    collection.OnChanged = [](TObject*, TCollectionItem*, TWCollectionStatus) {
        throw std::runtime_error("removal refused");
    };
    // Every removal throws, yet Clear still empties the collection and destroys all three probes
    // before raising an error.
    EXPECT_THROW(collection.Clear(), std::runtime_error);
    EXPECT_EQ(collection.Count(), 0);
    EXPECT_EQ(TProbeItem::alive, 0);
}

TEST_F(CollectionTest, HandlerMayReplaceItselfWhileItRuns) {
    int calls = 0;
    collection.OnChanged = [&](TObject*, TCollectionItem*, TWCollectionStatus) {
        collection.OnChanged = nullptr; // destroys the stored handler during its own call
        ++calls;
    };
    // The first Add runs the handler, which clears OnChanged. The second Add then finds no
    // handler, so calls stays 1.
    collection.Add<TProbeItem>();
    collection.Add<TProbeItem>();
    EXPECT_EQ(calls, 1);
}

// Assign from an unrelated class raises EConvertError naming both classes; a null source is named
// "nil".
TEST(Assign, RefusesObjectsThatDoNotKnowEachOther) {
    TPersistent target;
    TComponent source;
    try {
        target.Assign(&source);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TPersistent");
    }
    try {
        target.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a nil to a TPersistent");
    }
}

} // namespace
