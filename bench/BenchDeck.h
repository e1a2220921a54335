#pragma once

// The deck a benchmark measures comes from DOVUDOR_BENCH_DECK and from nowhere else, so that no
// figure is ever taken on a deck that nobody named.

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace bench {

inline constexpr char kNoBenchDeck[] =
    "no deck: set DOVUDOR_BENCH_DECK to a deck made as bench/README.md says";

// The deck DOVUDOR_BENCH_DECK names, when it is a file.
inline std::optional<std::filesystem::path> benchDeck() {
    const char* deck = std::getenv("DOVUDOR_BENCH_DECK");
    if (!deck || !*deck || !std::filesystem::is_regular_file(deck))
        return std::nullopt;
    return std::filesystem::path(deck);
}

} // namespace bench
