#pragma once

// Values registered by ProgID, the way class names of automation servers are looked up: without
// regard to ASCII case, and a versioned ProgID ("MSGraph.Chart.8") finds what was registered
// under its version-independent name ("MSGraph.Chart") when nothing was registered for that
// version itself.

#include "base/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>

namespace base {

// "msgraph.chart.8" -> "msgraph.chart"; a ProgID without a version number stays as it is.
inline std::string_view withoutProgIdVersion(std::string_view progId) {
    const std::size_t dot = progId.find_last_of('.');
    if (dot == std::string_view::npos || dot + 1 == progId.size())
        return progId;
    const std::string_view version = progId.substr(dot + 1);
    if (!std::all_of(version.begin(), version.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return progId;
    return progId.substr(0, dot);
}

template <class Value>
class ProgIdMap {
public:
    // Registers `value` for `progId`, replacing an earlier one.
    void add(std::string_view progId, Value value) {
        values_.insert_or_assign(lowerAscii(progId), std::move(value));
    }
    void remove(std::string_view progId) { values_.erase(lowerAscii(progId)); }

    // What `progId` finds, or null.
    const Value* find(std::string_view progId) const {
        const std::string key = lowerAscii(progId);
        auto found = values_.find(key);
        if (found == values_.end())
            found = values_.find(std::string(withoutProgIdVersion(key)));
        return found == values_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Value> values_;
};

} // namespace base
