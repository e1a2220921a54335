#pragma once

// The format of a shape, picked up from one shape and applied to others (Shape.PickUp and
// Shape.Apply): its fill, line, effects and 3-D, its style reference, and its text's body, list,
// paragraph and run properties. Never its text, name, geometry, position or size.
//
// What was picked up is a detached copy, including the pictures a picture fill shows, so a
// later change of the source (or closing its presentation) does not affect it. Copies of a
// ShapeFormat share that immutable copy.

#include <memory>
#include <string>
#include <vector>

namespace office {

class Package;
class Shape;

class ShapeFormat {
public:
    static ShapeFormat pickUp(const Shape& source);

    // Gives `target` (a shape of a part of `package`) the format picked up. Parts the format
    // refers to (the picture of a picture fill) are added to the package where it lacks them.
    void applyTo(const Shape& target, Package& package) const;

private:
    struct Copy;
    explicit ShapeFormat(std::shared_ptr<const Copy> copy) : copy_(std::move(copy)) {}
    std::shared_ptr<const Copy> copy_;
};

} // namespace office
