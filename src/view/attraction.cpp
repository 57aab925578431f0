/*
 * Snaps a pointer position according to the document's snap mode. Only mode 3 moves it, to the
 * nearest derived mark.
 */
#include "view/attraction.h"

#include <cmath>
#include <cstdint>

#include "model/document.h"

namespace vemo {

namespace {

int64_t Distance(Point a, Point b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    // Truncated, so marks 2.1 and 2.9 away both count as 2, and the first in the list wins.
    return static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

Point AttractToRemarkablePoints(const CVemoDoc& doc, Point p) {
    // A mark 2000000 or more away is never taken, which leaves (0, 0).
    int64_t best = 2000000;
    Point result{0, 0};
    // Patterns have no points of their own yet; the derived marks are all there is.
    for (const CPin& mark : doc.Marks().Marks()) {
        const int64_t d = Distance(p, mark.Position());
        if (d < best) {
            best = d;
            result = mark.Position();
        }
    }
    return result;
}

bool CanvasAttractionAvailable() {
    return false;
}

Point Attract(const CVemoDoc& doc, Point p) {
    switch (doc.SnapMode()) {
        case 3:
            return AttractToRemarkablePoints(doc, p);
        default:
            return p;
    }
}

}  // namespace vemo
