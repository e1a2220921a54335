#pragma once

// Writes JSON to a stream, indented by two spaces. Strings come as UTF-16 (or UTF-8, converted)
// and are written in ASCII: quotes, backslashes and control characters escaped, every other
// character beyond ASCII as \uXXXX (surrogate pairs as two escapes), so the output is valid
// JSON whatever the text holds.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cli {

// `text` as a JSON string literal, quotes included.
std::string jsonString(std::u16string_view text);

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // The name of the next member of the object being written.
    void key(std::string_view name);
    void value(std::u16string_view text);
    void valueUtf8(std::string_view text);
    void value(std::int64_t number);
    // Not an overload of `value`: an int would convert to bool as readily as to int64_t.
    void boolean(bool truth);

    // A member of the object being written: its name, then its value.
    template <class Value>
    void member(std::string_view name, const Value& v) {
        key(name);
        if constexpr (std::is_same_v<Value, bool>)
            boolean(v);
        else
            value(v);
    }
    // The shortest text that reads back as the same double.
    void valueDouble(double number);
    void null();

private:
    void open(char bracket);
    void close(char bracket);
    // Separates and indents a new element; a member's value follows its key directly.
    void startElement();
    void newLine();

    std::ostream& out_;
    // Per open bracket: whether it holds an element yet.
    std::vector<bool> hasElements_;
    bool afterKey_ = false;
};

} // namespace cli
