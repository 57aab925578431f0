// libFuzzer: a "Contents" stream through the document reader, and whatever opens through a save
// and a second reading, which must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "io/document_file.h"
#include "model/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vemo::DocumentLoad loaded = vemo::ReadDocument(std::span(data, size));
    if (!loaded.document) return 0;
    const std::vector<uint8_t> saved = vemo::WriteDocument(*loaded.document);
    vemo::DocumentLoad again = vemo::ReadDocument(saved);
    if (!again.document || again.PartlyRead() || vemo::WriteDocument(*again.document) != saved)
        std::abort();  // what was saved does not reopen as it was
    return 0;
}
