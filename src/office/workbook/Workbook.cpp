#include "office/workbook/Workbook.h"

#include "base/Quoted.h"
#include "office/workbook/NumberFormat.h"
#include "office/workbook/Readers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace office::workbook {

namespace {

struct ErrorName {
    CellError error;
    std::string_view text;
};

constexpr std::array kErrorNames{
    ErrorName{CellError::Null, "#NULL!"},   ErrorName{CellError::Div0, "#DIV/0!"},
    ErrorName{CellError::Value, "#VALUE!"}, ErrorName{CellError::Ref, "#REF!"},
    ErrorName{CellError::Name, "#NAME?"},   ErrorName{CellError::Num, "#NUM!"},
    ErrorName{CellError::NA, "#N/A"},       ErrorName{CellError::GettingData, "#GETTING_DATA"},
};

// Days from the 1904 system's day 0 (1 January 1904) to the 1900 system's.
constexpr double kDays1904 = 1462;

std::string firstBytes(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw WorkbookError(base::quoted(file) + " cannot be opened.");
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::unique_ptr<Workbook> readCompoundFile(const std::filesystem::path& file,
                                           const WorkbookLimits& limits) {
    try {
        const auto compoundFile = cfb::CompoundFile::open(file);
        // An encrypted package keeps the encrypted zip in a stream beside its key information.
        if (compoundFile.hasStream("EncryptionInfo") || compoundFile.hasStream("EncryptedPackage"))
            refuseEncrypted(file);
        return readXls(compoundFile, file, limits);
    } catch (const cfb::CompoundFileError& error) {
        throw WorkbookError(error.what());
    }
}

} // namespace

std::string_view nameOf(SheetKind kind) {
    switch (kind) {
    case SheetKind::Worksheet:
        return "worksheet";
    case SheetKind::Chart:
        return "chartsheet";
    case SheetKind::Dialog:
        return "dialogsheet";
    case SheetKind::Macro:
        return "macrosheet";
    }
    return "worksheet";
}

std::string_view nameOf(Visibility visibility) {
    switch (visibility) {
    case Visibility::Visible:
        return "visible";
    case Visibility::Hidden:
        return "hidden";
    case Visibility::VeryHidden:
        return "veryHidden";
    }
    return "visible";
}

std::string_view textOf(CellError error) {
    for (const auto& name : kErrorNames)
        if (name.error == error)
            return name.text;
    return "#VALUE!";
}

std::optional<CellError> cellErrorOf(std::string_view text) {
    for (const auto& name : kErrorNames)
        if (name.text == text)
            return name.error;
    return std::nullopt;
}

std::string columnName(std::uint32_t column) {
    std::string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    return name;
}

std::string a1(std::uint32_t row, std::uint32_t column) {
    return columnName(column) + std::to_string(row);
}

std::string a1(const CellRange& range) {
    const std::string first = a1(range.firstRow, range.firstColumn);
    if (range.rows() == 1 && range.columns() == 1)
        return first;
    return first + ":" + a1(range.lastRow, range.lastColumn);
}

namespace {

// One "B3" or "$B$3" at `pos`; advances past it.
std::optional<std::pair<std::uint32_t, std::uint32_t>> parseCell(std::string_view text,
                                                                 std::size_t& pos) {
    auto skipDollar = [&] {
        if (pos < text.size() && text[pos] == '$')
            ++pos;
    };
    skipDollar();
    std::uint64_t column = 0;
    const std::size_t columnStart = pos;
    for (; pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos])); ++pos) {
        column = column * 26 + (std::toupper(static_cast<unsigned char>(text[pos])) - 'A' + 1);
        if (column > 0xFFFFFFFFull)
            return std::nullopt;
    }
    skipDollar();
    std::uint64_t row = 0;
    const std::size_t rowStart = pos;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        row = row * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        if (row > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (pos == columnStart || pos == rowStart || row == 0 || column == 0 || rowStart == columnStart)
        return std::nullopt;
    return std::pair{static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)};
}

} // namespace

std::optional<CellRange> parseA1(std::string_view text) {
    std::size_t pos = 0;
    const auto first = parseCell(text, pos);
    if (!first)
        return std::nullopt;
    auto last = first;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        last = parseCell(text, pos);
    }
    if (!last || pos != text.size())
        return std::nullopt;
    return CellRange{std::min(first->first, last->first), std::min(first->second, last->second),
                     std::max(first->first, last->first), std::max(first->second, last->second)};
}

const Cell* Sheet::cell(std::uint32_t row, std::uint32_t column) const {
    const auto found = std::lower_bound(cells_.begin(), cells_.end(), std::pair{row, column},
                                        [](const Cell& cell, const auto& at) {
                                            return std::pair{cell.row, cell.column} < at;
                                        });
    if (found == cells_.end() || found->row != row || found->column != column)
        return nullptr;
    return &*found;
}

void Sheet::finish() {
    std::stable_sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) {
        return std::pair{a.row, a.column} < std::pair{b.row, b.column};
    });
    // Of two cells at one place the later one read wins.
    auto kept = cells_.begin();
    for (auto it = cells_.begin(); it != cells_.end(); ++it) {
        const bool samePlace = kept != cells_.begin() && (kept - 1)->row == it->row &&
                               (kept - 1)->column == it->column;
        if (samePlace)
            *(kept - 1) = std::move(*it);
        else if (kept++ != it)
            *(kept - 1) = std::move(*it);
    }
    cells_.erase(kept, cells_.end());
    if (cells_.empty())
        return;
    usedRange_ = {cells_.front().row, cells_.front().column, cells_.back().row,
                  cells_.front().column};
    for (const Cell& cell : cells_) {
        usedRange_.firstColumn = std::min(usedRange_.firstColumn, cell.column);
        usedRange_.lastColumn = std::max(usedRange_.lastColumn, cell.column);
    }
}

const std::string& Workbook::numberFormatOf(const Cell& cell) const {
    static const std::string general = "General";
    return cell.style < styleFormats.size() ? styleFormats[cell.style] : general;
}

bool Workbook::isDate(const Cell& cell) const {
    return cell.type == CellType::Number && isDateFormat(numberFormatOf(cell));
}

double Workbook::automationDate(const Cell& cell) const {
    return date1904 ? cell.number + kDays1904 : cell.number;
}

std::unique_ptr<Workbook> openWorkbook(const std::filesystem::path& file,
                                       const WorkbookLimits& limits) {
    if (!std::filesystem::is_regular_file(file))
        throw WorkbookError(base::quoted(file) + " does not exist or is not a file.");
    const std::string head = firstBytes(file, 8);
    if (cfb::CompoundFile::hasSignature(head))
        return readCompoundFile(file, limits);
    if (head.starts_with("PK"))
        return readXlsx(file, limits);
    throw WorkbookError(base::quoted(file) + " is neither a .xlsx nor a .xls workbook.");
}

void refuseEncrypted(const std::filesystem::path& file) {
    throw WorkbookError(base::quoted(file) + " is protected with a password.");
}

} // namespace office::workbook
