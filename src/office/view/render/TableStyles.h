#pragma once

// Table styles: what a table's style (from the presentation's table styles part) gives a cell by
// where it stands: the whole table, banded rows and columns, first and last rows and columns.

#include "office/view/render/Fills.h"
#include "office/view/render/Lines.h"
#include "office/view/render/TextStyle.h"

#include <pugixml.hpp>

#include <array>
#include <optional>

namespace office::render {

struct RenderContext;

struct TableOptions {
    bool firstRow = false;
    bool lastRow = false;
    bool firstColumn = false;
    bool lastColumn = false;
    bool bandRows = false;
    bool bandColumns = false;
    int rows = 0;
    int columns = 0;
};

enum Edge { Left, Top, Right, Bottom };

struct CellFormat {
    std::optional<Fill> fill;
    std::array<std::optional<Line>, 4> borders; // by Edge
    RunOverlay text;
};

// The a:tblStyle a table uses: embedded in its a:tblPr or named by a:tableStyleId; null when
// it names none or one the presentation does not hold.
pugi::xml_node tableStyleOf(pugi::xml_node tblPr, const RenderContext& context);

TableOptions tableOptionsOf(pugi::xml_node tblPr, int rows, int columns);

// What the style gives the cell at (row, column); `lastRow` and `lastColumn` are the last ones
// the cell covers when it is merged.
CellFormat styledCell(pugi::xml_node tableStyle, const TableOptions& options, int row, int column,
                      int lastRow, int lastColumn, const RenderContext& context);

} // namespace office::render
