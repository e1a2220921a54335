/*
 * Matches placeholders to the ones they inherit from on a layout or master, then walks that chain
 * to find where a placeholder without its own transform stands. Layout matching tries idx first
 * and then a kind; master matching uses a coarser kind only. effectiveTransform carries the key of
 * each base it finds into the next level.
 */
#include "office/presentation/Placeholder.h"

#include "office/presentation/AlternateContent.h"
#include "office/presentation/ShapeType.h"
#include "office/presentation/XmlUtil.h"

#include <string_view>

namespace office {
namespace {

std::string_view layoutKind(std::string_view type) {
    // ctrTitle counts as title, and subTitle and obj count as body. Every other type is its own
    // kind, so "pic" matches only "pic".
    if (type == "ctrTitle")
        return "title";
    if (type == "subTitle" || type == "obj")
        return "body";
    return type;
}

std::string_view masterKind(std::string_view type) {
    // dt, ftr, sldNum and hdr keep their own kind. Every other non-title type, "pic" or "tbl"
    // included, falls to body.
    if (type == "title" || type == "ctrTitle")
        return "title";
    if (type == "dt" || type == "ftr" || type == "sldNum" || type == "hdr")
        return type;
    return "body";
}

template <class Predicate>
pugi::xml_node findPlaceholder(pugi::xml_node shapeTree, Predicate matches) {
    // The first match, in the order resolvedChildren gives, wins.
    for (pugi::xml_node shape : resolvedChildren(shapeTree)) {
        if (const auto key = placeholderOf(shape); key && matches(*key))
            return shape;
    }
    return {};
}

} // namespace

std::optional<PlaceholderKey> placeholderOf(pugi::xml_node shape) {
    const pugi::xml_node ph =
        xml::shapeChild(xml::shapeChild(nonVisualPropertiesOf(shape), "nvPr"), "ph");
    if (!ph)
        return std::nullopt;
    PlaceholderKey key;
    // A missing type leaves the key's default "obj". A missing idx stays empty rather than
    // becoming "0".
    if (const pugi::xml_attribute type = ph.attribute("type"))
        key.type = type.value();
    if (const pugi::xml_attribute idx = ph.attribute("idx"))
        key.idx = idx.value();
    return key;
}

pugi::xml_node findLayoutPlaceholder(pugi::xml_node shapeTree, const PlaceholderKey& key) {
    if (key.idx) {
        const pugi::xml_node byIdx = findPlaceholder(
            shapeTree, [&](const PlaceholderKey& k) { return k.idx.value_or("0") == *key.idx; });
        if (byIdx)
            return byIdx;
    }
    return findPlaceholder(shapeTree, [&](const PlaceholderKey& k) {
        return layoutKind(k.type) == layoutKind(key.type);
    });
}

pugi::xml_node findMasterPlaceholder(pugi::xml_node shapeTree, const PlaceholderKey& key) {
    return findPlaceholder(shapeTree, [&](const PlaceholderKey& k) {
        return masterKind(k.type) == masterKind(key.type);
    });
}

std::optional<EmuRect> effectiveTransform(pugi::xml_node shape,
                                          std::span<const InheritanceLevel> chain) {
    if (auto own = ownTransform(shape))
        return own;
    std::optional<PlaceholderKey> key = placeholderOf(shape);
    if (!key)
        return std::nullopt;
    for (const InheritanceLevel& level : chain) {
        const pugi::xml_node base = level.isMaster ? findMasterPlaceholder(level.shapeTree, *key)
                                                   : findLayoutPlaceholder(level.shapeTree, *key);
        if (!base)
            continue;
        if (auto inherited = ownTransform(base))
            return inherited;
        // The key moves to the base, so the master is searched by what the layout placeholder
        // says. For example, a slide key {obj, idx 3} that finds a layout title with idx 3 then
        // looks for the master's title.
        key = placeholderOf(base);
    }
    return std::nullopt;
}

std::string placeholderBaseName(const std::string& type) {
    struct Name {
        std::string_view type;
        const char* name;
    };
    static constexpr Name kNames[] = {
        {"title", "Title"},
        {"ctrTitle", "Title"},
        {"subTitle", "Subtitle"},
        {"body", "Text Placeholder"},
        {"obj", "Content Placeholder"},
        {"pic", "Picture Placeholder"},
        {"tbl", "Table Placeholder"},
        {"chart", "Chart Placeholder"},
        {"dgm", "SmartArt Placeholder"},
        {"media", "Media Placeholder"},
        {"clipArt", "Clip Art Placeholder"},
        {"dt", "Date Placeholder"},
        {"ftr", "Footer Placeholder"},
        {"sldNum", "Slide Number Placeholder"},
        {"hdr", "Header Placeholder"},
    };
    for (const Name& entry : kNames) {
        if (entry.type == type)
            return entry.name;
    }
    // Unknown types, the empty string among them, fall back to the generic name.
    return "Placeholder";
}

} // namespace office
