#pragma once

// Placeholders and what they inherit: a placeholder on a slide that does not say where it is
// stands where the matching placeholder of its layout stands, or else where the master's does.

#include "office/presentation/Transform.h"

#include <pugixml.hpp>

#include <optional>
#include <span>
#include <string>

namespace office {

struct PlaceholderKey {
    std::string type = "obj";       // p:ph/@type, "obj" when not written
    std::optional<std::string> idx; // p:ph/@idx as written
};

// The p:ph of a shape; nothing for a shape that is no placeholder.
std::optional<PlaceholderKey> placeholderOf(pugi::xml_node shape);

// The placeholder of a layout's shape tree that a slide placeholder inherits from: the one with
// the same idx, else the first of the same kind (title and ctrTitle are one kind, body, subTitle
// and obj another).
pugi::xml_node findLayoutPlaceholder(pugi::xml_node shapeTree, const PlaceholderKey& key);

// The placeholder of a master's shape tree that a layout or slide placeholder inherits from: the
// first of the same master kind (title for titles; date, footer, slide number and header for
// themselves; body for every content kind).
pugi::xml_node findMasterPlaceholder(pugi::xml_node shapeTree, const PlaceholderKey& key);

// One level of the inheritance chain: a layout's or a master's shape tree.
struct InheritanceLevel {
    pugi::xml_node shapeTree;
    bool isMaster = false;
};

// The shape's own offset and extent or, for a placeholder without them, those it inherits
// through `chain` (its layout, then its master). Nothing when no level gives them.
std::optional<EmuRect> effectiveTransform(pugi::xml_node shape,
                                          std::span<const InheritanceLevel> chain);

// The base of the names the office suite gives new placeholders of a type ("Title" ...).
std::string placeholderBaseName(const std::string& type);

} // namespace office
