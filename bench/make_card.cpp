// Writes generated cards: the sample card of examples/ and the large cards of the benchmarks.
//   make_card sample OUT.vemo
//   make_card legacy OUT.vem
//   make_card generated OUT.vemo LAYERS THREADS PINS [a3]
//   make_card svg IN.vemo OUT.svg
// The last writes a compact SVG of the card's drawing for rsvg-convert to race against: one
// polyline per thread through its pins, one circle per distinct pin position, at true size.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "card_generator.h"
#include "io/document_file.h"
#include "model/legacy_document.h"
#include "model/model_classes.h"
#include "persistence/archive.h"

int main(int argc, char** argv) {
    using namespace vemo;
    if (argc >= 3 && std::string(argv[1]) == "sample") {
        auto doc = TorchonSample();
        return SaveDocument(*doc, argv[2]).ok() ? 0 : 2;
    }
    if (argc >= 3 && std::string(argv[1]) == "legacy") {
        // The sample's threads as a 1.x document (record version 4).
        auto doc = TorchonSample();
        CVemoOldDoc old;
        for (const auto& t : doc->Layer(0).Threads())
            old.threads.push_back(std::make_unique<CVemoThread>(*t));
        Archive ar(ModelClasses());
        old.Serialize(ar);
        return WriteContentsStream(argv[2], ar.Bytes()).ok() ? 0 : 2;
    }
    if (argc >= 6 && std::string(argv[1]) == "generated") {
        const bool a3 = argc > 6 && std::string(argv[6]) == "a3";
        auto doc = GenerateCard(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                                a3 ? Size{2970, 4200} : Size{2100, 2970});
        return SaveDocument(*doc, argv[2]).ok() ? 0 : 2;
    }
    if (argc >= 4 && std::string(argv[1]) == "svg") {
        const DocumentLoad load = OpenDocument(argv[2]);
        if (!load.document) return 2;
        const CVemoDoc& doc = *load.document;
        std::ofstream out(argv[3]);
        const Size page = doc.PageSize();
        // User units of 0.1 mm, y down: a pin's y is minus the document's.
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << page.cx / 10.0
            << "mm\" height=\"" << page.cy / 10.0 << "mm\" viewBox=\"0 0 " << page.cx << ' '
            << page.cy << "\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
            << "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        for (const auto& layer : doc.Layers()) {
            for (const auto& t : layer->Threads()) {
                const ColorRef c = t->Colour();
                char colour[8];
                std::snprintf(colour, sizeof colour, "#%02x%02x%02x", RedOf(c), GreenOf(c),
                              BlueOf(c));
                out << "<polyline stroke=\"" << colour << "\" stroke-width=\""
                    << (t->Bobbins() > 3 ? 4 : 2) << "\" points=\"";
                for (const CPin& p : t->Pins()) out << p.x << ',' << -p.y << ' ';
                out << "\"/>\n";
            }
        }
        out << "</g>\n<g fill=\"white\" stroke=\"black\" stroke-width=\"2\">\n";
        std::set<std::pair<int32_t, int32_t>> positions;
        for (const auto& layer : doc.Layers())
            for (const auto& t : layer->Threads())
                for (const CPin& p : t->Pins()) positions.insert({p.x, p.y});
        for (const auto& [x, y] : positions)
            out << "<circle cx=\"" << x << "\" cy=\"" << -y << "\" r=\"6\"/>\n";
        out << "</g>\n</svg>\n";
        return out ? 0 : 2;
    }
    std::fputs(
        "usage: make_card sample OUT | legacy OUT | generated OUT LAYERS THREADS PINS [a3] | svg "
        "IN OUT\n",
        stderr);
    return 2;
}
