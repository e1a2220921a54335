#pragma once

// The workbook server's automation object model: every member the tool calls, as the office
// suite's 2003 type library declares it. Indexes are 1-based; `Item` takes an index or a name
// as a variant. `Range` is reached only through its dispatch interface, by the identifiers
// below. Every member may raise automation::EOleException carrying the server's own text.

#include "automation/Dispatch.h"
#include "automation/DispatchInvoke.h"
#include "automation/OleVariant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Excel {

using automation::Dispatch;
using automation::DispatchRef;
using automation::OleVariant;

// Sheet types (XlSheetType) and visibility (XlSheetVisibility).
constexpr int32_t xlWorksheet = -4167;
constexpr int32_t xlChart = -4109;
constexpr int32_t xlDialogSheet = -4116;
constexpr int32_t xlExcel4MacroSheet = 3;
constexpr int32_t xlSheetVisible = -1;
constexpr int32_t xlSheetHidden = 0;
constexpr int32_t xlSheetVeryHidden = 2;

// Cell error values arrive as VT_ERROR codes 0x800A0000 + xlErr*.
constexpr int32_t xlErrNull = 2000;
constexpr int32_t xlErrDiv0 = 2007;
constexpr int32_t xlErrValue = 2015;
constexpr int32_t xlErrRef = 2023;
constexpr int32_t xlErrName = 2029;
constexpr int32_t xlErrNum = 2036;
constexpr int32_t xlErrNA = 2042;
constexpr int32_t kCellErrorBase = static_cast<int32_t>(0x800A0000);

// The dispatch identifiers of the `Range` members the tool invokes.
namespace RangeDispId {
constexpr automation::DispId Value = 0x06;
constexpr automation::DispId Count = 0x76;
constexpr automation::DispId Item = 0xAA;
constexpr automation::DispId Range = 0xC5;
constexpr automation::DispId Column = 0xF0;
constexpr automation::DispId Columns = 0xF1;
constexpr automation::DispId Row = 0x101;
constexpr automation::DispId Rows = 0x102;
constexpr automation::DispId Copy = 0x227;
} // namespace RangeDispId

class _Application;
class Workbooks;
class _Workbook;
class Sheets;
class _Sheet;
class _Worksheet;
class Range;

using _ApplicationRef = std::shared_ptr<_Application>;
using WorkbooksRef = std::shared_ptr<Workbooks>;
using _WorkbookRef = std::shared_ptr<_Workbook>;
using SheetsRef = std::shared_ptr<Sheets>;
using _WorksheetRef = std::shared_ptr<_Worksheet>;
using RangeRef = std::shared_ptr<Range>;

// A range of cells: rows, columns, single cells. Only late-bound.
class Range : public virtual automation::IDispatchInvoke {};

// What every sheet answers, whatever its kind.
class _Sheet : public virtual Dispatch {
public:
    virtual std::u16string Name() = 0;
    // xlWorksheet, xlChart, xlDialogSheet or xlExcel4MacroSheet.
    virtual int32_t Type() = 0;
    // xlSheetVisible, xlSheetHidden or xlSheetVeryHidden.
    virtual int32_t Visible(int32_t lcid) = 0;
};

class _Worksheet : public virtual _Sheet {
public:
    // From the first to the last row and column that hold a value or a cell format; A1 for an
    // empty sheet.
    virtual RangeRef UsedRange(int32_t lcid) = 0;
    // Every cell of the sheet.
    virtual RangeRef Cells() = 0;
};

// The sheets of a workbook (or only its worksheets). `Item` gives the sheet's object: every sheet
// supports _Sheet, worksheets also _Worksheet.
class Sheets : public virtual Dispatch {
public:
    virtual int32_t Count() = 0;
    virtual DispatchRef Item(const OleVariant& index) = 0;
};

class _Workbook : public virtual Dispatch {
public:
    virtual std::u16string Name() = 0;
    virtual SheetsRef Worksheets() = 0;
    virtual SheetsRef Sheets() = 0;
    virtual void Close(const OleVariant& SaveChanges, const OleVariant& Filename,
                       const OleVariant& RouteWorkbook, int32_t lcid) = 0;
};

class Workbooks : public virtual Dispatch {
public:
    virtual _WorkbookRef Open(const std::u16string& Filename, const OleVariant& UpdateLinks,
                              const OleVariant& ReadOnly, const OleVariant& Format,
                              const OleVariant& Password, const OleVariant& WriteResPassword,
                              const OleVariant& IgnoreReadOnlyRecommended, const OleVariant& Origin,
                              const OleVariant& Delimiter, const OleVariant& Editable,
                              const OleVariant& Notify, const OleVariant& Converter,
                              const OleVariant& AddToMru, const OleVariant& Local,
                              const OleVariant& CorruptLoad, int32_t lcid) = 0;
    virtual int32_t Count() = 0;
    virtual _WorkbookRef Item(const OleVariant& index) = 0;
};

class _Application : public virtual Dispatch {
public:
    virtual WorkbooksRef Workbooks() = 0;
    virtual bool Get_DisplayAlerts(int32_t lcid) = 0;
    virtual void Set_DisplayAlerts(int32_t lcid, bool value) = 0;
    virtual void Quit() = 0;
};

} // namespace Excel
