// libFuzzer: a bitmap file through the background-image importer; what it takes must be stored
// and read back whole.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/image.h"
#include "model/model_classes.h"
#include "persistence/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vemo::CImage image;
    if (!image.LoadBmpBytes(std::span(data, size))) return 0;
    vemo::Archive out(vemo::ModelClasses());
    out.WriteObject(&image);
    vemo::Archive in(vemo::ModelClasses(), out.Bytes());
    const auto back = in.ReadObjectOf<vemo::CImage>();
    if (in.BytesLeft() != 0 || back->InfoBlock() != image.InfoBlock() ||
        back->PixelBlock() != image.PixelBlock())
        std::abort();  // the importer took what the record cannot hold
    return 0;
}
