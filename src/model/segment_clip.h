#pragma once

#include <algorithm>
#include <optional>
#include <utility>

namespace vemo {

// The part [t0, t1] of the segment a-b (t from 0 at a to 1 at b) inside the axis-aligned box
// (Liang-Barsky); none when it misses the box.
inline std::optional<std::pair<double, double>> ClipSegmentRange(double ax, double ay, double bx,
                                                                 double by, double left,
                                                                 double bottom, double right,
                                                                 double top) {
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - left, right - ax, ay - bottom, top - ay};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return std::nullopt;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return std::make_pair(t0, t1);
}

}  // namespace vemo
