#pragma once

// A small JSON reader for the corpus facts: enough of RFC 8259 to read them, strict enough to
// fail loudly on anything else.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace json {

struct Value;
using Array = std::vector<Value>;
using Object = std::map<std::string, Value>;

struct Value {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Object>>
        data = nullptr;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(data); }
    bool asBool() const { return std::get<bool>(data); }
    double asNumber() const { return std::get<double>(data); }
    const std::string& asString() const { return std::get<std::string>(data); }
    const Array& asArray() const { return *std::get<std::shared_ptr<Array>>(data); }
    const Object& asObject() const { return *std::get<std::shared_ptr<Object>>(data); }

    // The member `key` of an object; a null value when absent or when this is no object.
    const Value& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
};

Value parse(std::string_view text);
Value parseFile(const std::string& path);

} // namespace json
