/*
 * Moves thread pins that sat exactly on a pattern's old points to the paired new points, matching
 * through a hash map keyed on the exact old position.
 */
#include "model/pattern_operations.h"

#include <algorithm>
#include <unordered_map>

#include "model/layer.h"

namespace vemo {

namespace {

// x fills the high 32 bits and y the low ones, so two points share a key only when both
// coordinates are equal.
uint64_t Key(Point p) {
    return (uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y);
}

}  // namespace

size_t MovePinsWithPatternPoints(CLayer& layer, const std::vector<Point>& oldPoints,
                                 const std::vector<Point>& newPoints) {
    const size_t n = std::min(oldPoints.size(), newPoints.size());
    std::unordered_map<uint64_t, Point> moves;
    moves.reserve(n);
    // try_emplace keeps the first pairing of a repeated old point. Points past the shorter list's
    // end are ignored.
    for (size_t k = 0; k < n; ++k) moves.try_emplace(Key(oldPoints[k]), newPoints[k]);
    if (moves.empty()) return 0;
    size_t moved = 0;
    for (const auto& thread : layer.Threads()) {
        moved += thread->MovePins([&](Point p) -> std::optional<Point> {
            const auto it = moves.find(Key(p));
            if (it == moves.end()) return std::nullopt;
            return it->second;
        });
    }
    return moved;
}

}  // namespace vemo
