// The Excel import: every worksheet of the workbooks becomes a Graph chart of its data, placed
// by the layout on new slides of the text layout at the end of the presentation. The charts of
// all workbooks share one run of the layout: a slide is added only when the layout is full.

#pragma once

#include "automation/OleVariant.h"
#include "import/w_ExcelObject.h"
#include "import/w_GraphObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TPptApp;
class TLayout;

struct TExcelImportRequest {
    int32_t StartRow = 1;
    int32_t StartColumn = 1;
    std::vector<std::u16string> Files;
    int32_t TitleRow = 1;
    int32_t TitleColumn = 1;
    bool WithTitle = false;
    int32_t ChartType = Graph::xlColumnClustered;
};

// Told before each worksheet is imported: its workbook's and its own name, and how many sheets of
// this workbook there are.
using TOnSheetImport = std::function<void(
    const std::u16string& Workbook, const std::u16string& Sheet, int32_t Index, int32_t Count)>;

// The XlChartType value of a chart-type entry of the dialog ("ColumnClustered" ...), compared
// exactly; 51 (clustered columns) for any other text.
int32_t ResolveChartType(const std::u16string& Name);
// The chart-type entries, in the dialog's order.
const std::vector<std::u16string>& ChartTypeNames();

// A title cell as text: empty, text unchanged, a number in its general form with at most 15
// significant digits and the system's decimal separator, a date or a Boolean as the system
// writes them.
std::u16string TitleText(const automation::OleVariant& Value);

// Runs the import. The first failure ends it with its error; what was made before stays.
void ImportExcelData(TPptApp& App, TLayout& Layout, TExcel& Excel, TGraph2003& Graph,
                     const TExcelImportRequest& Request, const TOnSheetImport& OnSheet = {});
