#pragma once

// What the geometry functions return: a value, or the reason there is none. A caller that cannot
// draw a geometry draws a plain rectangle instead, so failures are values, not exceptions.

#include <string>
#include <utility>
#include <variant>

namespace office::geometry {

struct GeometryError {
    std::string message;
};

template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(GeometryError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; asking a failed result for it throws std::bad_variant_access.
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T* operator->() const { return &value(); }
    const T& operator*() const { return value(); }

    // Why there is no value; empty when there is one.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, GeometryError> state_;
};

} // namespace office::geometry
