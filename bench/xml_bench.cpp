// XML export and import of a card of 100,000 pins, against printing the same pin lines with
// snprintf into a string (the floor for any text export of these numbers).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "card_generator.h"
#include "io/xml_export.h"
#include "io/xml_import.h"
#include "model/document.h"

namespace {

// Built once on first use and shared by all three benchmarks, so generating the card is never
// timed; 4 x 500 x 50 gives the 100,000 pins.
const vemo::CVemoDoc& Card() {
    static auto doc = vemo::GenerateCard(4, 500, 50, {2970, 4200});  // 100,000 pins
    return *doc;
}

const std::string& CardXml() {
    // Exported once with default options; its length is the byte count that both export and import
    // report as throughput.
    static const std::string xml = vemo::ExportXmlText(Card(), vemo::XmlExportOptions{});
    return xml;
}

void BM_ExportXmlText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vemo::ExportXmlText(Card(), {}));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(CardXml().size()));
}

void BM_SnprintfPinLines(benchmark::State& state) {
    for (auto _ : state) {
        std::string out;
        // The longest line is 5 tabs, the fixed text and two 11-character ints, about 46 bytes, so
        // 96 never truncates and n is the full printed length.
        char line[96];
        for (const auto& layer : Card().Layers()) {
            for (const auto& t : layer->Threads()) {
                for (const vemo::CPin& p : t->Pins()) {
                    const int n = std::snprintf(
                        line, sizeof line, "\t\t\t\t\t<pin x=\"%d\" y=\"%d\" />\r\n", p.x, -p.y);
                    out.append(line, size_t(n));
                }
            }
        }
        benchmark::DoNotOptimize(out);
    }
}

void BM_ImportXml(benchmark::State& state) {
    for (auto _ : state) {
        vemo::CVemoDoc doc;
        // Building and emptying the document are timed together with the import on each iteration.
        doc.DeleteContents();
        const vemo::XmlImport result = vemo::ImportXmlLayersFromText(doc, CardXml());
        // The card has four layers; fewer added means the import stopped early.
        if (result.added != 4) state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(CardXml().size()));
}

}  // namespace

BENCHMARK(BM_ExportXmlText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnprintfPinLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportXml)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
