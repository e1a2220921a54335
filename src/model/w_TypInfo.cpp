/*
 * Implements the reflection unit: each metaclass resolves its published property list once, when
 * it is constructed. Property reads and writes by name go through requireProp to the getters and
 * setters that PublishedField stored. Classes are found by name in a registry keyed by lower-case
 * name. An enumeration written as a string is turned into an ordinal here, before its setter sees
 * it. Property names must match exactly, while enumeration identifiers and class names ignore
 * ASCII letter case.
 */
#include "model/w_TypInfo.h"

#include "automation/WideStrings.h"
#include "base/AsciiCase.h"
#include "model/w_Classes.h"

#include <algorithm>
#include <map>

using automation::OleVariant;

namespace {

// Shared by the by-name overloads, so an unknown name raises before any getter or setter runs.
const TPropInfo& requireProp(const TObject& instance, std::string_view name) {
    const TPropInfo* prop = GetPropInfo(instance, name);
    if (!prop)
        throw EPropertyError("Property " + std::string(name) + " does not exist");
    return *prop;
}

[[noreturn]] void invalidPropertyType(const TPropInfo& prop) {
    throw EPropertyConvertError("Invalid property type: " + prop.Name);
}

// Keyed by the lower-case name, so that lookups ignore letter case.
std::map<std::string, TClass>& classRegistry() {
    // Function-local static, so the map is constructed on first use, even when RegisterClass is
    // called during another unit's static initialisation.
    static std::map<std::string, TClass> registry;
    return registry;
}

} // namespace

const TEnumInfo BooleanTypeInfo{"Boolean", {"False", "True"}};

int GetEnumValue(const TEnumInfo& TypeInfo, std::string_view Name) {
    const std::string wanted = base::lowerAscii(Name);
    const auto& ids = TypeInfo.Identifiers;
    // Each identifier is lowered before the comparison; e.g. "TRUE" against BooleanTypeInfo
    // matches "True" at index 1 and returns 1.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (base::lowerAscii(ids[i]) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

TMetaClass::TMetaClass(std::string name, TClass parent, std::vector<TPropInfo> published,
                       TItemFactory itemFactory)
    : FName(std::move(name)), FParent(parent), FOwnProperties(std::move(published)),
      FItemFactory(itemFactory) {
    // Starts from a copy of the parent's resolved pointer list, so inherited properties come first
    // and in the parent's order.
    if (FParent)
        FProperties = FParent->Properties();
    // A redeclared name replaces the inherited pointer where it stands, keeping its position; e.g.
    // parent [A, B] with own [B', C] gives [A, B', C]. The pointers refer into FOwnProperties, so
    // that vector must not be resized afterwards.
    for (const TPropInfo& prop : FOwnProperties) {
        auto inherited = std::find_if(FProperties.begin(), FProperties.end(),
                                      [&](const TPropInfo* p) { return p->Name == prop.Name; });
        if (inherited != FProperties.end())
            *inherited = &prop;
        else
            FProperties.push_back(&prop);
    }
}

bool TMetaClass::InheritsFrom(TClass ancestor) const {
    // The walk starts at this class itself, so a class counts as inheriting from itself.
    for (TClass c = this; c; c = c->FParent) {
        if (c == ancestor)
            return true;
    }
    return false;
}

TCollectionItem* TMetaClass::CreateItem(const TItemCreation& creation) const {
    // A class without an item factory raises here rather than returning null.
    if (!FItemFactory)
        throw EPropertyError("Class " + FName + " cannot be created in a collection");
    return FItemFactory(creation);
}

const std::vector<const TPropInfo*>& GetPropList(const TObject& Instance) {
    return Instance.ClassType()->Properties();
}

const TPropInfo* GetPropInfo(TClass Class, std::string_view Name) {
    // Linear search with exact case; a redeclared property is found in its redeclared version,
    // because that pointer replaced the inherited one.
    for (const TPropInfo* prop : Class->Properties()) {
        if (prop->Name == Name)
            return prop;
    }
    return nullptr;
}

const TPropInfo* GetPropInfo(const TObject& Instance, std::string_view Name) {
    return GetPropInfo(Instance.ClassType(), Name);
}

OleVariant GetPropValue(const TObject& Instance, std::string_view Name) {
    return GetPropValue(Instance, requireProp(Instance, Name));
}

OleVariant GetPropValue(const TObject& Instance, const TPropInfo& Prop) {
    // Class-kind properties have no Getter and raise here; their object is read through
    // GetObjectProp instead.
    if (!Prop.Getter)
        invalidPropertyType(Prop);
    return Prop.Getter(Instance);
}

void SetPropValue(TObject& Instance, std::string_view Name, const OleVariant& Value) {
    SetPropValue(Instance, requireProp(Instance, Name), Value);
}

void SetPropValue(TObject& Instance, const TPropInfo& Prop, const OleVariant& Value) {
    // The read-only check comes first, so a read-only enumeration reports "read-only" even when
    // the identifier is invalid.
    if (!Prop.HasSetter())
        throw EPropertyError("Property is read-only");
    // A string is converted to 8-bit text and matched to an identifier, and the setter then
    // receives the ordinal as an integer; e.g. "true" on a Boolean property becomes 1. Any other
    // value, an integer ordinal included, is passed on for the setter to convert.
    if (Prop.Kind == tkEnumeration && Value.isString()) {
        const std::string text = automation::toAnsi(Value.toWideString());
        const int ordinal = GetEnumValue(*Prop.EnumType, text);
        if (ordinal < 0)
            throw EPropertyConvertError("Invalid property element: " + text);
        Prop.Setter(Instance, OleVariant(static_cast<int32_t>(ordinal)));
        return;
    }
    Prop.Setter(Instance, Value);
}

TObject* GetObjectProp(const TObject& Instance, std::string_view Name) {
    return GetObjectProp(Instance, requireProp(Instance, Name));
}

TObject* GetObjectProp(const TObject& Instance, const TPropInfo& Prop) {
    if (Prop.Kind != tkClass)
        invalidPropertyType(Prop);
    return Prop.ObjectGetter(Instance);
}

void RegisterClass(TClass Class) {
    // try_emplace keeps an existing entry, so registering the same metaclass again is accepted. A
    // different class whose name equals a registered one apart from letter case raises.
    auto [entry, inserted] =
        classRegistry().try_emplace(base::lowerAscii(Class->ClassName()), Class);
    if (!inserted && entry->second != Class)
        throw EFilerError("A class named " + Class->ClassName() + " already exists");
}

TClass GetClass(std::string_view Name) {
    const auto& registry = classRegistry();
    const auto found = registry.find(base::lowerAscii(Name));
    // Unknown names give null here; FindClass adds the exception.
    return found == registry.end() ? nullptr : found->second;
}

TClass FindClass(std::string_view Name) {
    if (TClass found = GetClass(Name))
        return found;
    throw EClassNotFound(std::string(Name));
}

OleVariant AnsiToVariant(const std::string& text) {
    return OleVariant(automation::toWide(text));
}

std::string VariantToAnsi(const OleVariant& value) {
    return automation::toAnsi(value.toWideString());
}
