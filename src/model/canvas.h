#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace vemo {

enum CanvasType : int32_t { kCanvasTorchon = 0, kCanvasTrennes = 1 };

// The lattice of a layer's canvas: steps from the type and density, origin at the bottom-left
// corner of the page.
struct Canvas {
    int32_t type = kCanvasTorchon;
    int32_t density = 50;
    Point origin{0, -2970};

    // Trennes: density x sqrt(3) to three decimals. In 64 bits: a density read from a file may
    // be anything.
    int32_t StepX() const {
        if (type != kCanvasTrennes) return density;
        const int64_t s = int64_t{1732} * density / 1000;
        return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
    }
    int32_t StepY() const { return density; }

    // The nearest of the nine candidates of the cell holding p (first wins ties); p itself
    // when the density is not positive.
    Point Attract(Point p) const;

    // The grid lines over the page of the given size, extended to whole steps, that reach
    // `clip` (document units, any corner order), each whole: pairs of end points.
    std::vector<Point> Lines(Size page, const Rect& clip) const;
};

// Density set by a thread number of the canvas dialog ("Fil N°"), or 0 for an unknown number.
int32_t DensityForThreadNumber(int threadNumber);

}  // namespace vemo
