#pragma once

// Slide masters and their layouts: light handles on their parts, equal when they wrap the same
// part.

#include "office/presentation/Shape.h"

#include <optional>
#include <string>
#include <vector>

namespace office {

class Part;
class SlideMaster;

class SlideLayout {
public:
    explicit SlideLayout(Part& part) : part_(&part) {}

    Part& part() const { return *part_; }
    bool operator==(const SlideLayout& other) const { return part_ == other.part_; }

    // p:cSld/@name ("Title and Content").
    std::string name() const;
    // p:sldLayout/@type ("tx", "obj", "title" ...); "cust" when not written.
    std::string type() const;
    std::vector<Shape> shapes() const;
    std::vector<Shape> placeholders() const;
    // True when a placeholder of exactly this type ("title", "body", "obj" ...) is on it.
    bool hasPlaceholder(std::string_view type) const;
    // The master the layout belongs to; fails when the layout names none.
    SlideMaster master() const;
    std::optional<SlideMaster> findMaster() const;

private:
    Part* part_;
};

class SlideMaster {
public:
    explicit SlideMaster(Part& part) : part_(&part) {}

    Part& part() const { return *part_; }
    bool operator==(const SlideMaster& other) const { return part_ == other.part_; }

    std::string name() const;
    // The layouts in the order of p:sldLayoutIdLst.
    std::vector<SlideLayout> layouts() const;
    std::vector<Shape> shapes() const;
    // The theme part and its name (a:theme/@name); null and empty when the master has none.
    Part* themePart() const;
    std::string themeName() const;

private:
    Part* part_;
};

} // namespace office
