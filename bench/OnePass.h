#pragma once

// One pass of a benchmark's work outside Google Benchmark, for a figure of peak memory that no
// other pass has raised: prints "<mode>: <count> <unit>, <ms> ms, peak <MB> MB".

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>

namespace bench {

inline int reportOnePass(const char* mode, const char* unit, const std::function<int()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const int count = work();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << mode << ": " << count << ' ' << unit << ", " << elapsed.count() << " ms, peak "
              << usage.ru_maxrss / 1024 << " MB\n";
    return 0;
}

// The main of a benchmark program with one-pass modes: "--mode=M" runs `runOnce` (M) alone,
// anything else runs the registered benchmarks.
inline int mainWithOnePassModes(int argc, char** argv, int (*runOnce)(const char* mode)) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--mode=", 7) == 0)
            return runOnce(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
