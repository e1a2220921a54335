/*
 * Builds DrawingML preset geometries from the generated table. TableReader turns rows into
 * GeometryDefinitions, readTable drives it over the presets in table order, and allPresets
 * compiles each preset once into a static vector. findPreset binary-searches that vector. Rows are
 * located only by running cursors advanced by each preset's counts, so definitions can only be
 * produced in order from the first preset. A compile failure is stored with its preset and
 * reported only when that preset is asked for.
 */
#include "office/geometry/Presets.h"

#include "base/Quoted.h"

#include "office/geometry/PresetTable.h"

#include <algorithm>
#include <optional>
#include <string>

namespace office::geometry {

namespace {

using presets::PresetTable;

// Reads the table's rows preset after preset; each kind of row has its own cursor.
class TableReader {
public:
    explicit TableReader(const PresetTable& table) : table_(table) {}

    // Must be called once per preset, in table order: each take advances a cursor by this preset's
    // counts, so the next call starts at the next preset's rows.
    GeometryDefinition next(const presets::PresetRow& preset) {
        GeometryDefinition definition;
        for (const auto& row : take(table_.adjusts, adjust_, preset.adjustCount))
            definition.adjusts.push_back({text(row.name), text(row.formula)});
        for (const auto& row : take(table_.guides, guide_, preset.guideCount))
            definition.guides.push_back({text(row.name), text(row.formula)});
        for (const auto& row : take(table_.sites, site_, preset.siteCount))
            definition.connectionSites.push_back({text(row.angle), text(row.x), text(row.y)});
        // hasTextRect acts as a row count: 0 leaves textRect empty, and 1 runs this loop once.
        for (const auto& row : take(table_.textRects, textRect_, preset.hasTextRect)) {
            definition.textRect = TextRectDefinition{text(row.left), text(row.top), text(row.right),
                                                     text(row.bottom)};
        }
        for (const auto& row : take(table_.paths, path_, preset.pathCount)) {
            PathDefinition path{text(row.width),  text(row.height),      text(row.fill),
                                text(row.stroke), text(row.extrusionOk), {}};
            // The command cursor runs across all paths of all presets; each path takes its own
            // commandCount.
            for (const auto& command : take(table_.commands, command_, row.commandCount))
                path.commands.push_back(readCommand(command));
            definition.paths.push_back(std::move(path));
        }
        return definition;
    }

private:
    template <class Row>
    static std::span<const Row> take(std::span<const Row> rows, std::size_t& cursor,
                                     std::size_t count) {
        // Returns the next count rows and moves the cursor past them; a count of 0 gives an empty
        // span and leaves the cursor where it is.
        const std::span<const Row> taken = rows.subspan(cursor, count);
        cursor += count;
        return taken;
    }

    // Index 0 gives the empty text.
    std::string text(presets::TextIndex index) const { return std::string(table_.text[index]); }

    // Operands end at the first empty one: the table pads every command to six.
    PathCommandDefinition readCommand(const presets::CommandRow& row) const {
        PathCommandDefinition command{text(row.kind), {}};
        // For an lnTo whose row holds x, y, 0, 0, 0, 0, the loop yields two operands; a close
        // whose operands are all 0 yields none.
        for (presets::TextIndex operand : row.operands) {
            if (operand == 0)
                break;
            command.operands.push_back(text(operand));
        }
        return command;
    }

    const PresetTable& table_;
    std::size_t adjust_ = 0;
    std::size_t guide_ = 0;
    std::size_t site_ = 0;
    std::size_t textRect_ = 0;
    std::size_t path_ = 0;
    std::size_t command_ = 0;
};

struct Preset {
    std::string_view name;
    Result<Geometry> geometry;
};

// Calls `visit(name, definition)` for each preset in the table's order until it returns true.
template <class Visit>
void readTable(Visit visit) {
    const PresetTable& table = presets::presetTable();
    TableReader reader(table);
    for (const presets::PresetRow& row : table.presets) {
        if (visit(table.text[row.name], reader.next(row)))
            return;
    }
}

const std::vector<Preset>& allPresets() {
    // Initialized on the first call only, and C++ makes that initialization happen once even under
    // concurrent calls. The first call compiles every preset.
    static const std::vector<Preset> presets = [] {
        std::vector<Preset> result;
        readTable([&](std::string_view name, const GeometryDefinition& definition) {
            result.push_back({name, compileGeometry(definition)});
            // Returning false makes readTable visit every preset.
            return false;
        });
        return result;
    }();
    return presets;
}

const Preset* findPreset(std::string_view name) {
    const std::vector<Preset>& presets = allPresets();
    // lower_bound needs the vector sorted by name. That holds because allPresets keeps the table's
    // order, which the table declares sorted.
    const auto found =
        std::lower_bound(presets.begin(), presets.end(), name,
                         [](const Preset& p, std::string_view n) { return p.name < n; });
    // lower_bound gives the first name not less than the one sought, so an exact, case-sensitive
    // match is still checked.
    return found != presets.end() && found->name == name ? &*found : nullptr;
}

GeometryError unknownPreset(std::string_view name) {
    return GeometryError{"unknown preset geometry " + base::quoted(name)};
}

} // namespace

std::vector<std::string_view> presetNames() {
    std::vector<std::string_view> names;
    // These come out sorted because allPresets keeps the table's order.
    for (const Preset& preset : allPresets())
        names.push_back(preset.name);
    return names;
}

Result<GeometryDefinition> presetDefinition(std::string_view name) {
    std::optional<GeometryDefinition> found;
    // Each earlier preset's definition is built and then dropped; returning true at the match
    // stops the walk. Nothing is compiled, so a preset whose compilation fails still returns its
    // definition.
    readTable([&](std::string_view presetName, GeometryDefinition definition) {
        if (presetName == name)
            found = std::move(definition);
        return found.has_value();
    });
    if (!found)
        return unknownPreset(name);
    return std::move(*found);
}

Result<const Geometry*> presetGeometry(std::string_view name) {
    const Preset* preset = findPreset(name);
    if (!preset)
        return unknownPreset(name);
    if (!preset->geometry)
        return GeometryError{"preset " + base::quoted(name) + ": " + preset->geometry.error()};
    // A pointer into the static vector, valid for the rest of the program.
    return &preset->geometry.value();
}

Result<Outline> evaluatePreset(std::string_view name, double width, double height,
                               const AdjustValues& adjusts) {
    const Result<const Geometry*> geometry = presetGeometry(name);
    if (!geometry)
        return GeometryError{geometry.error()};
    return evaluate(**geometry, width, height, adjusts);
}

} // namespace office::geometry
