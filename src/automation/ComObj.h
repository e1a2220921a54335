#pragma once

#include "automation/Dispatch.h"

#include <functional>
#include <string>

namespace automation {

using ClassFactory = std::function<DispatchRef()>;

// Registers the server that `CreateOleObject(progId)` starts; a later registration under the same
// name (compared without regard to case) replaces the earlier one.
void RegisterClassFactory(const std::string& progId, ClassFactory factory);
void UnregisterClassFactory(const std::string& progId);

// Creates a new object of the automation class registered under `progId`; an unknown class
// raises "Invalid class string" as the component runtime does.
DispatchRef CreateOleObject(const std::string& progId);

} // namespace automation
