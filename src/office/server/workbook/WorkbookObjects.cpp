/*
 * Exposes a workbook read from a file through the Excel object model. A workbook object hands out
 * sheet collections, a collection hands out sheet or worksheet objects, and a worksheet hands out
 * range objects over a rectangle of cells. Each of these holds a SheetData that shares ownership
 * of the parsed workbook, so its cells stay readable after the workbook object is closed. Ranges
 * answer late-bound calls through GetIDOfName and then Invoke, refuse any property put, and turn
 * Copy into typed and displayed cells recorded by publishCopy.
 */
#include "office/server/workbook/WorkbookObjects.h"

#include "automation/WideStrings.h"
#include "office/server/ItemLookup.h"
#include "office/server/ServerErrors.h"
#include "office/server/workbook/CopiedRange.h"
#include "office/server/workbook/WorkbookApplication.h"
#include "office/workbook/NumberFormat.h"

#include <algorithm>
#include <array>

namespace office::server {

namespace {

using automation::DispId;
using automation::EOleException;
using automation::OleVariant;
using workbook::Cell;
using workbook::CellRange;
using workbook::CellType;
using workbook::Sheet;
using workbook::Workbook;

// The size of every sheet the server shows, whatever format it was read from.
constexpr std::uint32_t kSheetRows = 1048576;
// item and bounding refuse cells past these bounds, and Cells spans the whole of them.
constexpr std::uint32_t kSheetColumns = 16384;
// A copy larger than this is refused rather than built cell by cell.
constexpr std::uint64_t kMaxCopiedCells = 4'000'000;

// One sheet of an open workbook; the data stays alive as long as any object of it does.
struct SheetData {
    // sheet points into book->sheets, so holding book keeps the pointer valid.
    std::shared_ptr<const Workbook> book;
    const Sheet* sheet;
};

// A missing cell and a Blank cell both give an empty variant. A number whose format is a date
// becomes an automation date rather than a double.
OleVariant valueOf(const Workbook& book, const Cell* cell) {
    if (!cell)
        return {};
    switch (cell->type) {
    case CellType::Blank:
        return {};
    case CellType::Number:
        return book.isDate(*cell) ? OleVariant::date(book.automationDate(*cell))
                                  : OleVariant(cell->number);
    case CellType::Text:
        return OleVariant(automation::toWide(cell->text));
    case CellType::Boolean:
        // Booleans are stored in number, and any non-zero value reads as true.
        return OleVariant(cell->number != 0);
    case CellType::Error:
        // The reader's error kind is added to xlErrNull, so that enum's order sets the code
        // reported.
        return OleVariant::error(Excel::kCellErrorBase |
                                 (Excel::xlErrNull + static_cast<int32_t>(cell->error)));
    }
    return {};
}

// A missing cell and a Blank cell both show as an empty string.
std::string displayedOf(const Workbook& book, const Cell* cell) {
    if (!cell)
        return {};
    switch (cell->type) {
    case CellType::Number:
        // Uses the cell's own number format and the workbook's 1904 date-system flag, so the same
        // serial can show as different dates in different workbooks.
        return workbook::displayNumber(cell->number, book.numberFormatOf(*cell), book.date1904);
    case CellType::Text:
        return cell->text;
    case CellType::Boolean:
        return cell->number != 0 ? "TRUE" : "FALSE";
    case CellType::Error:
        return std::string(workbook::textOf(cell->error));
    case CellType::Blank:
        break;
    }
    return {};
}

// How a range counts and indexes: by cells, or as a collection of whole rows or columns.
enum class RangeMode { Cells, Rows, Columns };

struct RangeMember {
    std::u16string_view name;
    DispId id;
};

// GetIDOfName compares these names without regard to case, so "value" and "VALUE" both resolve to
// Value.
constexpr std::array kRangeMembers{
    RangeMember{u"Value", Excel::RangeDispId::Value},
    RangeMember{u"Count", Excel::RangeDispId::Count},
    RangeMember{u"Item", Excel::RangeDispId::Item},
    RangeMember{u"Range", Excel::RangeDispId::Range},
    RangeMember{u"Column", Excel::RangeDispId::Column},
    RangeMember{u"Columns", Excel::RangeDispId::Columns},
    RangeMember{u"Row", Excel::RangeDispId::Row},
    RangeMember{u"Rows", Excel::RangeDispId::Rows},
    RangeMember{u"Copy", Excel::RangeDispId::Copy},
};

class RangeObject final : public Excel::Range {
public:
    RangeObject(SheetData data, CellRange area, RangeMode mode = RangeMode::Cells)
        : data_(std::move(data)), area_(area), mode_(mode) {}

    DispId GetIDOfName(const std::u16string& name) override {
        for (const auto& member : kRangeMembers)
            if (equalIgnoringCase(member.name, name))
                return member.id;
        throw EOleException("Unknown name.", automation::DISP_E_UNKNOWNNAME);
    }

    OleVariant Invoke(DispId member, int32_t flags, const std::vector<OleVariant>& args) override {
        // Any property put, such as assigning Value, raises before the member is even looked at.
        if (flags & automation::DISPATCH_PROPERTYPUT)
            raiseIn("Range", "the workbook is open read-only");
        switch (member) {
        case Excel::RangeDispId::Row:
            // Row and Column are the 1-based sheet position of the range's top-left cell.
            return static_cast<int32_t>(area_.firstRow);
        case Excel::RangeDispId::Column:
            return static_cast<int32_t>(area_.firstColumn);
        case Excel::RangeDispId::Rows:
            return range(area_, RangeMode::Rows);
        case Excel::RangeDispId::Columns:
            return range(area_, RangeMode::Columns);
        case Excel::RangeDispId::Count:
            return count();
        case Excel::RangeDispId::Item:
            return item(args);
        case Excel::RangeDispId::Range:
            return bounding(args);
        case Excel::RangeDispId::Value:
            return value();
        case Excel::RangeDispId::Copy:
            copy();
            // Copy has no result of its own, and true is returned in its place.
            return true;
        default:
            throw EOleException("Member not found.", automation::DISP_E_MEMBERNOTFOUND);
        }
    }

    const CellRange& area() const { return area_; }

private:
    OleVariant range(const CellRange& area, RangeMode mode = RangeMode::Cells) const {
        return automation::DispatchRef(std::make_shared<RangeObject>(data_, area, mode));
    }

    OleVariant count() const {
        // For example, Cells spans 1048576 × 16384 = 17179869184 cells, more than 0x7FFFFFFF, so
        // Cells.Count raises. Cells.Rows.Count counts rows and gives 1048576.
        const std::uint64_t count = mode_ == RangeMode::Rows ? area_.rows()
                                    : mode_ == RangeMode::Columns
                                        ? area_.columns()
                                        : std::uint64_t(area_.rows()) * area_.columns();
        if (count > 0x7FFFFFFF)
            raiseIn("Range.Count", "overflow: the range holds " + std::to_string(count) + " cells");
        return static_cast<int32_t>(count);
    }

    static std::int64_t argument(const std::vector<OleVariant>& args, std::size_t index) {
        // A failed integer conversion is reported under the member name Range.Item.
        return guarded("Range.Item", [&] { return std::int64_t(args[index].toInt()); });
    }

    // One cell, row and column counted from the range's corner (and allowed beyond its
    // edges); with one index, the cells in reading order, or the range's rows or columns.
    OleVariant item(const std::vector<OleVariant>& args) const {
        if (args.empty() || args.size() > 2)
            throw EOleException("Invalid number of parameters.", automation::DISP_E_BADPARAMCOUNT);
        std::int64_t row = argument(args, 0);
        std::int64_t column = args.size() == 2 ? argument(args, 1) : 1;
        // In Columns mode a single index names a column, so it moves to column, and row becomes 1.
        if (args.size() == 1 && mode_ == RangeMode::Columns)
            std::swap(row, column);
        else if (args.size() == 1 && mode_ == RangeMode::Cells) {
            // On B2:D3 (3 columns), Item(5) gives column 4%3+1 = 2 and row 4/3+1 = 2, which is C3.
            // Item(0) gives row 0, which is refused below.
            column = (row - 1) % area_.columns() + 1;
            row = (row - 1) / area_.columns() + 1;
        }
        const std::int64_t absoluteRow = area_.firstRow + row - 1;
        const std::int64_t absoluteColumn = area_.firstColumn + column - 1;
        // An index past the range's edge is allowed while it stays on the sheet. On B2:D3,
        // Item(3,1) is B4.
        if (row < 1 || column < 1 || absoluteRow > kSheetRows || absoluteColumn > kSheetColumns)
            raiseIn("Range.Item", "the cell (" + std::to_string(row) + ", " +
                                      std::to_string(column) + ") lies outside the sheet");
        const auto r = static_cast<std::uint32_t>(absoluteRow);
        const auto c = static_cast<std::uint32_t>(absoluteColumn);
        // In Rows mode the returned row keeps the range's columns, not the whole sheet's width.
        if (args.size() == 1 && mode_ == RangeMode::Rows)
            return range({r, area_.firstColumn, r, area_.lastColumn});
        if (args.size() == 1 && mode_ == RangeMode::Columns)
            return range({area_.firstRow, c, area_.lastRow, c});
        return range({r, c, r, c});
    }

    // A corner given as a range of this server or as an address relative to this range.
    CellRange corner(const OleVariant& argument) const {
        if (argument.type() == OleVariant::Type::Object) {
            const auto other = std::dynamic_pointer_cast<RangeObject>(argument.toDispatch());
            if (!other || other->data_.sheet != data_.sheet)
                raiseIn("Range.Range", "the corner is no range of this sheet");
            return other->area_;
        }
        const auto address = workbook::parseA1(automation::toAnsi(argument.toWideString()));
        if (!address)
            raiseIn("Range.Range",
                    "\"" + automation::toAnsi(argument.toWideString()) + "\" is no cell address");
        return {area_.firstRow + address->firstRow - 1,
                area_.firstColumn + address->firstColumn - 1, area_.firstRow + address->lastRow - 1,
                area_.firstColumn + address->lastColumn - 1};
    }

    OleVariant bounding(const std::vector<OleVariant>& args) const {
        if (args.empty() || args.size() > 2)
            throw EOleException("Invalid number of parameters.", automation::DISP_E_BADPARAMCOUNT);
        CellRange area = corner(args[0]);
        // When the second corner is missing, the result is the first corner alone.
        if (args.size() == 2 && !args[1].isMissing()) {
            const CellRange other = corner(args[1]);
            // The result is the bounding box of both corners, so Range("B2","A5") gives A2:B5.
            area = {std::min(area.firstRow, other.firstRow),
                    std::min(area.firstColumn, other.firstColumn),
                    std::max(area.lastRow, other.lastRow),
                    std::max(area.lastColumn, other.lastColumn)};
        }
        // Only the bottom and right edges are checked. An address offset from a range near the
        // sheet's end can pass the sheet's edge, and it is refused here.
        if (area.lastRow > kSheetRows || area.lastColumn > kSheetColumns)
            raiseIn("Range.Range", "the range lies outside the sheet");
        return range(area);
    }

    OleVariant value() const {
        // Multi-cell ranges raise here instead of returning an array.
        if (area_.rows() != 1 || area_.columns() != 1)
            raiseIn("Range.Value", "the server gives the value of one cell at a time");
        return valueOf(*data_.book, data_.sheet->cell(area_.firstRow, area_.firstColumn));
    }

    void copy() const {
        // The check comes before any allocation. Copying the whole of Cells, about 17 billion
        // cells, is refused at once.
        if (std::uint64_t(area_.rows()) * area_.columns() > kMaxCopiedCells)
            raiseIn("Range.Copy",
                    "the range holds more than " + std::to_string(kMaxCopiedCells) + " cells");
        CopiedRange copied;
        copied.rows.reserve(area_.rows());
        for (std::uint32_t row = area_.firstRow; row <= area_.lastRow; ++row) {
            auto& cells = copied.rows.emplace_back();
            cells.reserve(area_.columns());
            for (std::uint32_t column = area_.firstColumn; column <= area_.lastColumn; ++column) {
                const Cell* cell = data_.sheet->cell(row, column);
                // Each cell is copied twice, typed for the engine's own servers and as displayed
                // text for other programs.
                cells.push_back({valueOf(*data_.book, cell), displayedOf(*data_.book, cell)});
            }
        }
        // This replaces the process-wide last copy and hands the new one to the publisher.
        publishCopy(std::move(copied));
    }

    SheetData data_;
    CellRange area_;
    RangeMode mode_;
};

// Any value outside the enum falls back to xlWorksheet.
int32_t typeOf(workbook::SheetKind kind) {
    switch (kind) {
    case workbook::SheetKind::Worksheet:
        return Excel::xlWorksheet;
    case workbook::SheetKind::Chart:
        return Excel::xlChart;
    case workbook::SheetKind::Dialog:
        return Excel::xlDialogSheet;
    case workbook::SheetKind::Macro:
        return Excel::xlExcel4MacroSheet;
    }
    return Excel::xlWorksheet;
}

int32_t visibleOf(workbook::Visibility visibility) {
    switch (visibility) {
    case workbook::Visibility::Visible:
        return Excel::xlSheetVisible;
    case workbook::Visibility::Hidden:
        return Excel::xlSheetHidden;
    case workbook::Visibility::VeryHidden:
        return Excel::xlSheetVeryHidden;
    }
    return Excel::xlSheetVisible;
}

// A sheet that is no worksheet (a chart, dialog or macro sheet) answers only what every sheet
// does.
class SheetObject : public virtual Excel::_Sheet {
public:
    // The base for every sheet kind. It answers Name, Type and Visible only, so a chart or macro
    // sheet has no UsedRange or Cells.
    explicit SheetObject(SheetData data) : data_(std::move(data)) {}

    std::u16string Name() override { return automation::toWide(data_.sheet->name()); }
    int32_t Type() override { return typeOf(data_.sheet->kind()); }
    int32_t Visible(int32_t) override { return visibleOf(data_.sheet->visibility()); }

protected:
    SheetData data_;
};

class WorksheetObject final : public SheetObject, public Excel::_Worksheet {
public:
    explicit WorksheetObject(SheetData data) : SheetObject(std::move(data)) {}

    Excel::RangeRef UsedRange(int32_t) override {
        // The reader's used range, wrapped in cell mode, so Count on it counts cells.
        return std::make_shared<RangeObject>(data_, data_.sheet->usedRange());
    }
    Excel::RangeRef Cells() override {
        return std::make_shared<RangeObject>(data_, CellRange{1, 1, kSheetRows, kSheetColumns});
    }
};

class SheetsObject final : public Excel::Sheets {
public:
    // The pointers refer to book_->sheets, which book_ keeps alive. With worksheetsOnly, positions
    // skip the other sheet kinds, so Worksheets.Item(2) and Sheets.Item(2) can name different
    // sheets.
    SheetsObject(std::shared_ptr<const Workbook> book, bool worksheetsOnly)
        : book_(std::move(book)), worksheetsOnly_(worksheetsOnly) {
        for (const Sheet& sheet : book_->sheets)
            if (!worksheetsOnly || sheet.kind() == workbook::SheetKind::Worksheet)
                sheets_.push_back(&sheet);
    }

    int32_t Count() override { return static_cast<int32_t>(sheets_.size()); }

    Excel::DispatchRef Item(const OleVariant& index) override {
        const char* member = worksheetsOnly_ ? "Worksheets.Item" : "Sheets.Item";
        const std::size_t position =
            pickItem(index, sheets_.size(), {member, "sheet", "sheets", ""},
                     [&](std::u16string_view name) -> std::optional<std::size_t> {
                         for (std::size_t i = 0; i < sheets_.size(); ++i)
                             if (equalIgnoringCase(automation::toWide(sheets_[i]->name()), name))
                                 return i;
                         return std::nullopt;
                     });
        const Sheet* sheet = sheets_[position];
        // A sheet of any other kind is returned as the base object, without worksheet members.
        if (sheet->kind() != workbook::SheetKind::Worksheet)
            return std::make_shared<SheetObject>(SheetData{book_, sheet});
        return std::make_shared<WorksheetObject>(SheetData{book_, sheet});
    }

private:
    std::shared_ptr<const Workbook> book_;
    bool worksheetsOnly_;
    std::vector<const Sheet*> sheets_;
};

} // namespace

void WorkbookObject::checkOpen(std::string_view member) const {
    if (closed_)
        raiseIn(member, "the workbook \"" + automation::toAnsi(name_) + "\" has been closed");
}

Excel::SheetsRef WorkbookObject::Worksheets() {
    checkOpen("Workbook.Worksheets");
    return std::make_shared<SheetsObject>(book_, true);
}

Excel::SheetsRef WorkbookObject::Sheets() {
    checkOpen("Workbook.Sheets");
    return std::make_shared<SheetsObject>(book_, false);
}

void WorkbookObject::Close(const OleVariant&, const OleVariant&, const OleVariant&, int32_t) {
    checkOpen("Workbook.Close");
    // The flag is set before the list is touched. If the application is already gone, only the
    // flag changes.
    closed_ = true;
    // Nothing is ever saved: the server opens workbooks read-only.
    if (const auto application = application_.lock()) {
        auto& open = application->openWorkbooks();
        // Workbooks are removed by identity, not by name, so only this object leaves the list.
        std::erase_if(open, [this](const auto& workbook) { return workbook.get() == this; });
    }
}

std::shared_ptr<WorkbookObject> openWorkbookObject(std::weak_ptr<WorkbookApplication> application,
                                                   const std::u16string& filename) {
    // Name becomes the path's last component, for example Book1.xlsx with no directories.
    const std::filesystem::path file = automation::toAnsi(filename);
    // Errors from the reader become automation errors reported as Workbooks.Open.
    return guarded("Workbooks.Open", [&] {
        std::shared_ptr<const Workbook> book = workbook::openWorkbook(file);
        return std::make_shared<WorkbookObject>(std::move(application), std::move(book),
                                                automation::toWide(file.filename().string()));
    });
}

} // namespace office::server
