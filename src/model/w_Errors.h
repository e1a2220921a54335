#pragma once

#include <stdexcept>
#include <string>

// The errors of the framework base. Their messages are the system's own texts, which callers and
// the user see unchanged.

// An index outside a list: "List index out of bounds (%d)".
class EListError : public std::runtime_error {
public:
    explicit EListError(int index)
        : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}
};

// A property that cannot take a value or does not exist ("Invalid property value",
// "Property %s does not exist", "Property is read-only").
class EPropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that does not fit a property's type ("Invalid property element: %s",
// "Invalid property type: %s").
class EPropertyConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A class name that the class registry does not know: "Class %s not found".
class EClassNotFound : public std::runtime_error {
public:
    explicit EClassNotFound(const std::string& name)
        : std::runtime_error("Class " + name + " not found") {}
};

// A second, different class registered under a name already taken.
class EFilerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A copy between objects that cannot be copied into each other: "Cannot assign a %s to a %s".
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object reference that is empty or does not belong where it is given:
// "Invalid pointer operation".
class EInvalidPointer : public std::runtime_error {
public:
    EInvalidPointer() : std::runtime_error("Invalid pointer operation") {}
};
