// Saving a large deck after one change (its first slide's first shape deleted), against writing
// the same entries into a zip: a save that copies the untouched parts costs about as much as
// the floor, one that writes every part anew costs far more.
//
//     DOVUDOR_BENCH_DECK=<deck> bench_save_one_change
//
// Opening the deck and making the change are not timed.

#include "BenchDeck.h"

#include "base/TemporaryFolder.h"
#include "office/presentation/PresentationDocument.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// As the engine's save deflates the parts it writes.
constexpr int kDeflateLevel = 6;

std::unique_ptr<office::PresentationDocument> openWithOneChange(const fs::path& deck) {
    auto document = office::PresentationDocument::open(deck);
    if (document->slideCount() == 0)
        throw std::runtime_error("the deck has no slides to change");
    office::Slide first = document->slide(0);
    const std::vector<office::Shape> shapes = first.shapes();
    if (shapes.empty())
        throw std::runtime_error("the deck's first slide has no shape to delete");
    first.deleteShape(shapes.front());
    return document;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Every entry of a zip, inflated.
Entries entriesOf(const fs::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error("cannot open " + file.string());
    Entries entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(entry, bytes.data(), stat.size);
        zip_fclose(entry);
        entries.emplace_back(stat.name, std::move(bytes));
    }
    zip_close(archive);
    return entries;
}

void writeZip(const fs::path& file, const Entries& entries) {
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot create " + file.string());
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error("cannot add " + name);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 kDeflateLevel);
    }
    if (zip_close(zip) != 0)
        throw std::runtime_error("cannot write " + file.string());
}

void BM_SaveAfterOneChange(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    const base::TemporaryFolder folder("bench-save");
    for (auto _ : state) {
        state.PauseTiming();
        auto document = openWithOneChange(*deck);
        state.ResumeTiming();
        document->save(folder.path() / "saved.pptx");
    }
}
BENCHMARK(BM_SaveAfterOneChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipTheSameEntries(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    const base::TemporaryFolder folder("bench-save");
    openWithOneChange(*deck)->save(folder.path() / "saved.pptx");
    const Entries entries = entriesOf(folder.path() / "saved.pptx");
    for (auto _ : state)
        writeZip(folder.path() / "floor.zip", entries);
}
BENCHMARK(BM_ZipTheSameEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
