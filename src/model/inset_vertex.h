#pragma once

#include <cmath>

#include "base/geometry.h"
#include "model/point_ops.h"

namespace vemo {

// The corner at b of the outline a-b-c shifted by d units to the right of the direction of
// travel (y up): inside a clockwise outline, outside a counter-clockwise one.
struct InsetCorner {
    Point point;
    bool retained = false;  // false for a zero-length edge or collinear edges
};

inline InsetCorner InsetVertex(Point a, Point b, Point c, int32_t d) {
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
    const double l1 = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    const double l2 = std::sqrt((cx - bx) * (cx - bx) + (cy - by) * (cy - by));
    if (l1 == 0 || l2 == 0) return {b, false};
    // Each edge line shifted a quarter turn clockwise of its direction, as normal . p = k.
    const double p1x = bx + d * (by - ay) / l1, p1y = by + d * (ax - bx) / l1;
    const double k1 = (by - ay) * p1x + (ax - bx) * p1y;
    const double p2x = bx + d * (cy - by) / l2, p2y = by + d * (bx - cx) / l2;
    const double k2 = (by - cy) * p2x + (cx - bx) * p2y;
    const double det = (cx - bx) * (by - ay) - (by - cy) * (ax - bx);
    if (det == 0) return {{Trunc(p1x), Trunc(p1y)}, false};
    return {{Trunc(((cx - bx) * k1 - (ax - bx) * k2) / det),
             Trunc(((by - ay) * k2 - (by - cy) * k1) / det)},
            true};
}

}  // namespace vemo
