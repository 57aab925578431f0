// Saving and opening a card of 100,000 pins against plain buffered stdio writing and reading
// the same number of bytes, and the document-changed step as the card grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "card_generator.h"
#include "io/document_file.h"
#include "persistence/compound_file.h"

namespace {

// Every file these benchmarks write or read lives in this temporary directory.
const std::string kDir = std::filesystem::temp_directory_path() / "vemo-bench";

// Built on first call only: 4 layers x 500 threads x 50 pins on an A3 page, shared by every
// benchmark. The directory is created here too, so a save never meets a missing folder.
std::unique_ptr<vemo::CVemoDoc>& Card() {
    static auto doc = vemo::GenerateCard(4, 500, 50, {2970, 4200});  // 100,000 pins
    std::filesystem::create_directories(kDir);
    return doc;
}

// Saves the shared card to card.vemo once, the first time a benchmark needs a file to open. The
// result of that save is not checked here.
std::string CardPath() {
    std::filesystem::create_directories(kDir);
    static const std::string path = kDir + "/card.vemo";
    static const bool saved = vemo::SaveDocument(*Card(), path).ok();
    (void)saved;
    return path;
}

// The size of the saved card, measured once. The stdio benchmarks move exactly this many bytes, so
// their throughput compares directly with saving and opening.
size_t CardBytes() {
    static const size_t n = std::filesystem::file_size(CardPath());
    return n;
}

void BM_SaveDocument(benchmark::State& state) {
    // A separate file, so repeated saves never touch card.vemo, which the opening benchmarks read.
    const std::string path = kDir + "/save.vemo";
    for (auto _ : state) {
        if (!vemo::SaveDocument(*Card(), path).ok()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * CardBytes());
}

void BM_StdioWrite(benchmark::State& state) {
    const std::string path = kDir + "/plain.bin";
    // Filler of the card's size; only the byte count matters.
    const std::vector<char> bytes(CardBytes(), 'x');
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        fsync(fileno(f));  // the document save syncs too, for safety
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_OpenDocument(benchmark::State& state) {
    const std::string path = CardPath();
    for (auto _ : state) {
        // The loaded document is destroyed at the end of each iteration, so its teardown is timed
        // too.
        auto loaded = vemo::OpenDocument(path);
        if (!loaded.document) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(loaded.document.get());
    }
    state.SetBytesProcessed(state.iterations() * CardBytes());
}

void BM_StdioRead(benchmark::State& state) {
    const std::string path = CardPath();
    std::vector<char> bytes(CardBytes());
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The same bytes through stdio's buffer four bytes at a time, the way a plain reader or
// writer of the record's 32-bit fields goes through them.
void BM_StdioWriteFields(benchmark::State& state) {
    const std::string path = kDir + "/fields.bin";
    // Rounded down to whole 32-bit fields: 1,000,003 bytes give 250,000 fields, 1,000,000 bytes.
    const size_t n = CardBytes() / 4;
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        for (uint32_t i = 0; i < n; ++i) std::fwrite(&i, 4, 1, f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * n * 4);
}

void BM_StdioReadFields(benchmark::State& state) {
    const std::string path = CardPath();
    const size_t n = CardBytes() / 4;
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        uint32_t v, sum = 0;
        // Summing makes each value read get used; the loop stops early if the file runs short.
        for (size_t i = 0; i < n && std::fread(&v, 4, 1, f) == 1; ++i) sum += v;
        benchmark::DoNotOptimize(sum);
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * n * 4);
}

// The document-changed step (a snapshot of the active layer) and the derived marks it makes
// stale, rebuilt as the next repaint does.
void BM_DocumentChanged(benchmark::State& state) {
    const int pins = static_cast<int>(state.range(0));
    // Range with multiplier 2 runs 12500, 25000, 50000, 100000 and 200000 pins, each in threads of
    // 50, and Complexity fits the time against these counts.
    auto doc = vemo::GenerateCard(1, pins / 50, 50, {2970, 4200});
    for (auto _ : state) {
        doc->DocumentChanged();
        benchmark::DoNotOptimize(&doc->Marks());  // what the next repaint rebuilds
    }
    state.SetComplexityN(pins);
}

}  // namespace

BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioWriteFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdioReadFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentChanged)
    ->RangeMultiplier(2)
    ->Range(12500, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// This defines main; the stage benchmark below still registers through its static object before
// main runs.
BENCHMARK_MAIN();

namespace {

// Times the opening of card.vemo one stage at a time: 0 reads the contents stream, 1 parses those
// bytes, 2 rebuilds the derived marks and 3 snapshots layer 0. The setup reads and parses once
// outside the loop, so stages 2 and 3 have a document to work on.
void BM_OpenStages(benchmark::State& state) {
    const std::string path = CardPath();
    std::vector<uint8_t> contents;
    vemo::ReadContentsStream(path, contents);
    auto doc = vemo::ReadDocument(contents);
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                // This reuses the same vector, so later iterations can skip reallocating it.
                vemo::ReadContentsStream(path, contents);
                break;
            case 1:
                benchmark::DoNotOptimize(vemo::ReadDocument(contents));
                break;
            case 2:
                doc.document->RebuildDerivedMarks();
                benchmark::DoNotOptimize(&doc.document->Marks());
                break;
            case 3:
                doc.document->Layer(0).TakeSnapshot();
                break;
        }
    }
}
BENCHMARK(BM_OpenStages)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
