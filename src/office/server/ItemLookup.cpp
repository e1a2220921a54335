/*
 * Resolves Item indexes for the server's collections and builds their error texts. pickItem
 * switches on the variant's type: integers go straight to pickPosition, doubles are rounded first,
 * strings go to the caller's findByName, and any other type raises. Name comparisons fold case one
 * UTF-16 unit at a time.
 */
#include "office/server/ItemLookup.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

#include <algorithm>
#include <cmath>

namespace office::server {
namespace {

using automation::EOleException;
using automation::OleVariant;

std::string range(std::size_t count, const ItemQuery& query) {
    if (count == 0)
        return "there are no " + query.nouns + query.place;
    return "1 to " + std::to_string(count);
}

char16_t foldCase(char16_t c) {
    // Maps single upper-case units to lower case by fixed offsets, e.g. 'A' (0x41) becomes 'a'
    // (0x61); units outside the listed ranges are returned unchanged.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 0x50);
    return c;
}

} // namespace

std::size_t pickPosition(std::int32_t position, std::size_t count, const ItemQuery& query) {
    // position < 1 is tested first, so a negative value never reaches the unsigned cast; with
    // count 3, position 3 gives 2 and 4 raises "(1 to 3)".
    if (position < 1 || static_cast<std::size_t>(position) > count)
        throw EOleException(query.member + ": index " + std::to_string(position) +
                            " is out of range (" + range(count, query) + ")");
    return static_cast<std::size_t>(position - 1);
}

std::size_t
pickItem(const OleVariant& index, std::size_t count, const ItemQuery& query,
         const std::function<std::optional<std::size_t>(std::u16string_view)>& findByName) {
    switch (index.type()) {
    case OleVariant::Type::Integer:
        return pickPosition(index.toInt(), count, query);
    case OleVariant::Type::Double: {
        // Whole numbers as the suite rounds them; what no 32-bit index can be is out of range.
        const double position = std::nearbyint(index.toDouble());
        // The negated test also catches NaN; 0.4 rounds to 0, passes here and is rejected by
        // pickPosition as index 0.
        if (!(position >= 0 && position <= static_cast<double>(count)))
            throw EOleException(query.member + ": index " +
                                automation::toAnsi(index.toWideString()) + " is out of range (" +
                                range(count, query) + ")");
        return pickPosition(static_cast<std::int32_t>(position), count, query);
    }
    case OleVariant::Type::WideString: {
        const std::u16string name = index.toWideString();
        if (const std::optional<std::size_t> found = findByName(name))
            return *found;
        throw EOleException(query.member + ": no " + query.noun + " named \"" +
                            automation::toAnsi(name) + "\"" + query.place);
    }
    default:
        throw EOleException(query.member + ": the index must be a number or a name, not of type " +
                            index.typeName());
    }
}

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // The four-iterator form returns false for names of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return foldCase(x) == foldCase(y); });
}

} // namespace office::server
