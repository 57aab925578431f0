#pragma once

#include <memory>

#include "model/document.h"

namespace vemo {

// A generated card for benchmarks: `layers` layers of `threads` threads of `pins` pins each,
// spread as diagonal zig-zags over a page of the given size (pins on a 50-unit grid).
std::unique_ptr<CVemoDoc> GenerateCard(int layers, int threads, int pins, Size page);

// One layer of `pins` pins in threads of 50, on a square page whose side grows with the square
// root of the pins (50 units a pin), so the density stays the same at every size.
std::unique_ptr<CVemoDoc> GenerateSquareCard(int pins);

// A small Torchon ground strip, the sample card shipped in examples/.
std::unique_ptr<CVemoDoc> TorchonSample();

}  // namespace vemo
