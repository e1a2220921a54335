/*
 * Works out what a table style gives one cell. regionsFor lists the style parts that cover the
 * cell: the whole table, then bands, then last and first column, then last and first row.
 * styledCell applies them in that order, so a later part overwrites the fill, borders and text
 * settings of an earlier one. For each border, the code chooses the part's outer edge or its
 * inside edge by whether the cell's side lies on the region's boundary. A style comes either
 * embedded in tblPr or looked up by id in the presentation's table styles part.
 */
#include "office/view/render/TableStyles.h"

#include "office/presentation/PartLinks.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <exception>
#include <vector>

namespace office::render {
namespace {

// A part of a table style and the cells it covers.
struct Region {
    const char* part;
    int firstRow, lastRow, firstColumn, lastColumn;
};

// Band parity counts from the first row below a header row. With firstRow on, row 1 is band 0
// (band1H) and row 2 is band2H; without it, row 0 is band1H. Header and total rows and columns get
// no band. firstRow is pushed last, so at a corner cell it overrides firstCol.
std::vector<Region> regionsFor(const TableOptions& o, int row, int column) {
    const int lastRow = o.rows - 1, lastColumn = o.columns - 1;
    std::vector<Region> regions{{"wholeTbl", 0, lastRow, 0, lastColumn}};
    const bool inFirstRow = o.firstRow && row == 0;
    const bool inLastRow = o.lastRow && row == lastRow;
    const bool inFirstColumn = o.firstColumn && column == 0;
    const bool inLastColumn = o.lastColumn && column == lastColumn;
    if (o.bandRows && !inFirstRow && !inLastRow) {
        const int band = row - (o.firstRow ? 1 : 0);
        regions.push_back({band % 2 == 0 ? "band1H" : "band2H", row, row, 0, lastColumn});
    }
    if (o.bandColumns && !inFirstColumn && !inLastColumn) {
        const int band = column - (o.firstColumn ? 1 : 0);
        regions.push_back({band % 2 == 0 ? "band1V" : "band2V", 0, lastRow, column, column});
    }
    if (inLastColumn)
        regions.push_back({"lastCol", 0, lastRow, lastColumn, lastColumn});
    if (inFirstColumn)
        regions.push_back({"firstCol", 0, lastRow, 0, 0});
    if (inLastRow)
        regions.push_back({"lastRow", lastRow, lastRow, 0, lastColumn});
    if (inFirstRow)
        regions.push_back({"firstRow", 0, 0, 0, lastColumn});
    return regions;
}

// An explicit ln wins over lnRef. A reference takes the theme line style at its idx and uses the
// reference's own colour (or black) as the placeholder colour.
std::optional<Line> readBorder(pugi::xml_node side, const RenderContext& context) {
    if (const pugi::xml_node ln = child(side, "ln"))
        return readLine(ln, Line{}, context.colors);
    if (const pugi::xml_node ref = child(side, "lnRef")) {
        const QColor placeholder = context.colors.colorIn(ref).value_or(Qt::black);
        return readLine(context.theme.lineStyle(ref.attribute("idx").as_int()), Line{},
                        context.colors, placeholder);
    }
    return std::nullopt;
}

// Works like readBorder for fills: an explicit fill first, otherwise the theme fill style at
// fillRef's idx. An idx that the theme lacks gives no fill.
std::optional<Fill> readStyleFill(pugi::xml_node tcStyle, const RenderContext& context) {
    if (const auto fill = readFill(child(tcStyle, "fill"), context.colors))
        return fill;
    if (const pugi::xml_node ref = child(tcStyle, "fillRef")) {
        const QColor placeholder = context.colors.colorIn(ref).value_or(Qt::black);
        if (const pugi::xml_node style = context.theme.fillStyle(ref.attribute("idx").as_int()))
            return readFillElement(style, context.colors, placeholder);
    }
    return std::nullopt;
}

void applyTextStyle(RunOverlay& text, pugi::xml_node tcTxStyle, const RenderContext& context) {
    if (!tcTxStyle)
        return;
    // Only "on" and "off" count; any other value, or none, leaves the earlier setting in place.
    const auto onOff = [&](const char* name) -> std::optional<bool> {
        const std::string_view value = tcTxStyle.attribute(name).value();
        if (value == "on")
            return true;
        if (value == "off")
            return false;
        return std::nullopt;
    };
    if (const auto bold = onOff("b"))
        text.bold = bold;
    if (const auto italic = onOff("i"))
        text.italic = italic;
    // fontRef sets a theme font and colour. A later font element overrides the typeface, and a
    // colour placed directly on tcTxStyle overrides fontRef's colour because it is applied last.
    if (const pugi::xml_node font = child(tcTxStyle, "fontRef")) {
        text.typeface = context.theme.font(font.attribute("idx").value());
        if (const auto color = context.colors.colorIn(font))
            text.color = color;
    }
    if (const pugi::xml_node font = child(tcTxStyle, "font"))
        text.typeface = context.theme.typeface(child(font, "latin").attribute("typeface").value());
    if (const auto color = context.colors.colorIn(tcTxStyle))
        text.color = color;
}

void applyRegion(CellFormat& format, const Region& region, pugi::xml_node part, int row, int column,
                 int lastRow, int lastColumn, const RenderContext& context) {
    const pugi::xml_node tcStyle = child(part, "tcStyle");
    if (const auto fill = readStyleFill(tcStyle, context))
        format.fill = fill;
    const pugi::xml_node borders = child(tcStyle, "tcBdr");
    // A side uses the outer border when the cell's side lies on the region's boundary, and the
    // inside border otherwise. The right and bottom tests use the last covered column and row, so
    // a merged cell touching the edge gets the outer border. For example, in a 3-column wholeTbl,
    // the cell in column 1 takes insideV on both sides, while the cell in column 2 takes "right"
    // on its right side. A side the style leaves empty keeps its earlier border.
    const auto edge = [&](Edge which, bool outer, const char* outside, const char* inside) {
        if (auto line = readBorder(child(borders, outer ? outside : inside), context))
            format.borders[which] = line;
    };
    edge(Left, column == region.firstColumn, "left", "insideV");
    edge(Right, lastColumn == region.lastColumn, "right", "insideV");
    edge(Top, row == region.firstRow, "top", "insideH");
    edge(Bottom, lastRow == region.lastRow, "bottom", "insideH");
    applyTextStyle(format.text, child(part, "tcTxStyle"), context);
}

// A null part or an empty id finds nothing. The styleId must match exactly, and the first match
// wins.
pugi::xml_node findStyle(Part* stylesPart, std::string_view id) {
    if (!stylesPart || id.empty())
        return {};
    try {
        for (pugi::xml_node style : xmlRootOf(stylesPart).children()) {
            if (isNamed(style, "tblStyle") && style.attribute("styleId").value() == id)
                return style;
        }
    } catch (const std::exception&) {
        // Table styles that cannot be read leave tables unstyled.
    }
    return {};
}

} // namespace

pugi::xml_node tableStyleOf(pugi::xml_node tblPr, const RenderContext& context) {
    // An embedded style takes precedence over one named by id.
    if (const pugi::xml_node embedded = child(tblPr, "tableStyle"))
        return embedded;
    return findStyle(context.tableStyles, child(tblPr, "tableStyleId").text().get());
}

TableOptions tableOptionsOf(pugi::xml_node tblPr, int rows, int columns) {
    TableOptions options;
    // Flags missing from tblPr count as off.
    options.firstRow = flag(tblPr, "firstRow").value_or(false);
    options.lastRow = flag(tblPr, "lastRow").value_or(false);
    options.firstColumn = flag(tblPr, "firstCol").value_or(false);
    options.lastColumn = flag(tblPr, "lastCol").value_or(false);
    options.bandRows = flag(tblPr, "bandRow").value_or(false);
    options.bandColumns = flag(tblPr, "bandCol").value_or(false);
    options.rows = rows;
    options.columns = columns;
    return options;
}

CellFormat styledCell(pugi::xml_node tableStyle, const TableOptions& options, int row, int column,
                      int lastRow, int lastColumn, const RenderContext& context) {
    CellFormat format;
    // With no style, the cell gets an empty format: no fill, no borders and no text overrides.
    if (!tableStyle)
        return format;
    for (const Region& region : regionsFor(options, row, column)) {
        if (const pugi::xml_node part = child(tableStyle, region.part))
            applyRegion(format, region, part, row, column, lastRow, lastColumn, context);
    }
    return format;
}

} // namespace office::render
