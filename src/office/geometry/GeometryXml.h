#pragma once

// Reading a shape's geometry from DrawingML: a:prstGeom (a preset and the shape's adjust
// values) and a:custGeom (a freeform with its own guides and paths). Elements are matched by
// local name, whatever their namespace prefix.

#include "office/geometry/Evaluate.h"
#include "office/geometry/Geometry.h"
#include "office/geometry/GeometryDefinition.h"
#include "office/geometry/Result.h"

#include <pugixml.hpp>

#include <string>

namespace office::geometry {

struct PresetShape {
    std::string name; // "roundRect"
    AdjustValues adjusts;
};

// The preset named by prst and the values of its avLst, which must be written "val <number>".
Result<PresetShape> readPresetGeometry(pugi::xml_node prstGeom);

// The custom geometry as written; checking it is compileGeometry's work.
GeometryDefinition readCustomGeometryDefinition(pugi::xml_node custGeom);

// The custom geometry, compiled.
Result<Geometry> readCustomGeometry(pugi::xml_node custGeom);

} // namespace office::geometry
