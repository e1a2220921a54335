#pragma once

#include "automation/Dispatch.h"

#include <cstdint>
#include <string>
#include <variant>

namespace automation {

// The automation variant: what passes as an argument that may be an index or a name, and what
// untyped properties return.
class OleVariant {
public:
    enum class Type { Empty, Missing, Integer, Double, Bool, WideString, Date, Error, Object };

    // A status code for "parameter not found", which marks an optional argument as not given.
    static constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004);

    OleVariant() = default;
    OleVariant(int32_t value) : value_(value) {}
    OleVariant(double value) : value_(value) {}
    OleVariant(bool value) : value_(value) {}
    OleVariant(std::u16string value) : value_(std::move(value)) {}
    OleVariant(const char16_t* value) : value_(std::u16string(value)) {}
    OleVariant(DispatchRef value) : value_(std::move(value)) {}

    // The value for an optional argument that the caller does not give.
    static OleVariant missing();
    // A date as an automation date: days since 30 December 1899, fraction = time of day.
    static OleVariant date(double days);
    static OleVariant error(int32_t code);

    Type type() const;
    bool isEmpty() const { return type() == Type::Empty; }
    bool isMissing() const { return type() == Type::Missing; }
    bool isNumeric() const;
    bool isString() const { return type() == Type::WideString; }

    // Typed reads convert as automation does; a value that cannot be converted raises
    // "Could not convert variant of type (%s) into type (%s)".
    int32_t toInt() const;
    double toDouble() const;
    bool toBool() const;
    std::u16string toWideString() const;
    DispatchRef toDispatch() const;
    int32_t errorCode() const;

    // The automation name of the held type, as conversion errors name it.
    std::string typeName() const;

    bool operator==(const OleVariant& other) const;

private:
    struct MissingTag {
        bool operator==(const MissingTag&) const = default;
    };
    struct DateValue {
        double days;
        bool operator==(const DateValue&) const = default;
    };
    struct ErrorValue {
        int32_t code;
        bool operator==(const ErrorValue&) const = default;
    };

    [[noreturn]] void conversionError(const char* target) const;

    std::variant<std::monostate, MissingTag, int32_t, double, bool, std::u16string, DateValue,
                 ErrorValue, DispatchRef>
        value_;
};

// The shorthand for a missing optional argument.
inline const OleVariant EmptyParam = OleVariant::missing();

} // namespace automation
