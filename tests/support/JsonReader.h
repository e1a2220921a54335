#pragma once

// A small JSON reader for tests: enough of RFC 8259 to read the corpus facts and the command
// line's output, strict enough to fail loudly on anything else. Header-only, so that any test
// program can use it without a library of its own.

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace testsupport::json {

// Declared ahead because Array and Object hold Values, and Value holds them in turn.
struct Value;
using Array = std::vector<Value>;
using Object = std::map<std::string, Value>;

struct Value {
    // Arrays and objects sit behind shared_ptr so that a recursive type can live in the variant.
    // Copying a Value shares the container instead of duplicating it. A default Value is null.
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Object>>
        data = nullptr;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(data); }
    // Each accessor uses std::get, so asking for the wrong kind throws std::bad_variant_access
    // instead of converting.
    bool asBool() const { return std::get<bool>(data); }
    double asNumber() const { return std::get<double>(data); }
    const std::string& asString() const { return std::get<std::string>(data); }
    const Array& asArray() const { return *std::get<std::shared_ptr<Array>>(data); }
    const Object& asObject() const { return *std::get<std::shared_ptr<Object>>(data); }

    bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(data); }
    // Gives false for a non-object instead of throwing, so it can test any value.
    bool has(const std::string& key) const { return isObject() && asObject().contains(key); }
    // The member `key` of an object; a null value when absent or when this is no object.
    const Value& operator[](const std::string& key) const {
        // The static null keeps the returned reference valid. Chained lookups such as
        // fact["a"]["b"] therefore give null at the first missing step rather than throwing.
        static const Value null;
        if (!isObject())
            return null;
        const auto found = asObject().find(key);
        return found == asObject().end() ? null : found->second;
    }
};

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The whole text must be one value: "1 2" reads 1, stops at offset 2 and fails with "trailing
    // characters".
    Value document() {
        Value value = parseValue();
        skipSpace();
        if (pos_ != text_.size())
            fail("trailing characters");
        return value;
    }

private:
    // The offset reported is pos_ at the moment of failure, which lies past any character next()
    // has already consumed.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(pos_));
    }

    // Only JSON's four whitespace characters are skipped.
    void skipSpace() {
        while (pos_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos)
            ++pos_;
    }

    char next() {
        if (pos_ >= text_.size())
            fail("unexpected end");
        return text_[pos_++];
    }

    // substr clamps at the end of the text, so a cut-off literal such as "tru" fails instead of
    // reading past the end.
    void expect(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word)
            fail("expected " + std::string(word));
        pos_ += word.size();
    }

    Value parseValue() {
        skipSpace();
        if (pos_ >= text_.size())
            fail("unexpected end");
        // The first character is only looked at here, not consumed. Anything that is not {, [, ",
        // t, f or n goes to parseNumber, which rejects a character that cannot start a number.
        switch (text_[pos_]) {
        case '{':
            return parseObject();
        case '[':
            return parseArray();
        case '"':
            return Value{parseString()};
        case 't':
            expect("true");
            return Value{true};
        case 'f':
            expect("false");
            return Value{false};
        case 'n':
            expect("null");
            return Value{};
        default:
            return parseNumber();
        }
    }

    Value parseObject() {
        auto object = std::make_shared<Object>();
        // Skips the '{' that parseValue saw. A trailing comma such as {"a":1,} fails in
        // parseString with "expected a string".
        ++pos_;
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return Value{object};
        }
        for (;;) {
            skipSpace();
            std::string key = parseString();
            skipSpace();
            if (next() != ':')
                fail("expected ':'");
            (*object)[key] = parseValue();
            skipSpace();
            const char c = next();
            if (c == '}')
                return Value{object};
            if (c != ',')
                fail("expected ',' or '}'");
        }
    }

    // Like parseObject: after a ',' a value is required, so [1,] reaches parseNumber on ']' and
    // fails with "unexpected character".
    Value parseArray() {
        auto array = std::make_shared<Array>();
        ++pos_;
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return Value{array};
        }
        for (;;) {
            array->push_back(parseValue());
            skipSpace();
            const char c = next();
            if (c == ']')
                return Value{array};
            if (c != ',')
                fail("expected ',' or ']'");
        }
    }

    // Takes the longest run of number characters and hands it to std::stod. For "-12.5e1," the run
    // stops at ',' and the value is -125.
    Value parseNumber() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               std::string_view("+-0123456789.eE").find(text_[pos_]) != std::string_view::npos)
            ++pos_;
        if (start == pos_)
            fail("unexpected character");
        return Value{std::stod(std::string(text_.substr(start, pos_ - start)))};
    }

    // Reads exactly four hex digits in either case. For example, "00e9" gives 0xE9 (233).
    unsigned hex4() {
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = next();
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                fail("bad \\u escape");
        }
        return value;
    }

    // Encodes the code point in one to four UTF-8 bytes. For example, 0xE9 gives 0xC0|(0xE9>>6) =
    // 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    unsigned escapedCodePoint() {
        unsigned code = hex4();
        if (code >= 0xD800 && code < 0xDC00) {
            expect("\\u");
            const unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                fail("unpaired surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        return code;
    }

    // Bytes that are not escapes are copied through unchanged, so UTF-8 in the input stays UTF-8.
    // Raw control characters below 0x20 must arrive escaped.
    std::string parseString() {
        if (next() != '"')
            fail("expected a string");
        std::string out;
        for (;;) {
            const char c = next();
            if (c == '"')
                return out;
            if (static_cast<unsigned char>(c) < 0x20)
                fail("unescaped control character");
            if (c != '\\') {
                out += c;
                continue;
            }
            switch (const char e = next()) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u':
                appendUtf8(out, escapedCodePoint());
                break;
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            default:
                fail("bad escape");
            }
        }
    }

    // Only a view: the parsed text must outlive the Parser. Values copy their strings out, so the
    // tree they form does not depend on it.
    std::string_view text_;
    std::size_t pos_ = 0;
};

inline Value parse(std::string_view text) {
    return Parser(text).document();
}

// Reads the file in binary mode, so the bytes reach the parser untranslated. A file that cannot be
// opened throws std::runtime_error naming the path.
inline Value parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return parse(bytes.str());
}

} // namespace testsupport::json
