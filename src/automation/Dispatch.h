#pragma once

#include <memory>

namespace automation {

// The root of every automation interface. Interfaces derive from it virtually, so that one
// server object can implement several of them and be queried for each (`Supports`).
class Dispatch {
public:
    virtual ~Dispatch() = default;
};

using DispatchRef = std::shared_ptr<Dispatch>;

// The interface query: the object's `T` interface, or null when it has none.
template <class T, class From>
std::shared_ptr<T> Supports(const std::shared_ptr<From>& object) {
    return std::dynamic_pointer_cast<T>(object);
}

// The interface query that must succeed; a missing interface raises "Interface not supported".
template <class T, class From>
std::shared_ptr<T> QueryInterface(const std::shared_ptr<From>& object);

} // namespace automation

#include "automation/EOleException.h"

template <class T, class From>
std::shared_ptr<T> automation::QueryInterface(const std::shared_ptr<From>& object) {
    if (!object)
        throw EOleException("Access violation: the object reference is empty");
    auto result = std::dynamic_pointer_cast<T>(object);
    if (!result)
        throw EOleException("Interface not supported");
    return result;
}
