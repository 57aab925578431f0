// libFuzzer: XML text through the layer import.
#include <cstdint>
#include <string_view>

#include "io/xml_import.h"
#include "model/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vemo::CVemoDoc doc;
    vemo::ImportXmlLayersFromText(doc, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
