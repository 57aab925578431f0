/*
 * Builds and queries the pin marks of a document. Enter places each mark in an open-addressed hash
 * table keyed on its exact position and merges repeats into the first entry. Index then buckets
 * the finished list into a row-major grid using a counting sort. Near reads whole cells from that
 * grid to give a view the marks it must draw. Any Enter discards the grid, so Index must run again
 * after the last one.
 */
#include "model/derived_marks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "model/layer.h"
#include "model/point_ops.h"

namespace vemo {
namespace {

uint64_t KeyOf(int32_t x, int32_t y) {
    // Two 32-bit halves give every (x, y) pair its own key; the casts through uint32_t keep
    // negative coordinates as their bit pattern.
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

uint64_t Mix(uint64_t k) {
    // Slots are chosen from the low bits only, so these steps fold the high half (x) into them;
    // marks that differ only in x then spread across the table.
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}

}  // namespace

void DerivedMarks::Clear() {
    marks_.clear();
    firstRinged_.reset();
    grid_.reset();
    // The capacity is kept and every slot is emptied.
    std::fill(table_.begin(), table_.end(), Slot{0, 0});
}

void DerivedMarks::Reserve(size_t n) {
    // Doubled for the half-full rule and rounded up to a power of two, because Find masks with
    // size - 1; for example, n = 100 gives 256 slots.
    if (n * 2 > table_.size()) Rehash(std::bit_ceil(std::max<size_t>(64, n * 2)));
    marks_.reserve(n);
}

size_t DerivedMarks::Find(uint64_t key) const {
    const size_t mask = table_.size() - 1;
    size_t i = Mix(key) & mask;
    while (table_[i].index != 0 && table_[i].key != key) i = (i + 1) & mask;
    return i;
}

void DerivedMarks::Rehash(size_t capacity) {
    table_.assign(capacity, Slot{0, 0});
    for (size_t m = 0; m < marks_.size(); ++m) {
        const uint64_t key = KeyOf(marks_[m].x, marks_[m].y);
        table_[Find(key)] = {key, static_cast<uint32_t>(m + 1)};
    }
}

void DerivedMarks::Enter(const CPin& pin) {
    if (pin.IsHidden()) return;
    grid_.reset();
    // Grows before inserting. With 64 slots the 32nd entry still fits, since (31 + 1) * 2 = 64,
    // while the 33rd doubles the table to 128. An empty table gets 64 slots here.
    if ((marks_.size() + 1) * 2 > table_.size()) Rehash(std::max<size_t>(64, table_.size() * 2));
    const uint64_t key = KeyOf(pin.x, pin.y);
    Slot& slot = table_[Find(key)];
    size_t index = slot.index - 1;
    if (slot.index == 0) {
        index = marks_.size();
        marks_.push_back(pin);
        slot = {key, static_cast<uint32_t>(marks_.size())};
    } else {
        CPin& existing = marks_[index];
        CPin entered = pin;
        // A ringed entry stays ringed: the newcomer replaces it as a closed pin and keeps the
        // entry's index.
        if (IsRingedMark(existing)) entered.SetType(kPinClosed);
        existing = entered;
    }
    if (IsRingedMark(marks_[index]) && (!firstRinged_ || index < *firstRinged_))
        firstRinged_ = index;
}

const CPin* DerivedMarks::Find(Point p) const {
    // An empty table has no valid mask, because size - 1 would wrap around.
    if (table_.empty()) return nullptr;
    const Slot& slot = table_[Find(KeyOf(p.x, p.y))];
    return slot.index == 0 ? nullptr : &marks_[slot.index - 1];
}

void DerivedMarks::Index() {
    grid_.reset();
    // A small card is scanned faster than it is sorted.
    constexpr size_t kFewMarks = 512;
    // Above UINT32_MAX marks, the indices would not fit the grid's uint32_t lists.
    if (marks_.size() < kFewMarks || marks_.size() > UINT32_MAX) return;
    Grid g;
    int64_t right = marks_[0].x, top = marks_[0].y;
    g.left = right;
    g.bottom = top;
    for (const CPin& m : marks_) {
        g.left = std::min<int64_t>(g.left, m.x);
        g.bottom = std::min<int64_t>(g.bottom, m.y);
        right = std::max<int64_t>(right, m.x);
        top = std::max<int64_t>(top, m.y);
        g.largestRadius = std::max(g.largestRadius, std::abs(int64_t{m.Radius()}));
    }
    // About eight marks a cell, at most 1024 cells a side.
    const auto side = std::clamp<int64_t>(
        static_cast<int64_t>(std::sqrt(static_cast<double>(marks_.size()) / 8)), 1, 1024);
    // For example, 2048 marks give side 16. The +1 keeps (right - left) / cellWidth below side, so
    // a span of 1000 gives width 63 and 16 columns.
    g.cellWidth = (right - g.left) / side + 1;
    g.cellHeight = (top - g.bottom) / side + 1;
    g.columns = (right - g.left) / g.cellWidth + 1;
    g.rows = (top - g.bottom) / g.cellHeight + 1;
    const auto cellOf = [&](const CPin& m) {
        return static_cast<size_t>((m.y - g.bottom) / g.cellHeight * g.columns +
                                   (m.x - g.left) / g.cellWidth);
    };
    g.start.assign(static_cast<size_t>(g.columns * g.rows) + 1, 0);
    // Each count goes one slot ahead, so after the prefix sums below, start[c] holds the first
    // byCell position of cell c.
    for (const CPin& m : marks_) ++g.start[cellOf(m) + 1];
    for (size_t c = 1; c < g.start.size(); ++c) g.start[c] += g.start[c - 1];
    g.byCell.resize(marks_.size());
    std::vector<uint32_t> next(g.start.begin(), g.start.end() - 1);
    // Marks are placed in index order, so each cell lists its marks in entry order.
    for (size_t i = 0; i < marks_.size(); ++i)
        g.byCell[next[cellOf(marks_[i])]++] = static_cast<uint32_t>(i);
    grid_ = std::move(g);
}

std::optional<std::vector<uint32_t>> DerivedMarks::Near(const Box& box) const {
    if (!grid_) return std::nullopt;
    const Grid& g = *grid_;
    // Cells [c0, c1] x [r0, r1]; the box may lie beyond the grid on any side.
    const int64_t c0 = std::max<int64_t>(0, (box.left - g.left) / g.cellWidth);
    const int64_t r0 = std::max<int64_t>(0, (box.bottom - g.bottom) / g.cellHeight);
    const int64_t c1 = std::min(g.columns - 1, (box.right - g.left) / g.cellWidth);
    const int64_t r1 = std::min(g.rows - 1, (box.top - g.bottom) / g.cellHeight);
    std::vector<uint32_t> near;
    // Division truncates toward zero, so a box just left of or below the grid would still give
    // column or row 0, and these comparisons catch that case. For example, with left 0 and width
    // 10, box.right -5 gives c1 = 0.
    if (box.right < g.left || box.top < g.bottom || c0 > c1 || r0 > r1) return near;
    // When the box covers over half the grid's cells, returning nothing tells the caller to scan
    // all marks instead.
    if ((c1 - c0 + 1) * (r1 - r0 + 1) * 2 > g.columns * g.rows) return std::nullopt;
    for (int64_t r = r0; r <= r1; ++r) {
        // Cells are stored row by row, so columns c0 to c1 of one row form a single contiguous run
        // of byCell.
        const auto* first = g.byCell.data() + g.start[static_cast<size_t>(r * g.columns + c0)];
        const auto* last = g.byCell.data() + g.start[static_cast<size_t>(r * g.columns + c1) + 1];
        near.insert(near.end(), first, last);
    }
    // In drawing order. Each mark is in one cell, so the indices are distinct: past a few
    // hundred (a view's band on a large card) a bit per mark, read in order, beats sorting.
    if (near.size() * 64 < marks_.size()) {
        std::sort(near.begin(), near.end());
        return near;
    }
    std::vector<uint64_t> taken((marks_.size() + 63) / 64, 0);
    for (const uint32_t i : near) taken[i / 64] |= uint64_t{1} << (i % 64);
    near.clear();
    for (size_t w = 0; w < taken.size(); ++w)
        for (uint64_t bits = taken[w]; bits != 0; bits &= bits - 1)
            near.push_back(static_cast<uint32_t>(w * 64 + std::countr_zero(bits)));
    return near;
}

void DoublePicotMarks(const CPin& a, const CPin& b, const CPin& c, CPin out[2]) {
    const double a1 = DirectionAngle(b.Position(), a.Position());
    const double a2 = DirectionAngle(b.Position(), c.Position());
    const double d = NormalizeAngle(a1 - a2);
    // t lies along the bisector of the angle between BA and BC, turned half a turn. The two marks
    // sit at B's radius on either side of B along that line, so a1 = π/2 and a2 = 0 put them along
    // 5π/4 and π/4.
    const double t = NormalizeAngle(a1 - d / 2 + kPi);
    const double r = b.Radius();
    for (int k = 0; k < 2; ++k) {
        const Point m = Polar(b.Position(), t + k * kPi, r);
        // Each mark keeps B's hidden flag, so a hidden double picot enters nothing.
        out[k] = CPin(m.x, m.y, kPinDoublePicot, 0, b.IsHidden());
    }
}

void DerivedMarks::EnterLayer(const CLayer& layer) {
    for (const auto& thread : layer.Threads()) {
        const std::vector<CPin>& pins = thread->Pins();
        for (size_t i = 0; i < pins.size(); ++i) {
            // The first and last pins lack a neighbour, so they are entered as they are, whatever
            // their type.
            const bool inner = i > 0 && i + 1 < pins.size();
            if (inner && pins[i].Type() == kPinDoublePicot) {
                CPin marks[2];
                DoublePicotMarks(pins[i - 1], pins[i], pins[i + 1], marks);
                Enter(marks[0]);
                Enter(marks[1]);
            } else {
                Enter(pins[i]);
            }
        }
    }
    for (const auto& tally : layer.Tallies())
        for (const CPin& p : tally->Points()) Enter(p);
}

}  // namespace vemo
