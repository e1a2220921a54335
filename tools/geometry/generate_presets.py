#!/usr/bin/env python3
"""Turns DrawingML's preset shape definitions into our compact C++ preset table.

Usage:
    generate_presets.py PRESET_DEFINITIONS_XML OUTPUT_CPP
    generate_presets.py --check PRESET_DEFINITIONS_XML OUTPUT_CPP

The input is ECMA-376's presetShapeDefinitions.xml. The output keeps every value as the XML
writes it (formulas, attribute texts, element names), apart from the faults listed in
TEXT_RECT_CORRECTIONS, as indices into one pool of distinct texts; the engine validates and
compiles them with the same code that reads custom geometry.
Handles (ahLst) are not carried over: drawing does not need them. With --check nothing is
written; the exit status says whether OUTPUT_CPP is what the input generates.
"""

import sys
import xml.etree.ElementTree as ElementTree

ROW_WIDTH = 100
MAX_COMMAND_OPERANDS = 6
COMMAND_ELEMENTS = ("moveTo", "lnTo", "arcTo", "quadBezTo", "cubicBezTo", "close")
ARC_ATTRIBUTES = ("wR", "hR", "stAng", "swAng")
PATH_ATTRIBUTES = ("w", "h", "fill", "stroke", "extrusionOk")
KNOWN_SECTIONS = ("avLst", "gdLst", "ahLst", "cxnLst", "rect", "pathLst")

# Faults in the definitions, corrected in the table: preset -> (text rectangle as written,
# text rectangle corrected). pie swaps its top and right (t="ir" r="it"), which turns its text
# rectangle inside out.
TEXT_RECT_CORRECTIONS = {
    "pie": (["il", "ir", "it", "ib"], ["il", "it", "ir", "ib"]),
}


class DefinitionError(Exception):
    pass


def local_name(element):
    return element.tag.rsplit("}", 1)[-1]


def children(element, name):
    return [child for child in element if local_name(child) == name]


def section(preset, name):
    found = children(preset, name)
    if len(found) > 1:
        raise DefinitionError(f"{local_name(preset)}: more than one {name}")
    return found[0] if found else None


def attribute(element, name):
    value = element.get(name)
    if value is None:
        raise DefinitionError(f"{local_name(element)} lacks the attribute {name}")
    return value


def read_guides(preset, name):
    found = section(preset, name)
    guides = []
    for guide in children(found, "gd") if found is not None else []:
        guides.append([attribute(guide, "name"), attribute(guide, "fmla")])
    return guides


def read_point(element):
    return [attribute(element, "x"), attribute(element, "y")]


def read_sites(preset):
    found = section(preset, "cxnLst")
    sites = []
    for site in children(found, "cxn") if found is not None else []:
        positions = children(site, "pos")
        if len(positions) != 1:
            raise DefinitionError(f"{local_name(preset)}: a connection site needs one pos")
        sites.append([attribute(site, "ang")] + read_point(positions[0]))
    return sites


def read_text_rect(preset):
    found = section(preset, "rect")
    if found is None:
        return None
    rect = [attribute(found, side) for side in "ltrb"]
    written, corrected = TEXT_RECT_CORRECTIONS.get(local_name(preset), (rect, rect))
    if rect != written:
        raise DefinitionError(f"{local_name(preset)}: text rectangle changed; review the correction")
    return corrected


def read_command(element):
    kind = local_name(element)
    if kind not in COMMAND_ELEMENTS:
        raise DefinitionError(f"unknown path command {kind}")
    if kind == "arcTo":
        operands = [attribute(element, name) for name in ARC_ATTRIBUTES]
    else:
        operands = [value for point in children(element, "pt") for value in read_point(point)]
    if len(operands) > MAX_COMMAND_OPERANDS:
        raise DefinitionError(f"{kind} has too many points")
    return [kind] + operands + [""] * (MAX_COMMAND_OPERANDS - len(operands))


def read_paths(preset):
    found = section(preset, "pathLst")
    if found is None:
        raise DefinitionError(f"{local_name(preset)} has no pathLst")
    paths = []
    for path in children(found, "path"):
        attributes = [path.get(name, "") for name in PATH_ATTRIBUTES]
        paths.append((attributes, [read_command(command) for command in path]))
    return paths


def read_preset(preset):
    for child in preset:
        if local_name(child) not in KNOWN_SECTIONS:
            raise DefinitionError(f"{local_name(preset)}: unknown element {local_name(child)}")
    return {
        "name": local_name(preset),
        "adjusts": read_guides(preset, "avLst"),
        "guides": read_guides(preset, "gdLst"),
        "sites": read_sites(preset),
        "rect": read_text_rect(preset),
        "paths": read_paths(preset),
    }


def read_presets(path):
    root = ElementTree.parse(path).getroot()
    presets = sorted((read_preset(preset) for preset in root), key=lambda p: p["name"])
    names = [preset["name"] for preset in presets]
    if len(set(names)) != len(names):
        raise DefinitionError("a preset name occurs twice")
    return presets


def every_text(presets):
    for preset in presets:
        yield preset["name"]
        for rows in (preset["adjusts"], preset["guides"], preset["sites"]):
            for row in rows:
                yield from row
        yield from preset["rect"] or []
        for attributes, commands in preset["paths"]:
            yield from attributes
            for command in commands:
                yield from command


def cpp_string(text):
    if any(c in text for c in '"\\') or not text.isprintable() or not text.isascii():
        raise DefinitionError(f"text needs escaping: {text!r}")
    return f'"{text}"'


def wrap(items, indent="    "):
    """Lays comma-separated items out in lines of at most ROW_WIDTH characters."""
    lines, line = [], indent
    for item in items:
        piece = item + ","
        if len(line) + len(piece) + 1 > ROW_WIDTH and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += piece + " "
    if line.strip():
        lines.append(line.rstrip())
    return lines


def row(values):
    return "{" + ", ".join(str(value) for value in values) + "}"


def command_row(values):
    return [values[0], row(values[1:])]


def table(type_name, name, groups):
    """A constexpr array of rows; each group of rows is headed by its comment, if it has one."""
    lines = [f"constexpr {type_name} {name}[] = {{"]
    for comment, rows in groups:
        if rows:
            lines += [f"    // {comment}"] if comment else []
            lines += wrap(row(values) for values in rows)
    lines.append("};")
    return lines


def generate(presets):
    pool = sorted(set(every_text(presets)) | {""})
    if len(pool) > 0xFFFF:
        raise DefinitionError("too many distinct texts for 16-bit indices")
    index = {text: position for position, text in enumerate(pool)}

    def indices(values):
        return [index[value] for value in values]

    def per_preset(rows_of):
        return [(p["name"], [indices(values) for values in rows_of(p)]) for p in presets]

    preset_rows = [
        [index[p["name"]], len(p["adjusts"]), len(p["guides"]), len(p["sites"]),
         int(p["rect"] is not None), len(p["paths"])]
        for p in presets
    ]
    path_rows = [
        (p["name"], [indices(attributes) + [len(commands)] for attributes, commands in p["paths"]])
        for p in presets
    ]
    out = [
        "// Generated by tools/geometry/generate_presets.py from ECMA-376's",
        "// presetShapeDefinitions.xml; do not edit. To regenerate, from the repository's root:",
        "//   python3 tools/geometry/generate_presets.py <folder>/presetShapeDefinitions.xml",
        "//       src/office/geometry/PresetTable.cpp",
        "// clang-format off",
        "",
        '#include "office/geometry/PresetTable.h"',
        "",
        "namespace office::geometry::presets {",
        "namespace {",
        "",
        "constexpr std::string_view kText[] = {",
    ]
    out += wrap(cpp_string(text) for text in pool)
    out.append("};")
    out.append("")
    out += table("PresetRow", "kPresets", [(None, preset_rows)])
    out.append("")
    out += table("GuideRow", "kAdjusts", per_preset(lambda p: p["adjusts"]))
    out.append("")
    out += table("GuideRow", "kGuides", per_preset(lambda p: p["guides"]))
    out.append("")
    out += table("SiteRow", "kSites", per_preset(lambda p: p["sites"]))
    out.append("")
    out += table("RectRow", "kTextRects", per_preset(lambda p: [p["rect"]] if p["rect"] else []))
    out.append("")
    out += table("PathRow", "kPaths", path_rows)
    out.append("")
    out += table(
        "CommandRow",
        "kCommands",
        [
            (name, [command_row(command) for command in commands])
            for name, commands in per_preset(
                lambda p: [command for _, commands in p["paths"] for command in commands]
            )
        ],
    )
    out += [
        "",
        "} // namespace",
        "",
        "const PresetTable& presetTable() {",
        "    static constexpr PresetTable table{kText, kPresets, kAdjusts, kGuides, kSites,",
        "                                       kTextRects, kPaths, kCommands};",
        "    return table;",
        "}",
        "",
        "} // namespace office::geometry::presets",
        "// clang-format on",
        "",
    ]
    return "\n".join(out)


def main(arguments):
    check = arguments[:1] == ["--check"]
    if check:
        arguments = arguments[1:]
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    source, target = arguments
    try:
        text = generate(read_presets(source))
    except (DefinitionError, ElementTree.ParseError, OSError) as error:
        print(f"generate_presets: {error}", file=sys.stderr)
        return 1
    if check:
        try:
            with open(target, encoding="utf-8") as current:
                same = current.read() == text
        except OSError:
            same = False
        print(f"{target} is {'up to date' if same else 'out of date'}")
        return 0 if same else 1
    with open(target, "w", encoding="utf-8", newline="\n") as output:
        output.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
