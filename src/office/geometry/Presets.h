#pragma once

// DrawingML's preset geometries ("rect", "roundRect", "wedgeRectCallout", ...), compiled from
// the generated table once, on first use.

#include "office/geometry/Evaluate.h"
#include "office/geometry/Geometry.h"
#include "office/geometry/Outline.h"
#include "office/geometry/Result.h"

#include <string_view>
#include <vector>

namespace office::geometry {

// Every preset's name, sorted.
std::vector<std::string_view> presetNames();

// The preset's definition as the table writes it; read afresh on each call.
Result<GeometryDefinition> presetDefinition(std::string_view name);

// The compiled preset; lives as long as the program. Fails for names that are not presets.
Result<const Geometry*> presetGeometry(std::string_view name);

// The preset drawn in a box of the given size with the shape's adjust values.
Result<Outline> evaluatePreset(std::string_view name, double width, double height,
                               const AdjustValues& adjusts = {});

} // namespace office::geometry
