#pragma once

// The office suite's slide layout codes (PpSlideLayout: 1 title, 2 text, 11 title only,
// 12 blank ...) and the layouts of a master they stand for.

#include "office/presentation/Masters.h"

#include <string_view>

namespace office {

// The layout type (ST_SlideLayoutType) that a layout code names; a PresentationError for codes
// that name no layout type.
std::string_view layoutTypeForCode(int layoutCode);

// The layout of `master` for a layout code: the first of the code's type. For the text layout
// (2) a title-and-content layout will do, else the first with a title and a body placeholder.
// A PresentationError when the master has no such layout.
SlideLayout layoutForCode(const SlideMaster& master, int layoutCode);

} // namespace office
