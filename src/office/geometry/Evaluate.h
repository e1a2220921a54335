#pragma once

// Evaluating a compiled geometry for one shape: its box's width and height (any units, EMU for
// slides) and the shape's own adjust values, which replace the geometry's defaults by name.

#include "office/geometry/Geometry.h"
#include "office/geometry/Outline.h"
#include "office/geometry/Result.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace office::geometry {

// Adjust values by name ("adj", "adj1"); names the geometry does not have are ignored.
using AdjustValues = std::map<std::string, double, std::less<>>;

// Every guide's value for one shape box, looked up by name. Refers to the geometry, which must
// outlive it.
class GuideValues {
public:
    GuideValues(const Geometry& geometry, std::vector<double> values)
        : geometry_(&geometry), values_(std::move(values)) {}

    // The value of a built-in guide, adjust value or guide; its latest definition if redefined.
    std::optional<double> find(std::string_view name) const;
    // Every slot's value, in the order of `Geometry::slotsByName`.
    std::span<const double> all() const { return values_; }

private:
    const Geometry* geometry_;
    std::vector<double> values_;
};

// Fails when the size is negative or not finite, or an adjust value is not finite.
Result<GuideValues> evaluateGuides(const Geometry& geometry, double width, double height,
                                   const AdjustValues& adjusts = {});

Result<Outline> evaluate(const Geometry& geometry, double width, double height,
                         const AdjustValues& adjusts = {});

} // namespace office::geometry
