#pragma once

#include <cstddef>
#include <vector>

#include "base/geometry.h"

namespace vemo {

class CLayer;

// After patterns moved or changed shape: every thread pin of the layer lying exactly on one
// of the old points goes to the matching new point (the k-th old point to the k-th new one; of
// equal old points the first pairing wins). Each pin is matched against the old points before
// any pin moves, so a pin moved onto a later old point is not moved again. Returns the number
// of pins moved.
size_t MovePinsWithPatternPoints(CLayer& layer, const std::vector<Point>& oldPoints,
                                 const std::vector<Point>& newPoints);

}  // namespace vemo
