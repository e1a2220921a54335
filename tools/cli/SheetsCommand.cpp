// sheets FILE: opens a workbook on the workbook server and prints what the server reports through
// the object model: each sheet's name, kind, visibility and used range, and for worksheets the
// values of the used range, row by row, as typed cells (numbers, text, true/false, null for
// empty cells, {"date": ...} and {"error": ...}).

#include "CliCommand.h"
#include "JsonWriter.h"

#include "automation/WideStrings.h"
#include "office/server/workbook/WorkbookApplication.h"
#include "office/workbook/NumberFormat.h"
#include "office/workbook/Workbook.h"

#include <filesystem>

namespace cli {
namespace {

using automation::OleVariant;
namespace DispId = Excel::RangeDispId;

// Locale identifier passed to the object-model calls that take one.
constexpr int32_t kLcid = 1033;

// Reads a property of a range through Invoke, with optional arguments such as the row and column
// of Item.
OleVariant get(Excel::Range& range, automation::DispId member, std::vector<OleVariant> args = {}) {
    return range.Invoke(member, automation::DISPATCH_PROPERTYGET, args);
}

// A variant holding a dispatch object, viewed as a Range.
Excel::RangeRef rangeOf(const OleVariant& value) {
    return automation::QueryInterface<Excel::Range>(value.toDispatch());
}

// Reads Rows or Columns and then Count on that range: for a used range B2:D5, Rows gives 4 and
// Columns 3.
int32_t countOf(Excel::Range& range, automation::DispId rowsOrColumns) {
    return get(*rangeOf(get(range, rowsOrColumns)), DispId::Count).toInt();
}

// Sheet types other than chart, dialog and macro sheets are reported as worksheets.
std::string_view kindName(int32_t type) {
    switch (type) {
    case Excel::xlChart:
        return "chartsheet";
    case Excel::xlDialogSheet:
        return "dialogsheet";
    case Excel::xlExcel4MacroSheet:
        return "macrosheet";
    default:
        return "worksheet";
    }
}

std::string_view visibilityName(int32_t visible) {
    switch (visible) {
    case Excel::xlSheetHidden:
        return "hidden";
    case Excel::xlSheetVeryHidden:
        return "veryHidden";
    default:
        return "visible";
    }
}

// Maps each variant type to JSON; any type not listed, numbers among them, is written as a double.
void writeValue(JsonWriter& json, const OleVariant& value) {
    switch (value.type()) {
    case OleVariant::Type::Empty:
        json.null();
        break;
    case OleVariant::Type::Bool:
        json.boolean(value.toBool());
        break;
    case OleVariant::Type::WideString:
        json.value(value.toWideString());
        break;
    case OleVariant::Type::Date:
        json.beginObject();
        json.key("date");
        // Dates go through the workbook number formatter as a date and time in this year-first
        // pattern.
        json.valueUtf8(office::workbook::displayNumber(value.toDouble(), "yyyy-mm-ddThh:mm:ss"));
        json.endObject();
        break;
    case OleVariant::Type::Error:
        json.beginObject();
        json.key("error");
        // An error code equal to kCellErrorBase | xlErrNull becomes CellError 0, and other codes
        // follow at their distance from it.
        json.valueUtf8(office::workbook::textOf(static_cast<office::workbook::CellError>(
            value.errorCode() - (Excel::kCellErrorBase | Excel::xlErrNull))));
        json.endObject();
        break;
    default:
        json.valueDouble(value.toDouble());
    }
}

void writeUsedRange(JsonWriter& json, Excel::_Worksheet& sheet) {
    const auto used = sheet.UsedRange(kLcid);
    // The used range's first row and column plus its counts give its corners: row 2, column 2, 4
    // rows and 3 columns give (2,2) to (5,4), passed to a1 for the A1 text.
    const int32_t row = get(*used, DispId::Row).toInt();
    const int32_t column = get(*used, DispId::Column).toInt();
    const int32_t rows = countOf(*used, DispId::Rows);
    const int32_t columns = countOf(*used, DispId::Columns);
    json.key("usedRange");
    json.valueUtf8(
        office::workbook::a1({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column),
                              static_cast<std::uint32_t>(row + rows - 1),
                              static_cast<std::uint32_t>(column + columns - 1)}));
    json.key("rows");
    json.beginArray();
    for (int32_t r = 1; r <= rows; ++r) {
        json.beginArray();
        for (int32_t c = 1; c <= columns; ++c) {
            // Item takes row and column relative to the used range, counting from 1, so r = 1, c =
            // 1 is its top-left cell.
            const auto cell = rangeOf(get(*used, DispId::Item, {r, c}));
            // The value member is looked up by name and invoked as either method or property get.
            writeValue(json,
                       cell->Invoke(cell->GetIDOfName(u"value"),
                                    automation::DISPATCH_METHOD | automation::DISPATCH_PROPERTYGET,
                                    {}));
        }
        json.endArray();
    }
    json.endArray();
}

void writeSheet(JsonWriter& json, const automation::DispatchRef& object) {
    const auto sheet = automation::QueryInterface<Excel::_Sheet>(object);
    json.beginObject();
    json.key("name");
    json.value(sheet->Name());
    json.key("kind");
    json.valueUtf8(kindName(sheet->Type()));
    json.key("visibility");
    json.valueUtf8(visibilityName(sheet->Visible(kLcid)));
    // Only sheets that support the worksheet interface get usedRange and rows; other sheets stop
    // at visibility.
    if (const auto worksheet = automation::Supports<Excel::_Worksheet>(object))
        writeUsedRange(json, *worksheet);
    json.endObject();
}

} // namespace

int runSheets(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 1)
        throw UsageError("expected one workbook file");
    const auto excel = office::server::WorkbookApplication::create();
    const OleVariant missing = OleVariant::missing();
    // The path is made absolute before it is handed to the workbook server, and every optional
    // Open parameter is passed as missing.
    const auto book = excel->Workbooks()->Open(
        automation::toWide(std::filesystem::absolute(arguments[0]).string()), missing, missing,
        missing, missing, missing, missing, missing, missing, missing, missing, missing, missing,
        missing, missing, kLcid);
    JsonWriter json(out);
    json.beginObject();
    json.key("workbook");
    json.value(book->Name());
    json.key("sheets");
    json.beginArray();
    const auto sheets = book->Sheets();
    for (int32_t i = 1; i <= sheets->Count(); ++i)
        writeSheet(json, sheets->Item(i));
    json.endArray();
    json.endObject();
    out << '\n';
    // Quit is reached only after all output is written.
    excel->Quit();
    return 0;
}

} // namespace cli
