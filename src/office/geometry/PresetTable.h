#pragma once

// The layout of the generated preset table (PresetTable.cpp). Every value is an index into
// `text`, which holds each distinct text of the preset definitions once; index 0 is the empty
// text, which stands for an absent operand or attribute. Rows of one kind are stored preset after
// preset in the order of `presets`, each preset taking as many as its counts say.

#include <cstdint>
#include <span>
#include <string_view>

namespace office::geometry::presets {

using TextIndex = std::uint16_t;

struct PresetRow {
    TextIndex name;
    std::uint16_t adjustCount;
    std::uint16_t guideCount;
    std::uint16_t siteCount;
    std::uint16_t hasTextRect;
    std::uint16_t pathCount;
};

// A named formula ("*/ h adj1 100000"), as written.
struct GuideRow {
    TextIndex name;
    TextIndex formula;
};

struct SiteRow {
    TextIndex angle;
    TextIndex x;
    TextIndex y;
};

struct RectRow {
    TextIndex left;
    TextIndex top;
    TextIndex right;
    TextIndex bottom;
};

struct PathRow {
    TextIndex width;
    TextIndex height;
    TextIndex fill;
    TextIndex stroke;
    TextIndex extrusionOk;
    std::uint16_t commandCount;
};

// A path command by its element name ("arcTo") with its operands in document order: the x and y
// of each point, or an arc's wR, hR, stAng and swAng.
struct CommandRow {
    TextIndex kind;
    TextIndex operands[6];
};

struct PresetTable {
    std::span<const std::string_view> text;
    std::span<const PresetRow> presets; // sorted by name
    std::span<const GuideRow> adjusts;
    std::span<const GuideRow> guides;
    std::span<const SiteRow> sites;
    std::span<const RectRow> textRects;
    std::span<const PathRow> paths;
    std::span<const CommandRow> commands;
};

const PresetTable& presetTable();

} // namespace office::geometry::presets
