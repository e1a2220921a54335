#include "automation/ComObj.h"

#include "automation/EOleException.h"

#include <algorithm>
#include <map>

namespace automation {

namespace {

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::map<std::string, ClassFactory>& factories() {
    static std::map<std::string, ClassFactory> registry;
    return registry;
}

} // namespace

void RegisterClassFactory(const std::string& progId, ClassFactory factory) {
    factories()[lowered(progId)] = std::move(factory);
}

void UnregisterClassFactory(const std::string& progId) {
    factories().erase(lowered(progId));
}

DispatchRef CreateOleObject(const std::string& progId) {
    const auto it = factories().find(lowered(progId));
    if (it == factories().end())
        throw EOleException("Invalid class string (\"" + progId + "\")",
                            static_cast<int32_t>(0x800401F3));
    DispatchRef object = it->second();
    if (!object)
        throw EOleException("The server for \"" + progId + "\" could not create an object");
    return object;
}

} // namespace automation
