#pragma once

// The XML of a new slide on a layout.

#include "office/presentation/Masters.h"

#include <string>

namespace office {

// A slide that shows `layout`'s placeholders, except date, footer, slide number and header, as
// empty shapes that name the same placeholder (type and idx) and carry no position of their own,
// so that they stand where the layout puts them.
std::string newSlideXml(const SlideLayout& layout);

} // namespace office
