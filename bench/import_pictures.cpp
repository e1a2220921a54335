// The batch picture import: 500 pictures of about 200 KB placed with "4 picture" through the
// layout engine into the deck DOVUDOR_BENCH_DECK names, then saved; against writing the same
// bytes into a zip as the save deflates new parts.
//
//     DOVUDOR_BENCH_DECK=<deck> bench_import_pictures
//     DOVUDOR_BENCH_DECK=<deck> bench_import_pictures --mode=import    (one pass, peak memory)
//     DOVUDOR_BENCH_DECK=<deck> bench_import_pictures --mode=baseline
//
// The pictures are made in a temporary folder: a JPEG signature followed by random bytes, as
// incompressible as a photograph; the engine embeds pictures without decoding them.

#include "BenchDeck.h"
#include "OnePass.h"

#include "base/TemporaryFolder.h"
#include "office/server/Application.h"
#include "powerpoint/w_Layout.h"
#include "powerpoint/w_PowerpointObject.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPictureCount = 500;
constexpr std::size_t kPictureSize = 200 * 1024;
// As the engine's save deflates the parts it adds.
constexpr int kDeflateLevel = 6;

struct Pictures {
    Pictures() {
        std::mt19937 random(20261213);
        std::string bytes(kPictureSize, '\0');
        for (int i = 0; i < kPictureCount; ++i) {
            for (char& byte : bytes)
                byte = static_cast<char>(random());
            std::memcpy(bytes.data(), "\xFF\xD8\xFF\xE0", 4);
            const fs::path file = folder.path() / ("picture" + std::to_string(i) + ".jpg");
            std::ofstream(file, std::ios::binary) << bytes;
            files.push_back(file);
        }
    }

    base::TemporaryFolder folder{"bench-pictures"};
    std::vector<fs::path> files;
};

Pictures& pictures() {
    static Pictures made;
    return made;
}

fs::path outputFile(const char* name) {
    return pictures().folder.path() / name;
}

int importAndSave(const fs::path& deck) {
    std::vector<std::u16string> files;
    for (const fs::path& file : pictures().files)
        files.push_back(file.u16string());
    const auto application = office::server::Application::create();
    TPptApp link;
    link.ConnectPresentation(application->openPresentation(deck));
    TLayout layout;
    TLayoutFactory::FourPicture(layout);
    PlacePictures(link, layout, files);
    link.PptPresentation->SaveAs(outputFile("imported.pptx").u16string());
    return static_cast<int>(files.size());
}

int zipTheSameBytes() {
    int error = 0;
    zip_t* zip = zip_open(outputFile("baseline.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot create the baseline zip");
    int index = 0;
    for (const fs::path& file : pictures().files) {
        zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
        const std::string name = "ppt/media/image" + std::to_string(++index) + ".jpeg";
        const zip_int64_t entry = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (entry < 0)
            throw std::runtime_error("cannot add " + file.string());
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(entry), ZIP_CM_DEFLATE,
                                 kDeflateLevel);
    }
    if (zip_close(zip) != 0)
        throw std::runtime_error("cannot write the baseline zip");
    return index;
}

void BM_ImportPicturesFourPerSlideAndSave(benchmark::State& state) {
    const auto deck = bench::benchDeck();
    if (!deck)
        return state.SkipWithError(bench::kNoBenchDeck);
    pictures();
    for (auto _ : state)
        benchmark::DoNotOptimize(importAndSave(*deck));
    state.counters["pictures"] = kPictureCount;
}
BENCHMARK(BM_ImportPicturesFourPerSlideAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipTheSameBytes(benchmark::State& state) {
    pictures();
    for (auto _ : state)
        benchmark::DoNotOptimize(zipTheSameBytes());
    state.counters["pictures"] = kPictureCount;
}
BENCHMARK(BM_ZipTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

int runOnce(const char* mode) {
    const auto deck = bench::benchDeck();
    const bool import = std::strcmp(mode, "import") == 0;
    if (import && !deck) {
        std::cerr << bench::kNoBenchDeck << "\n";
        return 1;
    }
    pictures();
    return bench::reportOnePass(mode, "pictures",
                                [&] { return import ? importAndSave(*deck) : zipTheSameBytes(); });
}

} // namespace

int main(int argc, char** argv) {
    return bench::mainWithOnePassModes(argc, argv, runOnce);
}
