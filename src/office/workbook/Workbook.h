#pragma once

// A workbook as read from a file: its sheets with their kinds and visibility, and the cells of
// each with the values they hold or the results their formulas last computed. Read-only: the
// engine opens workbooks only to hand their data on.
//
//     auto book = office::workbook::openWorkbook("Sales.xlsx");
//     for (const auto& sheet : book->sheets)
//         if (const auto* cell = sheet.cell(1, 1))
//             use(cell->number);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace office::workbook {

// Every failure to read a workbook: the message names the file and the fault.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a workbook may hold before it is refused as hostile (the largest sheet the office suite
// itself makes is 1,048,576 rows by 16,384 columns).
struct WorkbookLimits {
    std::uint32_t maxRows = 1048576;
    std::uint32_t maxColumns = 16384;
    std::size_t maxCellsPerSheet = 20'000'000;
    std::size_t maxSheets = 4096;
    std::size_t maxSharedStrings = 20'000'000;
    std::size_t maxStringLength = 32767;
};

enum class SheetKind { Worksheet, Chart, Dialog, Macro };
enum class Visibility { Visible, Hidden, VeryHidden };

// The names the workbook file formats give them: "worksheet", "chartsheet", "dialogsheet",
// "macrosheet"; "visible", "hidden", "veryHidden".
std::string_view nameOf(SheetKind kind);
std::string_view nameOf(Visibility visibility);

enum class CellType : std::uint8_t { Blank, Number, Text, Boolean, Error };

// The error values of cells, by the codes the binary format stores (the object model reports
// them as 2000 + code).
enum class CellError : std::uint8_t {
    Null = 0x00,
    Div0 = 0x07,
    Value = 0x0F,
    Ref = 0x17,
    Name = 0x1D,
    Num = 0x24,
    NA = 0x2A,
    GettingData = 0x2B,
};
// "#DIV/0!" and the like; nothing for a text that names no error.
std::string_view textOf(CellError error);
std::optional<CellError> cellErrorOf(std::string_view text);

struct Cell {
    std::uint32_t row = 1; // 1-based
    std::uint32_t column = 1;
    CellType type = CellType::Blank;
    bool formula = false;
    std::uint32_t style = 0; // index of the cell format, which carries the number format
    double number = 0;       // Number; Boolean as 0 or 1
    CellError error = CellError::Null;
    std::string text; // Text, UTF-8
};

// A rectangle of cells, 1-based and inclusive.
struct CellRange {
    std::uint32_t firstRow = 1;
    std::uint32_t firstColumn = 1;
    std::uint32_t lastRow = 1;
    std::uint32_t lastColumn = 1;

    std::uint32_t rows() const { return lastRow - firstRow + 1; }
    std::uint32_t columns() const { return lastColumn - firstColumn + 1; }
    bool operator==(const CellRange&) const = default;
};

// "A", "Z", "AA" for columns 1, 26, 27.
std::string columnName(std::uint32_t column);
// "B3", or "A1:C3" for a range of more than one cell.
std::string a1(std::uint32_t row, std::uint32_t column);
std::string a1(const CellRange& range);
// "B3" or "A1:C3" (with or without "$"); nothing for anything else.
std::optional<CellRange> parseA1(std::string_view text);

class Sheet {
public:
    Sheet(std::string name, SheetKind kind, Visibility visibility)
        : name_(std::move(name)), kind_(kind), visibility_(visibility) {}

    const std::string& name() const { return name_; }
    SheetKind kind() const { return kind_; }
    Visibility visibility() const { return visibility_; }

    // Every cell that holds a value or a format, by row and then column.
    const std::vector<Cell>& cells() const { return cells_; }
    // Null for a cell the sheet does not hold.
    const Cell* cell(std::uint32_t row, std::uint32_t column) const;
    // From the first to the last row and column that hold a value or a format; A1 for a sheet
    // with no cells, as the office suite reports it.
    CellRange usedRange() const { return usedRange_; }
    const std::vector<CellRange>& mergedRanges() const { return merged_; }

    // --- For the readers --------------------------------------------------------------------

    // Cells may come in any order; a later cell at the same place replaces the earlier one.
    Cell& addCell(Cell cell) { return cells_.emplace_back(std::move(cell)); }
    Cell& lastCell() { return cells_.back(); }
    // The binary format tells dialog and macro sheets apart only inside the sheet.
    void setKind(SheetKind kind) { kind_ = kind; }
    void addMergedRange(const CellRange& range) { merged_.push_back(range); }
    std::size_t cellCount() const { return cells_.size(); }
    // Sorts the cells and works out the used range; called once, after the last cell.
    void finish();

private:
    std::string name_;
    SheetKind kind_;
    Visibility visibility_;
    std::vector<Cell> cells_;
    std::vector<CellRange> merged_;
    CellRange usedRange_;
};

struct Workbook {
    bool date1904 = false;
    // The number format code of each cell format, by the cells' `style`.
    std::vector<std::string> styleFormats;
    std::vector<Sheet> sheets;

    // "General" for a style the workbook does not define.
    const std::string& numberFormatOf(const Cell& cell) const;
    // A number whose format shows a date or a time.
    bool isDate(const Cell& cell) const;
    // A date cell's value as an automation date (days since 30 December 1899), whichever date
    // system the workbook counts in.
    double automationDate(const Cell& cell) const;
};

// Reads a .xlsx/.xlsm package, a .xls (BIFF8) compound file, or tells an encrypted workbook by
// its content whatever its name: "... is protected with a password".
std::unique_ptr<Workbook> openWorkbook(const std::filesystem::path& file,
                                       const WorkbookLimits& limits = {});

} // namespace office::workbook
