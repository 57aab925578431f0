#pragma once

#include <memory>

#include "model/document.h"

namespace vemo {

// A generated card for benchmarks: `layers` layers of `threads` threads of `pins` pins each,
// spread as diagonal zig-zags over a page of the given size (pins on a 50-unit grid).
std::unique_ptr<CVemoDoc> GenerateCard(int layers, int threads, int pins, Size page);

// A small Torchon ground strip, the sample card shipped in examples/.
std::unique_ptr<CVemoDoc> TorchonSample();

}  // namespace vemo
