#include "model/derived_marks.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "model/layer.h"
#include "model/point_ops.h"

namespace vemo {
namespace {

uint64_t KeyOf(int32_t x, int32_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

uint64_t Mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}

}  // namespace

void DerivedMarks::Clear() {
    marks_.clear();
    std::fill(table_.begin(), table_.end(), Slot{0, 0});
}

void DerivedMarks::Reserve(size_t n) {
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
    if ((marks_.size() + 1) * 2 > table_.size()) Rehash(std::max<size_t>(64, table_.size() * 2));
    const uint64_t key = KeyOf(pin.x, pin.y);
    Slot& slot = table_[Find(key)];
    if (slot.index == 0) {
        marks_.push_back(pin);
        slot = {key, static_cast<uint32_t>(marks_.size())};
        return;
    }
    CPin& existing = marks_[slot.index - 1];
    CPin entered = pin;
    switch (existing.Type()) {
        case kPinPicotRight:
        case kPinPicotLeft:
        case kPinDoublePicot:
        case kPinClosed:
            entered.SetType(kPinClosed);
            break;
        default:
            break;
    }
    existing = entered;
}

const CPin* DerivedMarks::Find(Point p) const {
    if (table_.empty()) return nullptr;
    const Slot& slot = table_[Find(KeyOf(p.x, p.y))];
    return slot.index == 0 ? nullptr : &marks_[slot.index - 1];
}

void DoublePicotMarks(const CPin& a, const CPin& b, const CPin& c, CPin out[2]) {
    const double a1 = DirectionAngle(b.Position(), a.Position());
    const double a2 = DirectionAngle(b.Position(), c.Position());
    const double d = NormalizeAngle(a1 - a2);
    const double t = NormalizeAngle(a1 - d / 2 + kPi);
    const double r = b.Radius();
    for (int k = 0; k < 2; ++k) {
        const Point m = Polar(b.Position(), t + k * kPi, r);
        out[k] = CPin(m.x, m.y, kPinDoublePicot, 0, b.IsHidden());
    }
}

void DerivedMarks::EnterLayer(const CLayer& layer) {
    for (const auto& thread : layer.Threads()) {
        const std::vector<CPin>& pins = thread->Pins();
        for (size_t i = 0; i < pins.size(); ++i) {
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
