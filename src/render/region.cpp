#include "render/region.h"

#include <algorithm>
#include <cstdint>

namespace vemo {

PolygonRegion::PolygonRegion(std::span<const Point> outline)
    : outline_(outline.begin(), outline.end()) {
    if (Empty()) return;
    bounds_ = {outline_[0].x, outline_[0].y, outline_[0].x, outline_[0].y};
    for (const Point& p : outline_) {
        bounds_.left = std::min(bounds_.left, p.x);
        bounds_.right = std::max(bounds_.right, p.x);
        bounds_.bottom = std::min(bounds_.bottom, p.y);
        bounds_.top = std::max(bounds_.top, p.y);
    }
}

bool PolygonRegion::Contains(Point p) const {
    if (Empty()) return false;
    if (p.x < bounds_.left || p.x >= bounds_.right || p.y < bounds_.bottom || p.y >= bounds_.top)
        return false;
    // Counts the edges crossed by the ray from p towards +x. An edge counts when p.y lies in
    // [min y, max y) of the edge and p lies strictly left of it; integer cross products, exact.
    bool inside = false;
    const size_t n = outline_.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = outline_[j];
        const Point& b = outline_[i];
        if ((a.y > p.y) == (b.y > p.y)) continue;
        const int64_t dy = int64_t{b.y} - a.y;
        const int64_t lhs = (int64_t{p.x} - a.x) * dy;
        const int64_t rhs = (int64_t{p.y} - a.y) * (int64_t{b.x} - a.x);
        if (dy > 0 ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

EllipseRegion::EllipseRegion(const Rect& box)
    : box_{std::min(box.left, box.right), std::max(box.top, box.bottom),
           std::max(box.left, box.right), std::min(box.top, box.bottom)} {}

bool EllipseRegion::Contains(Point p) const {
    if (Empty()) return false;
    if (p.x < box_.left || p.x >= box_.right || p.y < box_.bottom || p.y >= box_.top) return false;
    // Doubled coordinates keep the centre integral. The products are exact in a double while the
    // box is under about 9000 units a side; beyond, only points at the outline may go astray.
    const double left = box_.left, right = box_.right, top = box_.top, bottom = box_.bottom;
    const double w = right - left;
    const double h = top - bottom;
    const double u = 2.0 * p.x - (left + right);
    const double v = 2.0 * p.y - (bottom + top);
    return u * u * h * h + v * v * w * w <= w * w * h * h;
}

}  // namespace vemo
