/*
 * Fakes an Excel application for tests. FakeExcel owns the sheets, the list of open workbooks and
 * a CallLog, and hands out one FakeApplication through factory() and application(). Each fake
 * object records its call in that log before it answers, so a test can check the log text
 * afterwards. Application.Workbooks leads to Open, Count, Item and Close, which edit
 * openWorkbooks. worksheet(name) wraps a sheet added earlier, and its UsedRange and Cells start a
 * chain of FakeRange objects that answer late-bound Invoke calls. The objects hold FakeExcel, its
 * log and its sheets by reference, so FakeExcel must outlive every object it hands out.
 */
#include "FakeExcel.h"

#include "automation/EOleException.h"
#include "automation/WideStrings.h"

#include <algorithm>

namespace fakes {

namespace {

using automation::OleVariant;
namespace DispId = Excel::RangeDispId;

// Narrows the name with toAnsi and wraps it in double quotes for log entries, as in the first
// argument of a logged Workbooks.Open.
std::string quotedName(const std::u16string& name) {
    std::string text = "\"";
    text += automation::toAnsi(name);
    text += '"';
    return text;
}

// Only missing, integer and bool arguments are logged by value. Any other variant shows only its
// type name in parentheses, so the content of a string or double argument never reaches the log.
std::string argumentText(const OleVariant& value) {
    if (value.isMissing())
        return "missing";
    if (value.type() == OleVariant::Type::Integer)
        return std::to_string(value.toInt());
    if (value.type() == OleVariant::Type::Bool)
        return value.toBool() ? "true" : "false";
    std::string text = "(";
    text += value.typeName();
    text += ')';
    return text;
}

// The whole sheet, as a worksheet's Cells.
constexpr int32_t kRows = 1048576;
// Together with kRows, this is the far corner that Cells passes, so a range taken from Cells spans
// R1C1 to these bounds.
constexpr int32_t kColumns = 16384;

// A 1-based, inclusive rectangle from (row_, column_) to (lastRow_, lastColumn_) over one
// FakeSheet. Every range derived from it shares the same log and sheet.
class FakeRange final : public Excel::Range, public std::enable_shared_from_this<FakeRange> {
public:
    // Rows and Columns mark the views returned by the Rows and Columns members. These views keep
    // the corners of their source and only change how Count counts and how the label ends.
    enum class Mode { Cells, Rows, Columns };

    FakeRange(CallLog& log, FakeSheet& sheet, int32_t row, int32_t column, int32_t lastRow,
              int32_t lastColumn, Mode mode = Mode::Cells)
        : log_(log), sheet_(sheet), row_(row), column_(column), lastRow_(lastRow),
          lastColumn_(lastColumn), mode_(mode) {}

    // A single cell shows one corner, so row 3, column 3 gives "Range[R3C3]". A block from 3,3 to
    // 10,6 seen through Rows gives "Range[R3C3:R10C6.Rows]".
    std::string label() const {
        std::string text = "Range[R" + std::to_string(row_) + "C" + std::to_string(column_);
        if (lastRow_ != row_ || lastColumn_ != column_)
            text += ":R" + std::to_string(lastRow_) + "C" + std::to_string(lastColumn_);
        return text + (mode_ == Mode::Rows ? ".Rows]" : mode_ == Mode::Columns ? ".Columns]" : "]");
    }

    // Only "value" resolves. It is matched without regard to case by adding 32 to ASCII A–Z, so
    // "Value" and "VALUE" both map to DispId::Value. Any other name is logged and then throws
    // DISP_E_UNKNOWNNAME.
    automation::DispId GetIDOfName(const std::u16string& name) override {
        log_.record(label() + ".GetIDOfName(" + quotedName(name) + ")");
        std::u16string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; });
        if (lower != u"value")
            throw automation::EOleException("Unknown name.", automation::DISP_E_UNKNOWNNAME);
        return DispId::Value;
    }

    // Records the member id, the flags and each argument before dispatching, so a call that then
    // throws is still in the log. The flags are only logged; no branch reads them.
    OleVariant Invoke(automation::DispId member, int32_t flags,
                      const std::vector<OleVariant>& args) override {
        std::string call =
            label() + ".Invoke(" + std::to_string(member) + ", " + std::to_string(flags);
        for (const auto& arg : args)
            call += ", " + argumentText(arg);
        log_.record(call + ")");
        switch (member) {
        case DispId::Row:
            return row_;
        case DispId::Column:
            return column_;
        case DispId::Rows:
            return make(row_, column_, lastRow_, lastColumn_, Mode::Rows);
        case DispId::Columns:
            return make(row_, column_, lastRow_, lastColumn_, Mode::Columns);
        case DispId::Count:
            // For R3C3:R10C6, a Rows view counts 8, a Columns view counts 4 and a plain range
            // counts 8 × 4 = 32 cells.
            return mode_ == Mode::Rows      ? lastRow_ - row_ + 1
                   : mode_ == Mode::Columns ? lastColumn_ - column_ + 1
                                            : (lastRow_ - row_ + 1) * (lastColumn_ - column_ + 1);
        case DispId::Item:
            return item(args);
        case DispId::Range:
            return bounding(args);
        // Reads only the top-left cell of the range from sheet_.values, whatever the range's size.
        // A cell that was never set yields an empty OleVariant.
        case DispId::Value: {
            const auto found = sheet_.values.find({row_, column_});
            return found == sheet_.values.end() ? OleVariant() : found->second;
        }
        default:
            throw automation::EOleException("Member not found.", automation::DISP_E_MEMBERNOTFOUND);
        }
    }

private:
    OleVariant make(int32_t row, int32_t column, int32_t lastRow, int32_t lastColumn,
                    Mode mode = Mode::Cells) const {
        // The new range is returned as a DispatchRef so that it can pass back through Invoke as a
        // variant.
        return automation::DispatchRef(
            std::make_shared<FakeRange>(log_, sheet_, row, column, lastRow, lastColumn, mode));
    }

    // Like the office suite's, only integer variants are taken as positions here, so that a
    // caller passing anything else shows.
    OleVariant item(const std::vector<OleVariant>& args) const {
        // Positions are 1-based and counted from this range's top-left corner. Item(2, 3) on a
        // range that starts at R3C3 gives the single cell R4C5.
        if (args.size() != 2 || args[0].type() != OleVariant::Type::Integer ||
            args[1].type() != OleVariant::Type::Integer)
            throw automation::EOleException("Type mismatch.");
        const int32_t row = row_ + args[0].toInt() - 1;
        const int32_t column = column_ + args[1].toInt() - 1;
        return make(row, column, row, column);
    }

    // Range(first, last) takes two FakeRange arguments and returns the smallest rectangle holding
    // both, so R3C3 and R10C6 give R3C3:R10C6. The result always sits on this range's sheet, and
    // any argument that is not a FakeRange throws Type mismatch.
    OleVariant bounding(const std::vector<OleVariant>& args) const {
        if (args.size() != 2)
            throw automation::EOleException("Invalid number of parameters.");
        const auto first = std::dynamic_pointer_cast<FakeRange>(args[0].toDispatch());
        const auto last = std::dynamic_pointer_cast<FakeRange>(args[1].toDispatch());
        if (!first || !last)
            throw automation::EOleException("Type mismatch.");
        return make(std::min(first->row_, last->row_), std::min(first->column_, last->column_),
                    std::max(first->lastRow_, last->lastRow_),
                    std::max(first->lastColumn_, last->lastColumn_));
    }

    CallLog& log_;
    FakeSheet& sheet_;
    int32_t row_, column_, lastRow_, lastColumn_;
    Mode mode_;
};

// Always reports a visible worksheet of type xlWorksheet. Every member is logged with the prefix
// "Worksheet[name]".
class FakeWorksheet final : public Excel::_Worksheet {
public:
    FakeWorksheet(CallLog& log, FakeSheet& sheet) : log_(log), sheet_(sheet) {}

    std::u16string Name() override {
        log_.record(label() + ".Name");
        return sheet_.name;
    }
    int32_t Type() override {
        log_.record(label() + ".Type");
        return Excel::xlWorksheet;
    }
    int32_t Visible(int32_t lcid) override {
        log_.record(label() + ".Visible(" + std::to_string(lcid) + ")");
        return Excel::xlSheetVisible;
    }
    Excel::RangeRef UsedRange(int32_t lcid) override {
        log_.record(label() + ".UsedRange(" + std::to_string(lcid) + ")");
        const FakeUsedRange& used = sheet_.used;
        // Turns the stored origin and size into inclusive corners. Row 3, column 3 with 8 rows and
        // 4 columns gives R3C3:R10C6.
        return std::make_shared<FakeRange>(log_, sheet_, used.row, used.column,
                                           used.row + used.rows - 1,
                                           used.column + used.columns - 1);
    }
    Excel::RangeRef Cells() override {
        log_.record(label() + ".Cells");
        return std::make_shared<FakeRange>(log_, sheet_, 1, 1, kRows, kColumns);
    }

private:
    std::string label() const { return "Worksheet[" + automation::toAnsi(sheet_.name) + "]"; }

    CallLog& log_;
    FakeSheet& sheet_;
};

// A workbook here is just its name. Worksheets and Sheets record the access and then throw.
class FakeWorkbook final : public Excel::_Workbook {
public:
    FakeWorkbook(FakeExcel& excel, std::u16string name) : excel_(excel), name_(std::move(name)) {}

    std::u16string Name() override {
        excel_.log().record(label() + ".Name");
        return name_;
    }
    Excel::SheetsRef Worksheets() override { return unsupported("Worksheets"); }
    Excel::SheetsRef Sheets() override { return unsupported("Sheets"); }
    void Close(const OleVariant& SaveChanges, const OleVariant& Filename,
               const OleVariant& RouteWorkbook, int32_t lcid) override {
        excel_.log().record(label() + ".Close(" + argumentText(SaveChanges) + ", " +
                            argumentText(Filename) + ", " + argumentText(RouteWorkbook) + ", " +
                            std::to_string(lcid) + ")");
        // Its arguments are only logged. std::erase removes every entry equal to this name, so two
        // open workbooks with the same file name both leave the list.
        std::erase(excel_.openWorkbooks, name_);
    }

private:
    std::string label() const { return "Workbook[" + automation::toAnsi(name_) + "]"; }
    Excel::SheetsRef unsupported(const char* member) {
        excel_.log().record(label() + "." + member);
        throw automation::EOleException(std::string("The fake has no ") + member);
    }

    FakeExcel& excel_;
    std::u16string name_;
};

// A new FakeWorkbooks is made on each Application.Workbooks call. It keeps no state; the list
// lives on FakeExcel.
class FakeWorkbooks final : public Excel::Workbooks {
public:
    explicit FakeWorkbooks(FakeExcel& excel) : excel_(excel) {}

    Excel::_WorkbookRef Open(const std::u16string& Filename, const OleVariant& a,
                             const OleVariant& b, const OleVariant& c, const OleVariant& d,
                             const OleVariant& e, const OleVariant& f, const OleVariant& g,
                             const OleVariant& h, const OleVariant& i, const OleVariant& j,
                             const OleVariant& k, const OleVariant& l, const OleVariant& m,
                             const OleVariant& n, int32_t lcid) override {
        std::string call = "Workbooks.Open(" + quotedName(Filename);
        // The fourteen optional arguments are logged in declaration order, then the lcid.
        for (const OleVariant* optional : {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k, &l, &m, &n})
            call += ", " + argumentText(*optional);
        excel_.log().record(call + ", " + std::to_string(lcid) + ")");
        const auto slash = Filename.find_last_of(u"/\\");
        std::u16string name = slash == std::u16string::npos ? Filename : Filename.substr(slash + 1);
        excel_.openWorkbooks.push_back(name);
        return std::make_shared<FakeWorkbook>(excel_, name);
    }
    int32_t Count() override {
        excel_.log().record("Workbooks.Count");
        return static_cast<int32_t>(excel_.openWorkbooks.size());
    }
    Excel::_WorkbookRef Item(const OleVariant& index) override {
        excel_.log().record("Workbooks.Item(" + argumentText(index) + ")");
        // Position 1 is the workbook opened first. 0, negative values or values past the list size
        // throw "Subscript out of range". Each call returns a fresh FakeWorkbook over the stored
        // name.
        const int32_t position = index.toInt();
        if (position < 1 || position > static_cast<int32_t>(excel_.openWorkbooks.size()))
            throw automation::EOleException("Subscript out of range");
        return std::make_shared<FakeWorkbook>(excel_, excel_.openWorkbooks[position - 1]);
    }

private:
    FakeExcel& excel_;
};

// displayAlerts and quit live on FakeExcel, so a test can read them after the code under test has
// run. Quit only sets the flag.
class FakeApplication final : public Excel::_Application {
public:
    explicit FakeApplication(FakeExcel& excel) : excel_(excel) {}

    Excel::WorkbooksRef Workbooks() override {
        excel_.log().record("Application.Workbooks");
        return std::make_shared<FakeWorkbooks>(excel_);
    }
    bool Get_DisplayAlerts(int32_t lcid) override {
        excel_.log().record("Application.DisplayAlerts(" + std::to_string(lcid) + ")");
        return excel_.displayAlerts;
    }
    void Set_DisplayAlerts(int32_t lcid, bool value) override {
        excel_.log().record("Application.DisplayAlerts(" + std::to_string(lcid) +
                            ") = " + (value ? "true" : "false"));
        excel_.displayAlerts = value;
    }
    void Quit() override {
        excel_.log().record("Application.Quit");
        excel_.quit = true;
    }

private:
    FakeExcel& excel_;
};

} // namespace

// The application is made once here, so factory() and application() always hand out this same
// object.
FakeExcel::FakeExcel() : application_(std::make_shared<FakeApplication>(*this)) {}

FakeSheet& FakeExcel::addSheet(std::u16string name, FakeUsedRange used) {
    // Each sheet is held by unique_ptr, so the returned reference, and those kept by worksheets
    // and ranges, stay valid as more sheets are added. values starts empty.
    sheets_.push_back(std::make_unique<FakeSheet>(FakeSheet{std::move(name), used, {}}));
    return *sheets_.back();
}

// Returns the first sheet with a matching name, so a later sheet with the same name is never
// reached. The lookup is not logged, and an unknown name throws.
Excel::_WorksheetRef FakeExcel::worksheet(const std::u16string& name) {
    for (const auto& sheet : sheets_)
        if (sheet->name == name)
            return std::make_shared<FakeWorksheet>(log_, *sheet);
    throw automation::EOleException("No sheet " + automation::toAnsi(name));
}

std::function<automation::DispatchRef()> FakeExcel::factory() {
    // The lambda keeps its own copy of the shared pointer, so each call returns the same
    // application and keeps it alive as long as the factory lives.
    return [application = application_] { return application; };
}

std::shared_ptr<Excel::_Application> FakeExcel::application() {
    return application_;
}

} // namespace fakes
