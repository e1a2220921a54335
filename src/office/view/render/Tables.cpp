/*
 * Draws an a:tbl at a box's top-left corner. readGrid builds column widths, row heights and the
 * cells not covered by merges. formatCells gives each cell its style and then its own tcPr
 * formatting, and fitRowsToText grows rows until the horizontal text fits. Painting then takes
 * three passes over every cell: all fills, then all borders, then all text, so that no cell's fill
 * covers a neighbour's border and no border covers text. Sizes come from the grid's own widths and
 * heights.
 */
#include "office/view/render/Tables.h"

#include "office/view/render/PainterState.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/TableStyles.h"
#include "office/view/render/TextLayout.h"
#include "office/view/render/Xml.h"

#include <QPainter>

#include <algorithm>
#include <numeric>
#include <vector>

namespace office::render {
namespace {

// row and column are the cell's top-left grid position. The spans are clamped in readGrid so that
// they stay inside the grid.
struct Cell {
    pugi::xml_node tc;
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    CellFormat format;
    TextFrame frame;
    TextStyleChain chain;
};

struct Grid {
    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
    std::vector<Cell> cells; // the cells that are not covered by a merge

    // Sums the widths of the columns before `column`, so x(columns) is the table's full width.
    // `column` must not exceed the column count; y works the same way for rows.
    double x(int column) const {
        return std::accumulate(columnWidths.begin(), columnWidths.begin() + column, 0.0);
    }
    double y(int row) const {
        return std::accumulate(rowHeights.begin(), rowHeights.begin() + row, 0.0);
    }
    QRectF rectOf(const Cell& cell) const {
        return QRectF(x(cell.column), y(cell.row),
                      x(cell.column + cell.columnSpan) - x(cell.column),
                      y(cell.row + cell.rowSpan) - y(cell.row));
    }
};

// Missing margins default to 7.2 pt left and right and 3.6 pt top and bottom. Both "vert" and
// "eaVert" turn the text by 90 degrees.
TextFrame cellFrame(pugi::xml_node tcPr) {
    TextFrame frame;
    frame.insetLeft = points(tcPr, "marL").value_or(7.2);
    frame.insetRight = points(tcPr, "marR").value_or(7.2);
    frame.insetTop = points(tcPr, "marT").value_or(3.6);
    frame.insetBottom = points(tcPr, "marB").value_or(3.6);
    const std::string_view anchor = tcPr.attribute("anchor").value();
    if (anchor == "ctr")
        frame.anchor = TextFrame::Anchor::Middle;
    else if (anchor == "b")
        frame.anchor = TextFrame::Anchor::Bottom;
    const std::string_view vertical = tcPr.attribute("vert").value();
    if (vertical == "vert" || vertical == "eaVert")
        frame.vertical = 90;
    else if (vertical == "vert270")
        frame.vertical = 270;
    return frame;
}

// The cell's own fill replaces the style's fill. Its own borders are read with the style's line as
// the base, so attributes the cell leaves out keep the style's values.
void applyOwnFormat(CellFormat& format, pugi::xml_node tcPr, const RenderContext& context,
                    Part* part) {
    if (auto fill = readFill(tcPr, context.colors, Qt::black, part))
        format.fill = fill;
    constexpr std::pair<Edge, const char*> kEdges[] = {
        {Left, "lnL"}, {Top, "lnT"}, {Right, "lnR"}, {Bottom, "lnB"}};
    for (const auto& [edge, name] : kEdges) {
        if (const pugi::xml_node ln = child(tcPr, name))
            format.borders[edge] =
                readLine(ln, format.borders[edge].value_or(Line{}), context.colors);
    }
}

// Covered cells (hMerge or vMerge) still move the column counter but are not stored, and a tc past
// the grid's columns is ignored. gridSpan is clamped to the columns that remain; for example, in 4
// columns, a cell at column 2 with gridSpan 5 gets a span of 2. Negative widths and heights become
// 0.
Grid readGrid(pugi::xml_node table) {
    Grid grid;
    for (pugi::xml_node column : child(table, "tblGrid").children()) {
        if (isNamed(column, "gridCol"))
            grid.columnWidths.push_back(std::max(0.0, points(column, "w").value_or(0)));
    }
    const int columns = int(grid.columnWidths.size());
    int row = 0;
    for (pugi::xml_node tr : table.children()) {
        if (!isNamed(tr, "tr"))
            continue;
        grid.rowHeights.push_back(std::max(0.0, points(tr, "h").value_or(0)));
        int column = 0;
        for (pugi::xml_node tc : tr.children()) {
            if (!isNamed(tc, "tc") || column >= columns)
                continue;
            const bool covered =
                flag(tc, "hMerge").value_or(false) || flag(tc, "vMerge").value_or(false);
            if (!covered) {
                Cell cell;
                cell.tc = tc;
                cell.row = row;
                cell.column = column;
                cell.columnSpan =
                    std::clamp(tc.attribute("gridSpan").as_int(1), 1, columns - column);
                cell.rowSpan = std::max(1, tc.attribute("rowSpan").as_int(1));
                grid.cells.push_back(std::move(cell));
            }
            ++column;
        }
        ++row;
    }
    // A rowSpan reaching past the last row is cut back; for example, with 3 rows, a cell at row 2
    // with rowSpan 4 gets 1.
    for (Cell& cell : grid.cells)
        cell.rowSpan = std::min(cell.rowSpan, row - cell.row);
    return grid;
}

void formatCells(Grid& grid, pugi::xml_node table, RenderContext& context, Part* part) {
    const pugi::xml_node tblPr = child(table, "tblPr");
    const pugi::xml_node style = tableStyleOf(tblPr, context);
    const TableOptions options =
        tableOptionsOf(tblPr, int(grid.rowHeights.size()), int(grid.columnWidths.size()));
    for (Cell& cell : grid.cells) {
        const pugi::xml_node tcPr = child(cell.tc, "tcPr");
        // Passing the last covered row and column lets a merged cell take the region's outer
        // border where its far edge reaches that edge.
        cell.format = styledCell(style, options, cell.row, cell.column, cell.row + cell.rowSpan - 1,
                                 cell.column + cell.columnSpan - 1, context);
        // The cell's own formatting is applied after the style, so it wins.
        applyOwnFormat(cell.format, tcPr, context, part);
        cell.frame = cellFrame(tcPr);
    }
}

// Grows the rows that are too low for the text of their cells. Text turned on its side takes
// the height it is given.
void fitRowsToText(Grid& grid, const RenderContext& context) {
    for (Cell& cell : grid.cells) {
        const pugi::xml_node txBody = child(cell.tc, "txBody");
        // The chain is built for every cell, including cells with vertical text or no text,
        // because drawTable draws text with it for all of them. Its order is the default style,
        // then the table style's overlay, then the cell's lstStyle.
        cell.chain.addListStyle(context.defaultTextStyle);
        cell.chain.addOverlay(cell.format.text);
        cell.chain.addListStyle(child(txBody, "lstStyle"));
        if (!txBody || cell.frame.vertical != 0)
            continue;
        const double width = grid.x(cell.column + cell.columnSpan) - grid.x(cell.column);
        const double needed = neededHeight(txBody, cell.chain, cell.frame, width, context);
        const int last = cell.row + cell.rowSpan - 1;
        const double have = grid.y(last + 1) - grid.y(cell.row);
        // The shortfall is added to the last row the cell spans. For example, a cell over two 20
        // pt rows that needs 50 pt makes its second row 30 pt. Later cells measure against rows
        // that earlier cells have already grown.
        if (needed > have)
            grid.rowHeights[last] += needed - have;
    }
}

// Each side is stroked from its own corner to the next one clockwise, with line ends cleared so
// that borders never get arrowheads. A side shared by two cells is drawn by both, and the later
// cell's line lies on top.
void drawBorders(QPainter& painter, const Grid& grid) {
    for (const Cell& cell : grid.cells) {
        const QRectF rect = grid.rectOf(cell);
        const QPointF corners[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(),
                                   rect.bottomLeft()};
        constexpr std::pair<Edge, int> kEdges[] = {{Top, 0}, {Right, 1}, {Bottom, 2}, {Left, 3}};
        for (const auto& [edge, from] : kEdges) {
            const std::optional<Line>& line = cell.format.borders[edge];
            if (!line || !line->isVisible())
                continue;
            QPainterPath path(corners[from]);
            path.lineTo(corners[(from + 1) % 4]);
            Line plain = *line;
            plain.head = plain.tail = LineEnd{};
            strokePath(painter, path, plain, rect);
        }
    }
}

} // namespace

void drawTable(QPainter& painter, pugi::xml_node table, const QRectF& box, RenderContext& context,
               Part* part) {
    Grid grid = readGrid(table);
    // A table with no cells draws nothing and leaves the painter untouched.
    if (grid.cells.empty())
        return;
    formatCells(grid, table, context, part);
    fitRowsToText(grid, context);
    const PainterState state(painter);
    // Only the box's top-left corner is used; the grid's own sizes set how far the table extends.
    painter.translate(box.topLeft());
    for (const Cell& cell : grid.cells) {
        if (cell.format.fill) {
            QPainterPath path;
            path.addRect(grid.rectOf(cell));
            paintFill(painter, path, *cell.format.fill, grid.rectOf(cell), context);
        }
    }
    drawBorders(painter, grid);
    for (const Cell& cell : grid.cells)
        drawTextBody(painter, child(cell.tc, "txBody"), cell.chain, cell.frame, grid.rectOf(cell),
                     context);
}

} // namespace office::render
