// The document views: drawing a typical slide at 1,280 pixels, and moving between the slides of a
// 1,000-slide deck in the normal view (the slide drawn, the list following).
//
//     DOVUDOR_BENCH_DECK=<deck> bench_views
//
// The big deck comes from the generators named in README.md, the typical slide from the corpus;
// without them the benchmarks that need them are skipped.

#include "BenchDeck.h"
#include "support/Corpus.h"

#include "office/server/Application.h"
#include "office/view/NormalView.h"
#include "office/view/SessionWatcher.h"
#include "office/view/SlidePicture.h"
#include "office/view/ThumbnailCache.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace office;

std::shared_ptr<server::PresentationSession> open(const std::filesystem::path& file) {
    static const std::shared_ptr<server::Application> application = server::Application::create();
    return application->sessionOf(application->openPresentation(file));
}

// A picture, a table, a freeform with text and connectors on one slide; null without the corpus.
std::shared_ptr<server::PresentationSession> openTypicalDeck() {
    const std::filesystem::path deck = testsupport::corpusFile("pptx/poi-shapes.pptx");
    return std::filesystem::is_regular_file(deck) ? open(deck) : nullptr;
}

void BM_DrawTypicalSlideAt1280(benchmark::State& state) {
    const auto session = openTypicalDeck();
    if (!session)
        return state.SkipWithError("no corpus: set DOVUDOR_CORPUS_DIR");
    const Slide slide = session->document().slide(0);
    const QSize size = view::pixelSizeForWidth(view::slideSizeInPoints(session->document()), 1280);
    // Once pictures are decoded, as when the slide is drawn again.
    view::SlidePictures pictures;
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures.draw(slide, size, view::Detail::Full));
}
BENCHMARK(BM_DrawTypicalSlideAt1280)->Unit(benchmark::kMillisecond);

void BM_DrawTypicalSlideAt1280FirstTime(benchmark::State& state) {
    const auto session = openTypicalDeck();
    if (!session)
        return state.SkipWithError("no corpus: set DOVUDOR_CORPUS_DIR");
    const Slide slide = session->document().slide(0);
    const QSize size = view::pixelSizeForWidth(view::slideSizeInPoints(session->document()), 1280);
    for (auto _ : state) {
        view::SlidePictures pictures;
        benchmark::DoNotOptimize(pictures.draw(slide, size, view::Detail::Full));
    }
}
BENCHMARK(BM_DrawTypicalSlideAt1280FirstTime)->Unit(benchmark::kMillisecond);

// The normal view of the big deck, shown offscreen at 1,280 by 800.
struct BigDeckView {
    std::shared_ptr<server::PresentationSession> session;
    view::SessionWatcher watcher;
    view::SlidePictures pictures;
    view::ThumbnailCache thumbnails;
    view::NormalView normal;

    explicit BigDeckView(const std::filesystem::path& deck)
        : session(open(deck)), watcher(session), thumbnails(watcher, pictures, 200),
          normal(watcher, pictures, thumbnails) {
        normal.resize(1280, 800);
        normal.show();
        QApplication::processEvents();
        thumbnails.drawQueued();
    }
};

// Goes to another slide and repaints the view at once; `stride` 1 pages through the deck, a
// larger stride jumps about it as a click in the navigator does. With `thumbnails` the view's
// thumbnails that came into sight are drawn too.
void moveThroughBigDeck(benchmark::State& state, std::size_t stride, bool thumbnails) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    BigDeckView view(*deck);
    const std::size_t count = view.session->document().slideCount();
    std::size_t position = 0;
    for (auto _ : state) {
        position = (position + stride) % count;
        view.session->goToSlide(position);
        view.normal.repaint();
        if (thumbnails)
            view.thumbnails.drawQueued();
    }
    state.counters["slides"] = static_cast<double>(count);
}

void BM_PageThroughBigDeck(benchmark::State& state) {
    moveThroughBigDeck(state, 1, false);
}
BENCHMARK(BM_PageThroughBigDeck)->Unit(benchmark::kMillisecond);

void BM_JumpAboutBigDeck(benchmark::State& state) {
    moveThroughBigDeck(state, 37, false);
}
BENCHMARK(BM_JumpAboutBigDeck)->Unit(benchmark::kMillisecond);

void BM_JumpAboutBigDeckWithThumbnails(benchmark::State& state) {
    moveThroughBigDeck(state, 37, true);
}
BENCHMARK(BM_JumpAboutBigDeckWithThumbnails)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
