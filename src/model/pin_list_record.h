#pragma once

#include <cstdint>
#include <vector>

#include "model/pin.h"

namespace vemo {

class Archive;

// The word written before each stored pin.
inline constexpr uint32_t kPinRecordTag = 0x0048ADF8;

// A list of pins as threads and fillers store it: a count, then 20 bytes per pin (a tag word
// readers ignore, x, y, distance, flags). Reading appends to `pins`; the count is checked
// against the bytes left before anything is allocated.
void WritePinList(Archive& ar, const std::vector<CPin>& pins);
void ReadPinList(Archive& ar, std::vector<CPin>& pins);

}  // namespace vemo
