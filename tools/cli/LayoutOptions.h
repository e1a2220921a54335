#pragma once

// The layout options the import commands share: a layout by its short name, and the rows and
// columns of a custom grid.

#include "powerpoint/w_Layout.h"

#include <map>
#include <string>

namespace cli {

// The entry of `layouts` for `name`; a usage error listing `choices` for any other name.
TLayoutKind layoutNamed(const std::map<std::string, TLayoutKind>& layouts, const std::string& name,
                        const std::string& choices);

// A row or column count of a custom grid, 1 to 10 as the dialogs offer; a usage error naming
// `option` for anything else.
int gridCount(const std::string& option, const std::string& text);

} // namespace cli
