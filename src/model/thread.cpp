/*
 * Keeps a thread's ordered pin list together with its bobbin count and colour, and edits that
 * list. AddPin and SetPinAt refuse a position equal to a neighbour's, so consecutive pins differ
 * in position while only those paths are used; RepeatPins, OverwritePin and MovePin do not check
 * this. Lookups by position take the first match, except PreviousPin and TruncateAfter, which work
 * from the last. The geometry operations move the pins in place, mirrors also swap each pin's side
 * type, and a clipping transformation first trims outside pins from both ends.
 */
#include "model/thread.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "model/pin_list_record.h"
#include "model/point_ops.h"
#include "model/transformation.h"
#include "persistence/archive.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CVemoThread, CObject, 2 | kVersionableSchema)

// Record: count, then per pin 20 bytes (ignored tag, x, y, distance, flags); bobbins; colour
// (from schema 2 on).
void CVemoThread::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        WritePinList(ar, Pins());
        ar.WriteLong(bobbins_);
        ar.WriteDword(colour_);
    } else {
        const uint32_t schema = ar.GetObjectSchema();
        ReadPinList(ar, pins_.Edit());
        bobbins_ = ar.ReadLong();
        // Records before schema 2 end after the bobbins, so their colour reads as 0.
        colour_ = schema >= 2 ? ar.ReadDword() : 0;
    }
}

bool CVemoThread::AddPin(const CPin& pin) {
    std::vector<CPin>& pins = pins_.Edit();
    // A pin at the same position as the current last pin is refused and reported as not added.
    if (!pins.empty() && pins.back().SamePosition(pin)) return false;
    pins.push_back(pin);
    return true;
}

size_t CVemoThread::AddPins(const std::vector<CPin>& pins) {
    size_t added = 0;
    // Only accepted pins are counted: positions A, A, B add 2.
    for (const CPin& pin : pins) added += AddPin(pin) ? 1 : 0;
    return added;
}

bool CVemoThread::SetPinAt(size_t i, const CPin& pin) {
    std::vector<CPin>& pins = pins_.Edit();
    if (i >= pins.size()) return false;
    // If the position stays the same, any other field may change; a new position must differ from
    // both neighbours.
    if (!pin.SamePosition(pins[i])) {
        if (i > 0 && pins[i - 1].SamePosition(pin)) return false;
        if (i + 1 < pins.size() && pins[i + 1].SamePosition(pin)) return false;
    }
    pins[i] = pin;
    return true;
}

void CVemoThread::KeepFirstPins(size_t count) {
    std::vector<CPin>& pins = pins_.Edit();
    // A count at or past the size leaves the list unchanged.
    if (count < pins.size()) pins.resize(count);
}

size_t CVemoThread::RepeatPins(const CVemoThread& source, size_t from, Point offset,
                               const std::function<bool(Point)>& onPage,
                               std::optional<Point> skipped) {
    std::vector<CPin>& pins = pins_.Edit();
    size_t added = 0;
    // By index: when the source is this thread, the walk reads the pins this repeat appends.
    for (size_t i = from; i < source.PinCount() && added < kMaxRepeatedPins; ++i) {
        // The pin is copied before the append, so a reallocation of this vector cannot invalidate
        // it. The skip test uses the source position, before the offset is added.
        CPin q = source.Pins()[i];
        if (skipped && q.IsAt(*skipped)) continue;
        q.x += offset.x;
        q.y += offset.y;
        pins.push_back(q);
        ++added;
        // Pins are appended without AddPin's duplicate check. The first pin off the page is still
        // kept before the walk stops, and kMaxRepeatedPins bounds the walk when a thread repeats
        // itself.
        if (!onPage(q.Position())) break;
    }
    return added;
}

int CVemoThread::IndexOf(Point p) const {
    const std::vector<CPin>& pins = Pins();
    for (size_t i = 0; i < pins.size(); ++i) {
        if (pins[i].IsAt(p)) return static_cast<int>(i);
    }
    return -1;
}

int CVemoThread::IndexNear(Point p, int32_t tolerance) const {
    const std::vector<CPin>& pins = Pins();
    for (size_t i = 0; i < pins.size(); ++i) {
        // The window is a square: with tolerance 3, pin (10, 10) matches (13, 7). The 64-bit
        // difference cannot overflow at the coordinate extremes.
        if (std::abs(int64_t(pins[i].x) - p.x) <= tolerance &&
            std::abs(int64_t(pins[i].y) - p.y) <= tolerance)
            return static_cast<int>(i);
    }
    return -1;
}

CPin CVemoThread::NearestPin(Point p) const {
    CPin best;
    int32_t bestDistance = std::numeric_limits<int32_t>::max();
    for (const CPin& pin : Pins()) {
        const int32_t d = SegmentLength(pin.Position(), p);
        // The strict comparison keeps the earliest of equal distances; an empty thread returns a
        // default CPin.
        if (d < bestDistance) {
            bestDistance = d;
            best = pin;
        }
    }
    return best;
}

bool CVemoThread::TruncateAfter(Point p) {
    std::vector<CPin>& pins = pins_.Edit();
    const int i = IndexOf(p);
    if (i < 0) return false;
    size_t keep = pins.size();
    while (keep > 0 && !pins[keep - 1].IsAt(p)) --keep;
    pins.resize(keep);
    return true;
}

std::optional<CPin> CVemoThread::NextPin(Point p) const {
    const std::vector<CPin>& pins = Pins();
    const int i = IndexOf(p);
    // The result is the pin after the first one at p. There is none when p is absent or that pin
    // is the last.
    if (i < 0 || static_cast<size_t>(i) + 1 >= pins.size()) return std::nullopt;
    return pins[i + 1];
}

std::optional<CPin> CVemoThread::PreviousPin(Point p) const {
    const std::vector<CPin>& pins = Pins();
    int i = static_cast<int>(pins.size()) - 1;
    while (i >= 0 && !pins[i].IsAt(p)) --i;
    // The search runs from the end, so the result is the pin before the last occurrence. There is
    // none when p is absent or occurs only at index 0.
    if (i <= 0) return std::nullopt;
    return pins[i - 1];
}

void CVemoThread::OverwritePin(const CPin& oldPin, const CPin& newPin) {
    std::vector<CPin>& pins = pins_.Edit();
    const int i = IndexOf(oldPin.Position());
    // Only the first pin at oldPin's position is replaced, without the neighbour check of
    // SetPinAt.
    if (i >= 0) pins[i] = newPin;
}

void CVemoThread::MovePin(const CPin& pin, Point to) {
    std::vector<CPin>& pins = pins_.Edit();
    const int i = IndexOf(pin.Position());
    if (i < 0) return;
    // All fields come from `pin`; only the position comes from `to`.
    pins[i] = pin;
    pins[i].x = to.x;
    pins[i].y = to.y;
}

std::unique_ptr<LayerElement> CVemoThread::CloneElement() const {
    return std::make_unique<CVemoThread>(*this);
}

Rect CVemoThread::GetBoundRect() const {
    if (Pins().empty()) return Rect{};
    const Box& b = Boxes().pins;  // of 32-bit positions
    return Rect{static_cast<int32_t>(b.left), static_cast<int32_t>(b.top),
                static_cast<int32_t>(b.right), static_cast<int32_t>(b.bottom)};
}

void CVemoThread::Move(Point from, Point to) {
    std::vector<CPin>& pins = pins_.Edit();
    for (CPin& p : pins) {
        const Point q = Translate(p.Position(), from, to);
        p.x = q.x;
        p.y = q.y;
    }
}

void CVemoThread::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    std::vector<CPin>& pins = pins_.Edit();
    for (CPin& p : pins) {
        const Point q = vemo::ApplyPointOperation(p.Position(), code, centre, degrees, direction);
        p.x = q.x;
        p.y = q.y;
    }
    // A mirror reverses handedness, so every pin's side type is swapped; other operations leave
    // the types as they are.
    if (code == kMirrorVertical || code == kMirrorHorizontal) SwapSides();
}

void CVemoThread::Scale(int32_t divisor, int32_t multiplier, Point centre) {
    std::vector<CPin>& pins = pins_.Edit();
    for (CPin& p : pins) {
        const Point q = ScalePoint(p.Position(), divisor, multiplier, centre);
        p.x = q.x;
        p.y = q.y;
    }
}

void CVemoThread::ApplyTransformation(const CTransformation& t) {
    std::vector<CPin>& pins = pins_.Edit();
    if (t.Clip()) {
        const Rect r = t.GetBoundRect();  // normalised: left <= right, bottom <= top
        auto outside = [&](const CPin& p) {
            // Pins on the rectangle's edges count as inside.
            return p.x < r.left || p.x > r.right || p.y < r.bottom || p.y > r.top;
        };
        size_t last = pins.size();
        while (last > 0 && outside(pins[last - 1])) --last;
        size_t first = 0;
        while (first < last && outside(pins[first])) ++first;
        // Only the runs of outside pins at each end are removed, so outside pins between inside
        // ones stay: out, in, out, in, out leaves in, out, in. The tail is erased first so that
        // `first` still indexes the head; with every pin outside, both indices end at 0 and the
        // list empties.
        pins.erase(pins.begin() + last, pins.end());
        pins.erase(pins.begin(), pins.begin() + first);
    }
    for (CPin& p : pins) {
        const Point q = t.MapPoint(p.Position());
        p.x = q.x;
        p.y = q.y;
    }
}

void CVemoThread::SwapSides() {
    std::vector<CPin>& pins = pins_.Edit();
    // MirroredPinType is applied to every pin's type.
    for (CPin& p : pins) p.SetType(static_cast<uint32_t>(MirroredPinType(int(p.Type()))));
}

}  // namespace vemo
