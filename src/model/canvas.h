#pragma once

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

    int32_t StepX() const { return type == kCanvasTrennes ? 1732 * density / 1000 : density; }
    int32_t StepY() const { return density; }

    // The nearest of the nine candidates of the cell holding p (first wins ties); p itself
    // when the density is not positive.
    Point Attract(Point p) const;

    // The grid lines over the page of the given size, extended to whole steps, clipped to
    // `clip` (document units, any corner order): pairs of end points.
    std::vector<Point> Lines(Size page, const Rect& clip) const;
};

// Density set by a thread number of the canvas dialog ("Fil N°"), or 0 for an unknown number.
int32_t DensityForThreadNumber(int threadNumber);

}  // namespace vemo
