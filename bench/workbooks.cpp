// Reading a workbook with our readers, and through the workbook server as the Excel import
// does: every worksheet opened and every cell of its used range copied. The workbooks come from
// DOVUDOR_BENCH_XLSX and DOVUDOR_BENCH_XLS (made by make_workbooks.py; see README.md).

#include "automation/WideStrings.h"
#include "office/server/workbook/WorkbookApplication.h"
#include "office/workbook/Workbook.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

std::optional<std::filesystem::path> workbookFrom(const char* variable) {
    const char* file = std::getenv(variable);
    if (!file || !*file || !std::filesystem::is_regular_file(file))
        return std::nullopt;
    return std::filesystem::path(file);
}

void readWorkbook(benchmark::State& state, const char* variable) {
    const auto file = workbookFrom(variable);
    if (!file) {
        state.SkipWithError((std::string("no workbook: set ") + variable).c_str());
        return;
    }
    std::size_t cells = 0;
    for (auto _ : state) {
        const auto book = office::workbook::openWorkbook(*file);
        cells = 0;
        for (const auto& sheet : book->sheets)
            cells += sheet.cells().size();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = static_cast<double>(cells);
}

// What the Excel import costs on top of reading: open through the object model, then per
// worksheet the used range and its copy to the clipboard.
void copyEveryWorksheet(benchmark::State& state, const char* variable) {
    const auto file = workbookFrom(variable);
    if (!file) {
        state.SkipWithError((std::string("no workbook: set ") + variable).c_str());
        return;
    }
    const automation::OleVariant missing = automation::OleVariant::missing();
    for (auto _ : state) {
        const auto excel = office::server::WorkbookApplication::create();
        const auto book = excel->Workbooks()->Open(
            automation::toWide(file->string()), missing, missing, missing, missing, missing,
            missing, missing, missing, missing, missing, missing, missing, missing, missing, 1033);
        const auto sheets = book->Worksheets();
        for (int32_t i = 1; i <= sheets->Count(); ++i) {
            const auto sheet = automation::QueryInterface<Excel::_Worksheet>(sheets->Item(i));
            sheet->UsedRange(1033)->Invoke(Excel::RangeDispId::Copy, automation::DISPATCH_METHOD,
                                           {});
        }
        excel->Quit();
    }
}

BENCHMARK_CAPTURE(readWorkbook, xlsx, "DOVUDOR_BENCH_XLSX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readWorkbook, xls, "DOVUDOR_BENCH_XLS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(copyEveryWorksheet, xlsx, "DOVUDOR_BENCH_XLSX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(copyEveryWorksheet, xls, "DOVUDOR_BENCH_XLS")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
