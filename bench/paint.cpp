// The Super Format Painter on the 1,000-slide deck: a group of one shape from every slide,
// painted with the format of a shape selected in the hosted view, through the navigator's
// "Super Painter Apply" as the user runs it.
//
//     DOVUDOR_BENCH_DECK=<deck> bench_paint
//
// The deck comes from the generators named in README.md; without it the benchmark is skipped.

#include "BenchDeck.h"
#include "MainWindowBench.h"

#include "app/w_Application.h"
#include "app/w_Modules.h"
#include "app/w_frmMain.h"
#include "navigator/w_framPresentationView.h"

#include <QApplication>
#include <QStatusBar>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A group of the last shape of every slide, selected in the navigator. The deck's slides are
// copies of one slide, so these shapes share their ShapeID and AddShape would keep only the
// first: the members are put in as copies directly.
TShapeGroup& groupOfOneShapePerSlide() {
    TDovudor& model = *DM->PptApp->Dovudor;
    TShapeGroup& group = *model.AddGroup(u"Every slide");
    for (int i = 0; i < model.Presentation->Slides->Count(); ++i) {
        const TTSlide& slide = *model.Presentation->SlideByIndex(i);
        group.Shapes->Add<TTShape>()->Assign(slide.ShapeByIndex(slide.Shapes->Count() - 1));
    }
    return group;
}

void BM_PaintAGroupAcrossTheBigDeck(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    bench::openThroughTheMainWindow(*deck);
    const TShapeGroup& group = groupOfOneShapePerSlide();
    const TTShape& source = *DM->PptApp->Dovudor->Presentation->ShapeByIndex(0);
    DM->PptApp->SelectShape(source.ShapeName, source.SlideID);
    for (auto _ : state)
        frmMain->framPreView1->actApply->trigger();
    state.counters["members"] = group.ShapeCount();
    if (frmMain->StatusBar1->currentMessage() !=
        QString("Painted %1 shapes").arg(group.ShapeCount()))
        state.SkipWithError("not every member was painted");
}
BENCHMARK(BM_PaintAGroupAcrossTheBigDeck)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::runWithTheMainWindow(argc, argv);
}
