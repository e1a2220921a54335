#pragma once

// A Graph chart's datasheet: a table of cells, read as series by rows, as the chart program does
// by default. The first row holds the category names and the first column the series names when
// they hold text; otherwise every row and column is data and the names are made up.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace office::chart {

using DataCell = std::variant<std::monostate, double, std::string>;

struct DataSheet {
    std::vector<std::vector<DataCell>> rows;

    bool operator==(const DataSheet&) const = default;
};

struct Series {
    std::string name;
    std::vector<std::optional<double>> values; // one per category; text and empty cells are gaps
};

struct SeriesTable {
    std::vector<std::string> categories;
    std::vector<Series> series;
};

// The data a new chart holds: three series over four quarters.
DataSheet defaultDataSheet();

// Tab-separated rows as the clipboard carries a copied table; cells that read wholly as a number
// are numbers, empty cells stay empty.
DataSheet dataSheetFromText(std::string_view text);

SeriesTable seriesByRows(const DataSheet& sheet);

// The letters of a 0-based column as the datasheet's workbook names it: "A", "B", ... "AA".
std::string columnName(std::size_t column);

} // namespace office::chart
