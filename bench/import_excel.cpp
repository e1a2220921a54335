// The Excel import: every worksheet of the workbook DOVUDOR_BENCH_XLSX names (100 worksheets of
// 50 x 20 numbers from make_workbooks.py) made a chart with "4 Chart Table" in a copy of the deck
// DOVUDOR_BENCH_DECK names, then saved.
//
//     DOVUDOR_BENCH_DECK=<deck> DOVUDOR_BENCH_XLSX=<workbook> bench_import_excel

#include "BenchDeck.h"

#include "base/TemporaryFolder.h"
#include "import/w_ExcelImport.h"
#include "office/server/Application.h"
#include "office/server/workbook/WorkbookApplication.h"
#include "powerpoint/w_Layout.h"
#include "powerpoint/w_PowerpointObject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

void importWorkbookAsCharts(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    const char* workbook = std::getenv("DOVUDOR_BENCH_XLSX");
    if (!deck || !workbook || !fs::is_regular_file(workbook)) {
        state.SkipWithError(
            "set DOVUDOR_BENCH_DECK and DOVUDOR_BENCH_XLSX as bench/README.md says");
        return;
    }
    office::server::WorkbookApplication::registerClass();
    base::TemporaryFolder folder{"bench-import-excel"};
    TExcelImportRequest request;
    request.Files = {fs::absolute(workbook).u16string()};
    request.WithTitle = true;
    int charts = 0;
    for (auto _ : state) {
        const auto application = office::server::Application::create();
        TPptApp link;
        link.ConnectPresentation(application->openPresentation(*deck));
        TLayout layout;
        TLayoutFactory::FourPicture(layout);
        TExcel excel;
        TGraph2003 graph;
        charts = 0;
        ImportExcelData(
            link, layout, excel, graph, request,
            [&](const std::u16string&, const std::u16string&, int32_t, int32_t) { ++charts; });
        link.PptPresentation->SaveAs((folder.path() / "charts.pptx").u16string());
    }
    state.counters["charts"] = charts;
}

BENCHMARK(importWorkbookAsCharts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
