#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/geometry.h"
#include "render/device_context.h"

// Boxes for skipping what lies outside the part being repainted. 64-bit, so that growing a box
// near the ends of the 32-bit range cannot wrap.
namespace vemo {

// Document units, y up, left <= right and bottom <= top.
struct Box {
    int64_t left = 0;
    int64_t bottom = 0;
    int64_t right = 0;
    int64_t top = 0;
};

inline Box BoxAround(Point p, int64_t grow) {
    grow = std::abs(grow);
    return {p.x - grow, p.y - grow, p.x + grow, p.y + grow};
}

inline Box BoxSpanning(Point a, Point b, int64_t grow = 0) {
    grow = std::abs(grow);
    return {std::min<int64_t>(a.x, b.x) - grow, std::min<int64_t>(a.y, b.y) - grow,
            std::max<int64_t>(a.x, b.x) + grow, std::max<int64_t>(a.y, b.y) + grow};
}

inline Box BoxUnion(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

inline Box Grown(const Box& b, int64_t by) {
    return {b.left - by, b.bottom - by, b.right + by, b.top + by};
}

inline bool BoxesMeet(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

inline Box BoxOfRect(const Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// A rectangle of `dc`'s (document units) grown by two device pixels: a one-pixel pen,
// antialiasing and the rounding of the mapping reach that far past the geometry.
inline Box WithDeviceSlack(const DeviceContext& dc, const Rect& r) {
    const Size slack = dc.DPtoLP(Size{2, 2});
    return Grown(BoxOfRect(r), std::max<int64_t>({1, std::abs(slack.cx), std::abs(slack.cy)}));
}

// What `dc` writes, with the slack: an element outside it may be skipped.
inline Box ClipBoxOf(const DeviceContext& dc) {
    return WithDeviceSlack(dc, dc.GetWrittenBox());
}

// The whole clip box of `dc`, with the slack: for what is generated cut to the repaint, whose
// pieces must not depend on the band of it a context writes.
inline Box RepaintBoxOf(const DeviceContext& dc) {
    return WithDeviceSlack(dc, dc.GetClipBox());
}

}  // namespace vemo
