#pragma once

#include <span>
#include <vector>

#include "base/geometry.h"

namespace vemo {

// Plain-geometry regions for hit tests, in document units (no device involved). A point on the
// outline belongs to the region on the sides of smaller x and smaller y and not on the others,
// so regions that share an edge never both hold a point of it.

// A polygon filled with the even-odd (alternate) rule: a self-intersecting outline leaves holes
// where it winds twice.
class PolygonRegion {
public:
    PolygonRegion() = default;
    explicit PolygonRegion(std::span<const Point> outline);

    bool Empty() const { return outline_.size() < 3; }
    bool Contains(Point p) const;
    // Smallest and largest x and y of the outline (top is the larger y); empty when Empty().
    const Rect& Bounds() const { return bounds_; }

private:
    std::vector<Point> outline_;
    Rect bounds_;
};

// The ellipse inscribed in a rectangle given by two corners in any order.
class EllipseRegion {
public:
    EllipseRegion() = default;
    explicit EllipseRegion(const Rect& box);

    bool Empty() const { return box_.right == box_.left || box_.top == box_.bottom; }
    bool Contains(Point p) const;

private:
    Rect box_;  // normalised: left < right, bottom < top
};

}  // namespace vemo
