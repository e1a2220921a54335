#pragma once

// The presentation model as JSON, the one form in which the commands print it: the presentation
// with its slides and, under each slide, its shapes, every member named as the model names it.

#include "model/w_PowerPointUnit.h"

#include <ostream>

namespace cli {

void writePresentation(std::ostream& out, const TTPresentation& presentation);

} // namespace cli
