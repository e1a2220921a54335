/*
 * Wraps one Excel automation application for the import. The constructor starts it, and
 * OpenWorkbook keeps the workbook opened last. GetDataRange and GetCellValue read a sheet through
 * late-bound property calls, and CloseAll, run from the destructor, closes everything down. Each
 * call that needs the application first goes through CheckApplication, so when startup failed it
 * raises a runtime_error and does not call through a null pointer. The locale identifier is
 * fetched on first use, cached in FLcid, and passed to every call that takes one.
 */
#include "import/w_ExcelObject.h"

#include "automation/ComObj.h"
#include "platform/Dialogs.h"
#include "platform/SystemLocale.h"

#include <stdexcept>

namespace {

using automation::OleVariant;

// Each property read here is a late-bound Invoke with PROPERTYGET; Args carries indexes such as
// row and column.
OleVariant GetProperty(automation::IDispatchInvoke& Object, automation::DispId Member,
                       const std::vector<OleVariant>& Args = {}) {
    return Object.Invoke(Member, automation::DISPATCH_PROPERTYGET, Args);
}

// Casts a returned dispatch pointer to Range; every range-valued property goes through here.
Excel::RangeRef AsRange(const OleVariant& Value) {
    return automation::QueryInterface<Excel::Range>(Value.toDispatch());
}

// Rows or Columns of a range is itself a range, and its Count is the number of rows or columns.
// For example, asking for Rows of a used range B3:D7 gives 5.
int32_t RangeCount(Excel::Range& Range, automation::DispId RowsOrColumns) {
    return GetProperty(*AsRange(GetProperty(Range, RowsOrColumns)), Excel::RangeDispId::Count)
        .toInt();
}

} // namespace

TExcel::TExcel(TComponent* AOwner) : TComponent(AOwner) {
    try {
        FExcelApp = automation::QueryInterface<Excel::_Application>(
            automation::CreateOleObject("Excel.Application"));
    } catch (const std::exception&) {
        // Left null, so HasApplication reports false and later reads raise through
        // CheckApplication; the message box is the only report made here.
        FExcelApp = nullptr;
        platform::dialogs().MessageBox(nullptr, "You Not Install Microsoft Excel !", "Error",
                                       platform::MB_OK | platform::MB_ICONINFORMATION);
    }
}

TExcel::~TExcel() {
    try {
        CloseAll();
    } catch (const std::exception&) {
        // The tool is exiting and nobody is left to tell; the application ends with the process.
    }
}

int32_t TExcel::GetLcid() {
    // Zero means "not yet asked", so a system reporting 0 would be asked again on every call.
    if (FLcid == 0)
        FLcid = platform::GetSystemDefaultLCID();
    return FLcid;
}

void TExcel::CheckApplication(const char* Operation) const {
    if (!FExcelApp)
        throw std::runtime_error(std::string(Operation) +
                                 ": Microsoft Excel is not available to read workbooks");
}

void TExcel::OpenWorkbook(const std::u16string& FileName) {
    CheckApplication("OpenWorkbook");
    const OleVariant missing = OleVariant::missing();
    // Assigning FWorkbook drops this object's reference to the workbook opened before.
    FWorkbook = FExcelApp->Workbooks()->Open(FileName, missing, missing, missing, missing, missing,
                                             missing, missing, missing, missing, missing, missing,
                                             missing, missing, missing, GetLcid());
}

Excel::RangeRef TExcel::CellOf(const Excel::RangeRef& Cells, int32_t Row, int32_t Column) {
    return AsRange(GetProperty(*Cells, Excel::RangeDispId::Item, {Row, Column}));
}

Excel::RangeRef TExcel::GetDataRange(int32_t StartRow, int32_t StartColumn,
                                     const Excel::_WorksheetRef& Sheet) {
    CheckApplication("GetDataRange");
    const Excel::RangeRef Used = Sheet->UsedRange(GetLcid());
    // The last row is the used range's first row plus its row count minus one: a used range
    // starting at row 3 with 5 rows ends at row 7. The used range need not start at row 1, so its
    // count alone is not the last row.
    const int32_t LastRow = GetProperty(*Used, Excel::RangeDispId::Row).toInt() +
                            RangeCount(*Used, Excel::RangeDispId::Rows) - 1;
    const int32_t LastColumn = GetProperty(*Used, Excel::RangeDispId::Column).toInt() +
                               RangeCount(*Used, Excel::RangeDispId::Columns) - 1;
    const Excel::RangeRef Cells = Sheet->Cells();
    const Excel::RangeRef Last = CellOf(Cells, LastRow, LastColumn);
    // The start cell is used as given. Range(First, Last) spans the rectangle between the two
    // corners in either order.
    const Excel::RangeRef First = CellOf(Cells, StartRow, StartColumn);
    return AsRange(GetProperty(
        *Cells, Excel::RangeDispId::Range,
        {OleVariant(automation::DispatchRef(First)), OleVariant(automation::DispatchRef(Last))}));
}

OleVariant TExcel::GetCellValue(int32_t Row, int32_t Column, const Excel::_WorksheetRef& Sheet) {
    CheckApplication("GetCellValue");
    const auto Cell = automation::QueryInterface<automation::IDispatchInvoke>(
        automation::DispatchRef(CellOf(Sheet->Cells(), Row, Column)));
    // The "value" member is looked up by name at run time, not by a fixed DispId, and is invoked
    // as a method and a property get together.
    return Cell->Invoke(Cell->GetIDOfName(u"value"),
                        automation::DISPATCH_METHOD | automation::DISPATCH_PROPERTYGET, {});
}

void TExcel::CloseAll() {
    if (!FExcelApp)
        return;
    // Alerts are switched off so that closing unsaved workbooks shows no save prompt; the earlier
    // setting is restored before Quit.
    const bool DisplayAlerts = FExcelApp->Get_DisplayAlerts(GetLcid());
    FExcelApp->Set_DisplayAlerts(GetLcid(), false);
    const Excel::WorkbooksRef Workbooks = FExcelApp->Workbooks();
    const OleVariant missing = OleVariant::missing();
    // Workbooks are closed from the highest index down, because each close shrinks the collection
    // and renumbers the items after it; counting up would skip every other workbook.
    for (int32_t I = Workbooks->Count(); I >= 1; --I)
        Workbooks->Item(I)->Close(false, missing, missing, GetLcid());
    FExcelApp->Set_DisplayAlerts(GetLcid(), DisplayAlerts);
    FExcelApp->Quit();
}
