/*
 * Turns a grid of cells into chart series. dataSheetFromText builds a DataSheet from pasted
 * tab-separated text, whose rows may differ in length. seriesByRows reads any sheet as one series
 * per row, using cellAt so that cells past a short row's end count as empty. columnName gives the
 * letters that the workbook writer puts in cell references.
 */
#include "office/chart/DataSheet.h"

#include <algorithm>
#include <charconv>

namespace office::chart {
namespace {

bool holdsText(const DataCell& cell) {
    return std::holds_alternative<std::string>(cell);
}

// An empty cell stays empty. Otherwise the cell is a number only when from_chars consumes every
// character, so "12" gives 12.0 while "12 kg" or " 12" stay text.
DataCell cellFromText(std::string_view text) {
    if (text.empty())
        return {};
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size())
        return number;
    return std::string(text);
}

// Always yields at least one piece: "" gives one empty piece, and "a\t\tb" gives "a", "", "b". On
// the last piece end is npos, and substr clamps that length to the rest of the text.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

std::string nameOf(const DataCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell))
        return *text;
    if (const auto* number = std::get_if<double>(&cell)) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *number).ptr;
        return std::string(buffer, end);
    }
    return {};
}

std::size_t widthOf(const DataSheet& sheet) {
    std::size_t width = 0;
    for (const auto& row : sheet.rows)
        width = std::max(width, row.size());
    return width;
}

// row must be below rows.size(). A column past the end of a short row reads as the shared empty
// cell.
const DataCell& cellAt(const DataSheet& sheet, std::size_t row, std::size_t column) {
    static const DataCell empty;
    const auto& cells = sheet.rows[row];
    return column < cells.size() ? cells[column] : empty;
}

} // namespace

DataSheet defaultDataSheet() {
    using std::string;
    return DataSheet{{
        {{}, string("1st Qtr"), string("2nd Qtr"), string("3rd Qtr"), string("4th Qtr")},
        {string("East"), 20.4, 27.4, 90.0, 20.4},
        {string("West"), 30.6, 38.6, 34.6, 31.6},
        {string("North"), 45.9, 46.9, 45.0, 43.9},
    }};
}

DataSheet dataSheetFromText(std::string_view text) {
    DataSheet sheet;
    for (std::string_view line : split(text, '\n')) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::vector<DataCell> row;
        for (std::string_view cell : split(line, '\t'))
            row.push_back(cellFromText(cell));
        sheet.rows.push_back(std::move(row));
    }
    // A copied table ends with a line break, which leaves no row of its own.
    while (!sheet.rows.empty() && sheet.rows.back().size() == 1 &&
           std::holds_alternative<std::monostate>(sheet.rows.back().front()))
        sheet.rows.pop_back();
    return sheet;
}

// Names are used only when some cell in them is text; cell (0,0) is skipped by both scans. The
// default sheet gives categories "1st Qtr" to "4th Qtr" and a series East with 20.4, 27.4, 90,
// 20.4. A 2 by 3 sheet of numbers gives categories "1", "2", "3" and series "Series1" and
// "Series2".
SeriesTable seriesByRows(const DataSheet& sheet) {
    const std::size_t height = sheet.rows.size();
    const std::size_t width = widthOf(sheet);
    bool categoryRow = false;
    for (std::size_t column = 1; height > 0 && column < width; ++column)
        categoryRow = categoryRow || holdsText(cellAt(sheet, 0, column));
    bool nameColumn = false;
    for (std::size_t row = 1; row < height; ++row)
        nameColumn = nameColumn || holdsText(cellAt(sheet, row, 0));
    const std::size_t firstRow = categoryRow ? 1 : 0;
    const std::size_t firstColumn = nameColumn ? 1 : 0;

    SeriesTable table;
    for (std::size_t column = firstColumn; column < width; ++column)
        table.categories.push_back(categoryRow ? nameOf(cellAt(sheet, 0, column))
                                               : std::to_string(column - firstColumn + 1));
    for (std::size_t row = firstRow; row < height; ++row) {
        Series series;
        series.name = nameColumn ? nameOf(cellAt(sheet, row, 0))
                                 : "Series" + std::to_string(row - firstRow + 1);
        for (std::size_t column = firstColumn; column < width; ++column) {
            // Every series gets width - firstColumn values, even when its row is short.
            const auto* number = std::get_if<double>(&cellAt(sheet, row, column));
            series.values.push_back(number ? std::optional<double>(*number) : std::nullopt);
        }
        table.series.push_back(std::move(series));
    }
    return table;
}

// Bijective base 26, where n is 1-based so that no digit stands for zero. Column 26 gives n = 27,
// so the first letter is 'A'; then n = 1 adds another 'A' in front, giving "AA". Column 25 gives n
// = 26, which is 'Z', and then n = 0 stops the loop.
std::string columnName(std::size_t column) {
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

} // namespace office::chart
