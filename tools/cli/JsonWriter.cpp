/*
 * Turns UTF-16 text into ASCII-only JSON string literals and writes indented JSON by tracking, per
 * open bracket, whether it already holds an element. Each value, key or bracket first calls
 * startElement, which writes the comma and the newline with indentation, except for a value right
 * after its key and for the top-level element. Closing a bracket indents only if it held
 * something, so empty containers come out as {} or [].
 */
#include "JsonWriter.h"

#include "automation/WideStrings.h"

#include <charconv>

namespace cli {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendEscape(std::string& out, char16_t unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHexDigits[(unit >> shift) & 0xF];
}

} // namespace

std::string jsonString(std::u16string_view text) {
    std::string out = "\"";
    for (const char16_t unit : text) {
        switch (unit) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default:
            if (unit < 0x20 || unit > 0x7E)
                appendEscape(out, unit);
            else
                out += static_cast<char>(unit);
        }
    }
    return out + '"';
}

void JsonWriter::newLine() {
    out_ << '\n' << std::string(2 * hasElements_.size(), ' ');
}

void JsonWriter::startElement() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (hasElements_.empty())
        return;
    if (hasElements_.back())
        out_ << ',';
    hasElements_.back() = true;
    newLine();
}

void JsonWriter::open(char bracket) {
    startElement();
    out_ << bracket;
    hasElements_.push_back(false);
}

void JsonWriter::close(char bracket) {
    // Read before the pop, since it belongs to the bracket being closed.
    const bool hadElements = hasElements_.back();
    hasElements_.pop_back();
    if (hadElements)
        newLine();
    out_ << bracket;
    // The outermost bracket ends the document with a newline.
    if (hasElements_.empty())
        out_ << '\n';
}

void JsonWriter::key(std::string_view name) {
    startElement();
    out_ << jsonString(automation::toWide(name)) << ": ";
    afterKey_ = true;
}

void JsonWriter::value(std::u16string_view text) {
    startElement();
    out_ << jsonString(text);
}

void JsonWriter::valueUtf8(std::string_view text) {
    value(automation::toWide(text));
}

void JsonWriter::value(std::int64_t number) {
    startElement();
    out_ << number;
}

void JsonWriter::boolean(bool truth) {
    startElement();
    out_ << (truth ? "true" : "false");
}

void JsonWriter::valueDouble(double number) {
    startElement();
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    out_.write(text, end - text);
}

void JsonWriter::null() {
    startElement();
    out_ << "null";
}

} // namespace cli
