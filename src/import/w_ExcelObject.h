#pragma once

// The tool's one link to the workbook application: starts it once, opens the workbooks the
// Excel import names, works out a worksheet's data rectangle and reads single cells, and when it
// goes closes every workbook unsaved and ends the application.

#include "import/Excel2003.h"
#include "model/w_Classes.h"

#include <cstdint>
#include <string>

class TExcel : public TComponent {
public:
    // Starts "Excel.Application". When that fails, for whatever reason, says "You Not Install
    // Microsoft Excel !" once and stays without an application; nothing is raised.
    explicit TExcel(TComponent* AOwner = nullptr);
    // Runs CloseAll.
    ~TExcel() override;
    TExcel(const TExcel&) = delete;
    TExcel& operator=(const TExcel&) = delete;

    // The system's locale identifier, asked for once per reader.
    int32_t GetLcid();

    // Opens `FileName` (a full path) with every optional argument missing and makes it
    // `Workbook`, releasing the one before.
    void OpenWorkbook(const std::u16string& FileName);
    // The workbook opened last; it stays here after it is closed, until the next open.
    const Excel::_WorkbookRef& Workbook() const { return FWorkbook; }

    // The rectangle from the start cell (1-based) to the last used cell of the sheet, whichever
    // side of the used range the start cell lies on.
    Excel::RangeRef GetDataRange(int32_t StartRow, int32_t StartColumn,
                                 const Excel::_WorksheetRef& Sheet);
    // The value of one cell: empty for an empty cell, a number, text, a date, a boolean or an
    // error value.
    automation::OleVariant GetCellValue(int32_t Row, int32_t Column,
                                        const Excel::_WorksheetRef& Sheet);

    // Closes every open workbook of the application unsaved, the last first, with its alerts off
    // meanwhile, then ends it. Does nothing without an application.
    void CloseAll();

    bool HasApplication() const { return FExcelApp != nullptr; }

private:
    // Raises at once, calling nothing, on a reader without an application.
    void CheckApplication(const char* Operation) const;
    Excel::RangeRef CellOf(const Excel::RangeRef& Cells, int32_t Row, int32_t Column);

    Excel::_WorkbookRef FWorkbook;
    Excel::_ApplicationRef FExcelApp;
    int32_t FLcid = 0;
};
