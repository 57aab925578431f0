#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/draw_bounds.h"
#include "model/pin.h"

namespace vemo {

class CLayer;

// A picot, double picot or closed pin: its mark is a ringed disc of the pin's radius, and a pin
// entered over it becomes a closed pin.
inline bool IsRingedMark(const CPin& mark) {
    switch (mark.Type()) {
        case kPinPicotRight:
        case kPinPicotLeft:
        case kPinDoublePicot:
        case kPinClosed:
            return true;
        default:
            return false;
    }
}

// The pin marks drawn over the design and used by the attraction to remarkable points: one
// entry per distinct position, kept in order of first entry. Keyed by the exact (x, y) pair
// (a key folded into 32 bits would let distant positions collide).
class DerivedMarks {
public:
    void Clear();
    // Makes room for n entries, so a rebuild does not rehash as it grows.
    void Reserve(size_t n);
    // A hidden pin is not entered. Over an entry of type 3, 4, 5 or 8 the new pin becomes a
    // closed pin (8); it then replaces the entry.
    void Enter(const CPin& pin);
    // Enters the pins of every thread of the layer (double picots become their two marks),
    // then the outline points of every tally.
    void EnterLayer(const CLayer& layer);

    const std::vector<CPin>& Marks() const { return marks_; }
    const CPin* Find(Point p) const;
    // The index of the first ringed mark; the mark count when there is none. An entry once
    // ringed stays so.
    size_t FirstRinged() const { return firstRinged_.value_or(marks_.size()); }

    // Sorts the marks into a grid of their positions, for Near; to be called after the last
    // Enter (an Enter drops the grid).
    void Index();
    // The indices, in entry order, of the marks whose position may lie in `box` (whole cells of
    // the grid: a few more than lie there); none means all of them (no grid, or the box covers
    // most of it and a scan costs less).
    std::optional<std::vector<uint32_t>> Near(const Box& box) const;
    // The largest Radius() of any mark, as Index last found it, sign dropped (0 without a grid).
    int64_t LargestRadius() const { return grid_ ? grid_->largestRadius : 0; }

private:
    struct Slot {
        uint64_t key;
        uint32_t index;  // mark index + 1; 0 = empty
    };
    size_t Find(uint64_t key) const;
    void Rehash(size_t capacity);

    // Cells of equal size over the marks' bounds, row by row; each lists its marks in entry
    // order.
    struct Grid {
        int64_t left = 0, bottom = 0, cellWidth = 1, cellHeight = 1;
        int64_t columns = 0, rows = 0;
        std::vector<uint32_t> start;  // per cell, into byCell; one more at the end
        std::vector<uint32_t> byCell;
        int64_t largestRadius = 0;
    };

    std::vector<CPin> marks_;
    std::optional<size_t> firstRinged_;
    std::optional<Grid> grid_;
    // Open addressing with linear probing, at most half full.
    std::vector<Slot> table_;
};

// The two marks that stand for a double picot B between A and C.
void DoublePicotMarks(const CPin& a, const CPin& b, const CPin& c, CPin out[2]);

}  // namespace vemo
