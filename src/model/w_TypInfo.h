#pragma once

// Published-property reflection and the class registry: each reflected class has a descriptor
// (its metaclass) that names it, knows its parent, lists its published properties and, for a
// collection item class, creates an item of it in a collection. The template reader sets
// properties by name and creates items by class name through this unit.

#include "automation/OleVariant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TObject;
class TCollectionItem;
class TItemCreation;
class TMetaClass;

// A class reference, as `ClassType` returns it.
using TClass = const TMetaClass*;

// The kinds of published properties.
enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString, // 8-bit string in the system code page
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkWString,
    tkVariant,
    tkInterface,
    tkInt64
};

// An enumeration type: its name and its identifiers in ordinal order.
struct TEnumInfo {
    std::string Name;
    std::vector<std::string> Identifiers;
};

// Boolean as an enumeration: False = 0, True = 1.
extern const TEnumInfo BooleanTypeInfo;

// Ordinal of the identifier `Name`, compared without regard to case; -1 when there is none.
int GetEnumValue(const TEnumInfo& TypeInfo, std::string_view Name);

// One published property. Simple kinds are read and written as automation variants (8-bit
// strings travel as wide strings, Booleans as Boolean variants); class-kind properties give the
// object they hold and have no setter.
struct TPropInfo {
    std::string Name;
    TTypeKind Kind = tkUnknown;
    const TEnumInfo* EnumType = nullptr; // enumerations only
    TClass PropClass = nullptr;          // class kind only
    std::function<automation::OleVariant(const TObject&)> Getter;
    std::function<void(TObject&, const automation::OleVariant&)> Setter; // empty: read-only
    std::function<TObject*(const TObject&)> ObjectGetter;                // class kind only

    bool HasSetter() const { return static_cast<bool>(Setter); }
};

// Creates an item of one class in the collection that `TItemCreation` names.
using TItemFactory = TCollectionItem* (*)(const TItemCreation&);

// A class descriptor. Made once per class (a function-local static in its `StaticClass`).
class TMetaClass {
public:
    TMetaClass(std::string name, TClass parent, std::vector<TPropInfo> published = {},
               TItemFactory itemFactory = nullptr);
    TMetaClass(const TMetaClass&) = delete;
    TMetaClass& operator=(const TMetaClass&) = delete;

    const std::string& ClassName() const { return FName; }
    TClass ClassParent() const { return FParent; }
    bool InheritsFrom(TClass ancestor) const;

    // Published properties in declaration order, inherited ones first; a property redeclared
    // by this class takes the place of the inherited one of the same name.
    const std::vector<const TPropInfo*>& Properties() const { return FProperties; }

    // Whether items of this class can be created in a collection (`TCollection::Add(TClass)`).
    bool CanCreateItem() const { return FItemFactory != nullptr; }
    TCollectionItem* CreateItem(const TItemCreation& creation) const;

private:
    std::string FName;
    TClass FParent;
    std::vector<TPropInfo> FOwnProperties;
    std::vector<const TPropInfo*> FProperties;
    TItemFactory FItemFactory;
};

// --- property access --------------------------------------------------------------------------

// The published properties of the object's class (see `TMetaClass::Properties`).
const std::vector<const TPropInfo*>& GetPropList(const TObject& Instance);
// The published property called `Name` (letter case counts), or null.
const TPropInfo* GetPropInfo(TClass Class, std::string_view Name);
const TPropInfo* GetPropInfo(const TObject& Instance, std::string_view Name);

// Reads a simple property; an unknown name raises "Property %s does not exist", a class-kind
// property "Invalid property type: %s".
automation::OleVariant GetPropValue(const TObject& Instance, std::string_view Name);
automation::OleVariant GetPropValue(const TObject& Instance, const TPropInfo& Prop);

// Writes a simple property. An enumeration given as a string takes the identifier of that text
// regardless of case ("Invalid property element: %s" when there is none); other values convert
// as automation variants do ("Range check error", "Could not convert variant of type (%s) into
// type (%s)"). A property without a setter raises "Property is read-only".
void SetPropValue(TObject& Instance, std::string_view Name, const automation::OleVariant& Value);
void SetPropValue(TObject& Instance, const TPropInfo& Prop, const automation::OleVariant& Value);

// The object a class-kind property holds; other kinds raise "Invalid property type: %s".
TObject* GetObjectProp(const TObject& Instance, std::string_view Name);
TObject* GetObjectProp(const TObject& Instance, const TPropInfo& Prop);

// --- the class registry -----------------------------------------------------------------------

// Registers a class under its name. Registering the same class again does nothing; another class
// under a name already taken (letter case ignored) raises "A class named %s already exists".
void RegisterClass(TClass Class);
// The class registered under `Name`, letter case ignored, or null.
TClass GetClass(std::string_view Name);
// As `GetClass`, but an unknown name raises "Class %s not found".
TClass FindClass(std::string_view Name);

// --- describing published fields --------------------------------------------------------------
// Builders for the property lists of `TMetaClass`: the kind follows from the field's type.

// 8-bit strings travel as wide strings in variants.
automation::OleVariant AnsiToVariant(const std::string& text);
std::string VariantToAnsi(const automation::OleVariant& value);

template <class C>
TPropInfo PublishedField(std::string name, int32_t C::*field) {
    return {std::move(name),
            tkInteger,
            nullptr,
            nullptr,
            [field](const TObject& o) {
                return automation::OleVariant(static_cast<const C&>(o).*field);
            },
            [field](TObject& o, const automation::OleVariant& v) {
                static_cast<C&>(o).*field = v.toInt();
            },
            {}};
}

template <class C>
TPropInfo PublishedField(std::string name, bool C::*field) {
    return {std::move(name),
            tkEnumeration,
            &BooleanTypeInfo,
            nullptr,
            [field](const TObject& o) {
                return automation::OleVariant(static_cast<const C&>(o).*field);
            },
            [field](TObject& o, const automation::OleVariant& v) {
                static_cast<C&>(o).*field = v.toBool();
            },
            {}};
}

template <class C>
TPropInfo PublishedField(std::string name, std::u16string C::*field) {
    return {std::move(name),
            tkWString,
            nullptr,
            nullptr,
            [field](const TObject& o) {
                return automation::OleVariant(static_cast<const C&>(o).*field);
            },
            [field](TObject& o, const automation::OleVariant& v) {
                static_cast<C&>(o).*field = v.toWideString();
            },
            {}};
}

// A field holding an object that its owner made; read-only.
template <class C, class P>
requires std::is_base_of_v<TObject, P> TPropInfo PublishedField(std::string name,
                                                                P* const C::*field) {
    return {std::move(name),
            tkClass,
            nullptr,
            P::StaticClass(),
            {},
            {},
            [field](const TObject& o) -> TObject* { return static_cast<const C&>(o).*field; }};
}

// An 8-bit string field (system code page).
template <class C>
TPropInfo PublishedField(std::string name, std::string C::*field) {
    return {std::move(name),
            tkString,
            nullptr,
            nullptr,
            [field](const TObject& o) { return AnsiToVariant(static_cast<const C&>(o).*field); },
            [field](TObject& o, const automation::OleVariant& v) {
                static_cast<C&>(o).*field = VariantToAnsi(v);
            },
            {}};
}
