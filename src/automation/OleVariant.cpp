/*
 * Holds one automation value in a std::variant whose alternatives line up, in order, with the Type
 * enumerators, and converts it on demand the way automation does. The factories build the tagged
 * alternatives (missing, date, error) that no constructor can make. Every typed read switches on
 * type(), converts what it can, and otherwise calls conversionError, which throws EOleException
 * naming both types through typeName. Strings are narrowed to UTF-8 with toAnsi and then parsed by
 * two local helpers that trim blanks and require the whole text to be a number.
 */
#include "automation/OleVariant.h"

#include "automation/WideStrings.h"
#include "base/AsciiCase.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace automation {

OleVariant OleVariant::missing() {
    OleVariant v;
    v.value_ = MissingTag{};
    return v;
}

OleVariant OleVariant::date(double days) {
    OleVariant v;
    v.value_ = DateValue{days};
    return v;
}

OleVariant OleVariant::error(int32_t code) {
    OleVariant v;
    v.value_ = ErrorValue{code};
    return v;
}

OleVariant::Type OleVariant::type() const {
    // Indexed by value_.index(), so this table must list the Type of each variant alternative in
    // the order the variant declares them; a new alternative needs its Type at the same position
    // here.
    static constexpr Type kTypes[] = {Type::Empty,  Type::Missing, Type::Integer,
                                      Type::Double, Type::Bool,    Type::WideString,
                                      Type::Date,   Type::Error,   Type::Object};
    return kTypes[value_.index()];
}

bool OleVariant::isNumeric() const {
    const Type t = type();
    return t == Type::Integer || t == Type::Double || t == Type::Bool;
}

std::string OleVariant::typeName() const {
    switch (type()) {
    case Type::Empty:
        return "Empty";
    // A missing argument reports itself as an error variant, since it reads as the
    // parameter-not-found error code (see errorCode).
    case Type::Missing:
    case Type::Error:
        return "Error";
    case Type::Integer:
        return "Integer";
    case Type::Double:
        return "Double";
    case Type::Bool:
        return "Boolean";
    case Type::WideString:
        return "OleStr";
    case Type::Date:
        return "Date";
    case Type::Object:
        return "Dispatch";
    }
    return "Unknown";
}

void OleVariant::conversionError(const char* target) const {
    throw EOleException("Could not convert variant of type (" + typeName() + ") into type (" +
                        target + ")");
}

namespace {

// Trims spaces at both ends and skips one leading plus, then requires from_chars to consume
// everything, so empty or blank text fails. Example: " +12 " gives 12, while "1.5" fails at the
// dot.
bool parseInteger(const std::string& text, int64_t& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && *first == ' ')
        ++first;
    while (last > first && last[-1] == ' ')
        --last;
    // One sign at most: from_chars would take the minus after an explicit plus.
    if (first < last && *first == '+' && (last - first < 2 || first[1] != '-'))
        ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // Example: "99999999999999999999" is all digits but overflows int64_t; it is clamped to the
    // maximum, so toInt reports a range error rather than a conversion error.
    if (ec == std::errc::result_out_of_range && ptr == last) {
        // A number all the same, beyond any range the caller checks.
        out = *first == '-' ? std::numeric_limits<int64_t>::min()
                            : std::numeric_limits<int64_t>::max();
        return true;
    }
    return ec == std::errc() && ptr == last && first != last;
}

// Trims like parseInteger but skips no plus, so "+1.5" reaches from_chars with its sign and is
// rejected.
bool parseDouble(const std::string& text, double& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && *first == ' ')
        ++first;
    while (last > first && last[-1] == ' ')
        --last;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last;
}

} // namespace

int32_t OleVariant::toInt() const {
    switch (type()) {
    case Type::Empty:
        return 0;
    case Type::Integer:
        return std::get<int32_t>(value_);
    case Type::Bool:
        return std::get<bool>(value_) ? -1 : 0;
    case Type::Double:
    case Type::Date: {
        const double d =
            type() == Type::Double ? std::get<double>(value_) : std::get<DateValue>(value_).days;
        // nearbyint rounds in the current rounding mode, by default to even: 2.5 gives 2, 3.5
        // gives 4.
        const double r = std::nearbyint(d);
        // Written as a negated range test so that NaN, which fails both comparisons, also counts
        // as overflow.
        if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
            throw EOleException("Invalid variant operation: overflow while converting to Integer");
        return static_cast<int32_t>(r);
    }
    case Type::WideString: {
        int64_t n = 0;
        // Parsed as 64-bit first so that out-of-range text is told apart from non-numeric text:
        // "3000000000" parses and then fails the range check, while "abc" raises the conversion
        // error.
        if (!parseInteger(toAnsi(std::get<std::u16string>(value_)), n))
            conversionError("Integer");
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            throw EOleException("Range check error");
        return static_cast<int32_t>(n);
    }
    default:
        conversionError("Integer");
    }
}

double OleVariant::toDouble() const {
    switch (type()) {
    case Type::Empty:
        return 0;
    case Type::Integer:
        return std::get<int32_t>(value_);
    case Type::Bool:
        return std::get<bool>(value_) ? -1 : 0;
    case Type::Double:
        return std::get<double>(value_);
    case Type::Date:
        return std::get<DateValue>(value_).days;
    case Type::WideString: {
        double d = 0;
        if (!parseDouble(toAnsi(std::get<std::u16string>(value_)), d))
            conversionError("Double");
        return d;
    }
    default:
        conversionError("Double");
    }
}

// Date has no case here, so a Date raises the conversion error just as Missing, Error and Object
// do.
bool OleVariant::toBool() const {
    switch (type()) {
    case Type::Empty:
        return false;
    case Type::Bool:
        return std::get<bool>(value_);
    case Type::Integer:
        return std::get<int32_t>(value_) != 0;
    case Type::Double:
        return std::get<double>(value_) != 0;
    case Type::WideString: {
        const std::string s = toAnsi(std::get<std::u16string>(value_));
        // The words match in any ASCII case but without trimming; other text falls back to a
        // number, where "0" is false and "2.5" true, and " true" with a blank fails both tests.
        if (base::equalIgnoringAsciiCase(s, "true"))
            return true;
        if (base::equalIgnoringAsciiCase(s, "false"))
            return false;
        double d = 0;
        if (parseDouble(s, d))
            return d != 0;
        conversionError("Boolean");
    }
    default:
        conversionError("Boolean");
    }
}

std::u16string OleVariant::toWideString() const {
    switch (type()) {
    case Type::Empty:
        return {};
    case Type::WideString:
        return std::get<std::u16string>(value_);
    case Type::Integer:
        return toWide(std::to_string(std::get<int32_t>(value_)));
    case Type::Bool:
        return std::get<bool>(value_) ? u"True" : u"False";
    case Type::Double: {
        char buffer[64];
        // to_chars without a format writes the shortest text that reads back to the same double,
        // e.g. 0.1 as "0.1" and 1e20 as "1e+20"; 64 bytes exceed any such text, so the error code
        // is not checked.
        auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value_));
        (void)ec;
        return toWide(std::string_view(buffer, ptr - buffer));
    }
    // Date, Missing, Error and Object have no text form here and raise the conversion error.
    default:
        conversionError("OleStr");
    }
}

DispatchRef OleVariant::toDispatch() const {
    switch (type()) {
    case Type::Empty:
        // Empty reads as a null reference rather than as an error.
        return nullptr;
    case Type::Object:
        return std::get<DispatchRef>(value_);
    default:
        conversionError("Dispatch");
    }
}

int32_t OleVariant::errorCode() const {
    // A missing argument yields kParamNotFound, the same code that error(kParamNotFound) would
    // give.
    if (type() == Type::Missing)
        return kParamNotFound;
    if (type() == Type::Error)
        return std::get<ErrorValue>(value_).code;
    conversionError("Error");
}

bool OleVariant::operator==(const OleVariant& other) const {
    // Compares both alternative and payload: Integer 1 and Double 1.0 differ, and any two missing
    // values are equal.
    return value_ == other.value_;
}

} // namespace automation
