// The program end to end on the 1,000-slide deck of 20 shapes per slide: opening it through the
// main window's open sequence (the document host loads it, the data module attaches and analyses
// it, the navigator is built), and the parts on their own: the analysis with and without the
// progress display, and the navigator's two view types.
//
//     DOVUDOR_BENCH_DECK=<deck> bench_program
//
// The deck comes from the generators named in README.md; without it the benchmarks are skipped.

#include "BenchDeck.h"
#include "MainWindowBench.h"

#include "app/w_Application.h"
#include "app/w_Modules.h"
#include "app/w_frmMain.h"
#include "app/w_frmProgress.h"
#include "navigator/w_framPresentationView.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void reportSize(benchmark::State& state) {
    const TTPresentation& model = *DM->PptApp->Dovudor->Presentation;
    state.counters["slides"] = model.Slides->Count();
    state.counters["shapes"] = model.ShapeCount();
}

void BM_OpenAnalyseAndShowBigDeck(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    for (auto _ : state)
        bench::openThroughTheMainWindow(*deck);
    reportSize(state);
}
BENCHMARK(BM_OpenAnalyseAndShowBigDeck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The analysis of the attached deck, with the data module's progress display or without any.
void analyse(benchmark::State& state, bool withProgress) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    bench::openThroughTheMainWindow(*deck);
    const TOnLoadSlide progress = DM->PptApp->OnLoadSlide;
    if (!withProgress)
        DM->PptApp->OnLoadSlide = nullptr;
    for (auto _ : state) {
        frmProgress->Show();
        DM->PptApp->ReadPresentation();
    }
    frmProgress->close();
    DM->PptApp->OnLoadSlide = progress;
    reportSize(state);
}

void BM_AnalyseBigDeckWithoutProgress(benchmark::State& state) {
    analyse(state, false);
}
BENCHMARK(BM_AnalyseBigDeckWithoutProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyseBigDeckWithProgress(benchmark::State& state) {
    analyse(state, true);
}
BENCHMARK(BM_AnalyseBigDeckWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

// The progress display alone, as an analysis of the big deck drives it: once per shape.
void BM_ProgressDisplayOfBigDeck(benchmark::State& state) {
    constexpr int slides = 1000;
    constexpr int shapesPerSlide = 20;
    frmProgress->Show();
    for (auto _ : state)
        for (int shape = 0; shape < slides * shapesPerSlide; ++shape)
            DM->LoadSlideProgress(slides, shape / shapesPerSlide + 1);
    frmProgress->close();
}
BENCHMARK(BM_ProgressDisplayOfBigDeck)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the presentation tree for one view type (0 ViewSlide, 1 ViewShape) and drawing it.
void BM_ShowBigDeckInTheNavigator(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    bench::openThroughTheMainWindow(*deck);
    TframPreView& navigator = *frmMain->framPreView1;
    navigator.grpViewType->findChildren<QRadioButton*>()[state.range(0)]->setChecked(true);
    for (auto _ : state) {
        navigator.ShowPresentation(DM->PptApp->Dovudor->Presentation);
        navigator.tvwPre->viewport()->repaint();
    }
    navigator.grpViewType->findChildren<QRadioButton*>()[0]->setChecked(true);
    reportSize(state);
}
BENCHMARK(BM_ShowBigDeckInTheNavigator)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::runWithTheMainWindow(argc, argv);
}
