// libFuzzer: a 1.x card's "Contents" stream through the legacy reader.
#include <cstdint>
#include <span>

#include "io/legacy_file.h"
#include "model/document.h"
#include "model/layer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vemo::ReadLegacyLayer(std::span(data, size), {2100, 2970});
    return 0;
}
