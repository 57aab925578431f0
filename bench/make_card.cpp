// Writes generated cards: the sample card of examples/ and the large cards of the benchmarks.
//   make_card sample OUT.vemo
//   make_card legacy OUT.vem
//   make_card generated OUT.vemo LAYERS THREADS PINS [a3]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "card_generator.h"
#include "model/legacy_document.h"
#include "model/model_classes.h"
#include "persistence/archive.h"
#include "io/document_file.h"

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
    std::fputs("usage: make_card sample OUT | legacy OUT | generated OUT LAYERS THREADS PINS [a3]\n", stderr);
    return 2;
}
