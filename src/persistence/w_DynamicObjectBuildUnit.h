#pragma once

// Making collection items from the class names that template files carry.

#include "model/w_Classes.h"

#include <string>

class TDynamicBuilder : public TComponent {
public:
    using TComponent::TComponent;

    // Creates an item of the class registered under `ClassName` (letter case ignored) at the end
    // of `Collection` and returns it. An unknown name raises "Class %s not found"; a registered
    // class that makes no collection items, or items of another class than the collection holds,
    // raises and adds nothing.
    static TCollectionItem* CreateObject(const std::string& ClassName, TCollection* Collection);
};
