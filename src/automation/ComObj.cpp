/*
 * Keeps one process-wide registry of object factories keyed by class name. CreateOleObject looks a
 * name up and calls its factory. An unknown name, or a factory that returns no object, raises
 * EOleException.
 */
#include "automation/ComObj.h"

#include "automation/EOleException.h"
#include "base/ProgIdMap.h"

namespace automation {

namespace {

base::ProgIdMap<ClassFactory>& factories() {
    // A function-local static exists on first use, so registrations made by other files' static
    // initialisers find it ready.
    static base::ProgIdMap<ClassFactory> registry;
    return registry;
}

} // namespace

void RegisterClassFactory(const std::string& progId, ClassFactory factory) {
    factories().add(progId, std::move(factory));
}

void UnregisterClassFactory(const std::string& progId) {
    factories().remove(progId);
}

DispatchRef CreateOleObject(const std::string& progId) {
    const ClassFactory* factory = factories().find(progId);
    if (!factory)
        throw EOleException("Invalid class string (\"" + progId + "\")",
                            static_cast<int32_t>(0x800401F3));
    DispatchRef object = (*factory)();
    // A null result counts as a failure, so callers never receive an empty reference.
    if (!object)
        throw EOleException("The server for \"" + progId + "\" could not create an object");
    return object;
}

} // namespace automation
