#include "persistence/w_DynamicObjectBuildUnit.h"

TCollectionItem* TDynamicBuilder::CreateObject(const std::string& ClassName,
                                               TCollection* Collection) {
    if (!Collection)
        throw EInvalidPointer();
    const TClass Class = FindClass(ClassName);
    // Refused before the collection sees it: "Invalid property value" would not tell the reader
    // of a template that the name is of a class that never goes into a collection.
    if (!Class->CanCreateItem())
        throw EPropertyError("Class " + Class->ClassName() + " is not a collection item class");
    return Collection->Add(Class);
}
