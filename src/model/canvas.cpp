#include "model/canvas.h"

#include <algorithm>
#include <cmath>

#include "model/point_ops.h"
#include "model/segment_clip.h"

namespace vemo {

Point Canvas::Attract(Point p) const {
    const int32_t sx = StepX();
    const int32_t sy = StepY();
    if (sx <= 0 || sy <= 0) return p;
    const int64_t rx = int64_t(p.x) - origin.x;
    const int64_t ry = int64_t(p.y) - origin.y;
    const int64_t i = rx / sx;
    const int64_t j = ry / sy;
    const int64_t x0 = i * sx, x1 = (i + 1) * sx, y0 = j * sy, y1 = (j + 1) * sy;
    const int64_t xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    const int64_t candidates[9][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {xm, ym},
                                      {x0, ym}, {xm, y1}, {x1, ym}, {xm, y0}};
    // Squared distances in doubles: exact for any real card, and no overflow on a hostile one.
    int best = 0;
    double bestDistance = HUGE_VAL;
    for (int k = 0; k < 9; ++k) {
        const double dx = double(candidates[k][0] - rx);
        const double dy = double(candidates[k][1] - ry);
        const double d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return {Saturate(candidates[best][0] + origin.x), Saturate(candidates[best][1] + origin.y)};
}

namespace {

// Clips the segment a-b to the rectangle; false when nothing is left.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, double left, double bottom,
                 double right, double top) {
    const auto range = ClipSegmentRange(ax, ay, bx, by, left, bottom, right, top);
    if (!range) return false;
    const double dx = bx - ax, dy = by - ay;
    bx = ax + range->second * dx;
    by = ay + range->second * dy;
    ax += range->first * dx;
    ay += range->first * dy;
    return true;
}

}  // namespace

// Lines relative to the origin, over [0, W'] x [0, H'] with W' and H' rounded up to whole
// steps: Torchon draws the diagonals x + y = k d and x - y = k d; Trennes draws the slanted lines
// x / sx +- y / d = k and vertical lines every half horizontal step.
std::vector<Point> Canvas::Lines(Size page, const Rect& clip) const {
    std::vector<Point> out;
    const int32_t sx = StepX();
    const int32_t sy = StepY();
    if (sx <= 0 || sy <= 0) return out;
    const int64_t nx = (page.cx + sx - 1) / sx;  // whole steps across
    const int64_t ny = (page.cy + sy - 1) / sy;
    const double w = double(nx * sx), h = double(ny * sy);
    // Clip box relative to the origin, intersected with the lattice area.
    const double cl = std::max(0.0, double(std::min(clip.left, clip.right)) - origin.x);
    const double cr = std::min(w, double(std::max(clip.left, clip.right)) - origin.x);
    const double cb = std::max(0.0, double(std::min(clip.top, clip.bottom)) - origin.y);
    const double ct = std::min(h, double(std::max(clip.top, clip.bottom)) - origin.y);
    if (cl > cr || cb > ct) return out;

    // A line that reaches the clip box is drawn over the whole lattice, not cut to the box:
    // where a thin line starts decides how its pixels are sampled, so a line cut at the edge of
    // a partial repaint would jog by a pixel against the rest of the picture. The ends on the
    // lattice's border are whole units, the same in every repaint; the back end skips the part
    // outside the repainted area.
    auto emit = [&](double ax, double ay, double bx, double by) {
        if (!ClipSegment(ax, ay, bx, by, 0, 0, w, h)) return;
        double cax = ax, cay = ay, cbx = bx, cby = by;
        if (!ClipSegment(cax, cay, cbx, cby, cl, cb, cr, ct)) return;
        out.push_back({origin.x + static_cast<int32_t>(std::lround(ax)),
                       origin.y + static_cast<int32_t>(std::lround(ay))});
        out.push_back({origin.x + static_cast<int32_t>(std::lround(bx)),
                       origin.y + static_cast<int32_t>(std::lround(by))});
    };
    // In lattice coordinates (u = x / sx, v = y / sy) both kinds are the lines u + v = k and
    // u - v = k; only the drawn vertical lines differ. Only the k whose lines may reach the clip
    // box are tried (a line further by a whole k does not), in the order of the whole lattice:
    // a large page has thousands of lines, and a repaint shows a few.
    const auto lowest = [](double v) { return static_cast<int64_t>(std::floor(v)) - 1; };
    const auto highest = [](double v) { return static_cast<int64_t>(std::ceil(v)) + 1; };
    const int64_t sumFirst = lowest(cl / sx + cb / sy), sumLast = highest(cr / sx + ct / sy);
    const int64_t diffFirst = lowest(cl / sx - ct / sy), diffLast = highest(cr / sx - cb / sy);
    const int64_t first = std::max(-ny, std::min(sumFirst, diffFirst));
    const int64_t last = std::min(nx + ny, std::max(sumLast, diffLast));
    for (int64_t k = first; k <= last; ++k) {
        // u + v = k
        if (k >= sumFirst && k <= sumLast) emit(double(k) * sx, 0, double(k - ny) * sx, h);
        // u - v = k
        if (k >= diffFirst && k <= diffLast) emit(double(k) * sx, 0, double(k + ny) * sx, h);
    }
    if (type == kCanvasTrennes) {
        const int32_t half = sx - sx / 2;
        const int64_t verticalFirst = std::max<int64_t>(1, lowest(cl / sx));
        const int64_t verticalLast = std::min(nx, highest(cr / sx));
        for (int64_t k = verticalFirst; k <= verticalLast; ++k) {
            emit(double(k * sx), 0, double(k * sx), h);
            emit(double((k - 1) * sx + half), 0, double((k - 1) * sx + half), h);
        }
    }
    return out;
}

int32_t DensityForThreadNumber(int threadNumber) {
    switch (threadNumber) {
        case 18:
            return 70;
        case 20:
            return 60;
        case 24:
            return 50;
        case 28:
            return 40;
        default:
            return 0;
    }
}

}  // namespace vemo
