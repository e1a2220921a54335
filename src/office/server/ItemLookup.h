#pragma once

// Looking items up in the server's collections as `Item` does: by 1-based position or by name.
// A lookup that finds nothing raises an automation error that says what was looked up, in which
// collection and where:
//     Shapes.Item: no shape named "Title 9" on slide "Slide3"
//     Slides.Item: index 5 is out of range (1 to 3)

#include "automation/OleVariant.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace office::server {

// What a lookup looks for, in the words of its error messages.
struct ItemQuery {
    std::string member; // "Shapes.Item"
    std::string noun;   // "shape"
    std::string nouns;  // "shapes"
    std::string place;  // " on slide \"Slide3\"", or empty
};

// The 0-based position of the item `index` picks among `count` items: a 1-based position
// (integer or double) or a name that `findByName` resolves. Other kinds of variant raise.
std::size_t
pickItem(const automation::OleVariant& index, std::size_t count, const ItemQuery& query,
         const std::function<std::optional<std::size_t>(std::u16string_view)>& findByName);

// The 0-based position of the 1-based `position` among `count` items; raises when out of range.
std::size_t pickPosition(std::int32_t position, std::size_t count, const ItemQuery& query);

// True when two names are equal without regard to case, as the office suite compares the names
// of open presentations: letters of the Latin, Greek and Cyrillic alphabets fold.
bool equalIgnoringCase(std::u16string_view a, std::u16string_view b);

} // namespace office::server
