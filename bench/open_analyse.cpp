// Opening a large deck and analysing it through the presentation link, against the floor of
// merely unzipping and parsing the same XML parts.
//
//     DOVUDOR_BENCH_DECK=<deck> build/bench/bench_open_analyse
//
// `--mode=analyse` or `--mode=baseline` runs one pass only and prints the peak memory, so the
// two can be compared in separate processes.

#include "BaselineParse.h"
#include "BenchDeck.h"
#include "OnePass.h"

#include "office/server/Application.h"
#include "powerpoint/w_PowerpointObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>

namespace {

int openAndAnalyse(const std::filesystem::path& file) {
    auto application = office::server::Application::create();
    TPptApp link;
    link.ConnectPresentation(application->openPresentation(file));
    link.ReadPresentation();
    return link.Dovudor->Presentation->ShapeCount();
}

void BM_OpenAndAnalyse(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    for (auto _ : state)
        benchmark::DoNotOptimize(openAndAnalyse(*deck));
}
BENCHMARK(BM_OpenAndAnalyse)->Unit(benchmark::kMillisecond);

void BM_UnzipAndParseXml(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::unzipAndParseXml(*deck));
}
BENCHMARK(BM_UnzipAndParseXml)->Unit(benchmark::kMillisecond);

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Both passes in turn on every iteration, so that a machine busy with other work slows them
// alike and the ratio ("analyse/floor") stays comparable between runs.
void BM_AnalyseAgainstFloor(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    double floor = 0;
    double analyse = 0;
    for (auto _ : state) {
        floor += millisecondsOf([&] { benchmark::DoNotOptimize(bench::unzipAndParseXml(*deck)); });
        analyse += millisecondsOf([&] { benchmark::DoNotOptimize(openAndAnalyse(*deck)); });
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / iterations;
    state.counters["analyse_ms"] = analyse / iterations;
    state.counters["analyse/floor"] = analyse / floor;
}
BENCHMARK(BM_AnalyseAgainstFloor)->Unit(benchmark::kMillisecond);

int runOnce(const char* mode) {
    const auto deck = bench::benchDeck();
    if (!deck) {
        std::cerr << bench::kNoBenchDeck << "\n";
        return 1;
    }
    return bench::reportOnePass(mode, "items", [&] {
        return std::strcmp(mode, "analyse") == 0 ? openAndAnalyse(*deck)
                                                 : bench::unzipAndParseXml(*deck);
    });
}

} // namespace

int main(int argc, char** argv) {
    return bench::mainWithOnePassModes(argc, argv, runOnce);
}
