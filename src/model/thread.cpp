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
        WritePinList(ar, pins_);
        ar.WriteLong(bobbins_);
        ar.WriteDword(colour_);
    } else {
        const uint32_t schema = ar.GetObjectSchema();
        ReadPinList(ar, pins_);
        bobbins_ = ar.ReadLong();
        colour_ = schema >= 2 ? ar.ReadDword() : 0;
    }
}

bool CVemoThread::AddPin(const CPin& pin) {
    if (!pins_.empty() && pins_.back().SamePosition(pin)) return false;
    pins_.push_back(pin);
    return true;
}

size_t CVemoThread::AddPins(const std::vector<CPin>& pins) {
    size_t added = 0;
    for (const CPin& pin : pins) added += AddPin(pin) ? 1 : 0;
    return added;
}

bool CVemoThread::SetPinAt(size_t i, const CPin& pin) {
    if (i >= pins_.size()) return false;
    if (!pin.SamePosition(pins_[i])) {
        if (i > 0 && pins_[i - 1].SamePosition(pin)) return false;
        if (i + 1 < pins_.size() && pins_[i + 1].SamePosition(pin)) return false;
    }
    pins_[i] = pin;
    return true;
}

void CVemoThread::KeepFirstPins(size_t count) {
    if (count < pins_.size()) pins_.resize(count);
}

size_t CVemoThread::RepeatPins(const CVemoThread& source, size_t from, Point offset,
                               const std::function<bool(Point)>& onPage,
                               std::optional<Point> skipped) {
    size_t added = 0;
    // By index: when the source is this thread, the walk reads the pins this repeat appends.
    for (size_t i = from; i < source.PinCount() && added < kMaxRepeatedPins; ++i) {
        CPin q = source.pins_[i];
        if (skipped && q.IsAt(*skipped)) continue;
        q.x += offset.x;
        q.y += offset.y;
        pins_.push_back(q);
        ++added;
        if (!onPage(q.Position())) break;
    }
    return added;
}

int CVemoThread::IndexOf(Point p) const {
    for (size_t i = 0; i < pins_.size(); ++i) {
        if (pins_[i].IsAt(p)) return static_cast<int>(i);
    }
    return -1;
}

int CVemoThread::IndexNear(Point p, int32_t tolerance) const {
    for (size_t i = 0; i < pins_.size(); ++i) {
        if (std::abs(int64_t(pins_[i].x) - p.x) <= tolerance &&
            std::abs(int64_t(pins_[i].y) - p.y) <= tolerance)
            return static_cast<int>(i);
    }
    return -1;
}

CPin CVemoThread::NearestPin(Point p) const {
    CPin best;
    int32_t bestDistance = std::numeric_limits<int32_t>::max();
    for (const CPin& pin : pins_) {
        const int32_t d = SegmentLength(pin.Position(), p);
        if (d < bestDistance) {
            bestDistance = d;
            best = pin;
        }
    }
    return best;
}

bool CVemoThread::TruncateAfter(Point p) {
    const int i = IndexOf(p);
    if (i < 0) return false;
    size_t keep = pins_.size();
    while (keep > 0 && !pins_[keep - 1].IsAt(p)) --keep;
    pins_.resize(keep);
    return true;
}

std::optional<CPin> CVemoThread::NextPin(Point p) const {
    const int i = IndexOf(p);
    if (i < 0 || static_cast<size_t>(i) + 1 >= pins_.size()) return std::nullopt;
    return pins_[i + 1];
}

std::optional<CPin> CVemoThread::PreviousPin(Point p) const {
    int i = static_cast<int>(pins_.size()) - 1;
    while (i >= 0 && !pins_[i].IsAt(p)) --i;
    if (i <= 0) return std::nullopt;
    return pins_[i - 1];
}

void CVemoThread::OverwritePin(const CPin& oldPin, const CPin& newPin) {
    const int i = IndexOf(oldPin.Position());
    if (i >= 0) pins_[i] = newPin;
}

void CVemoThread::MovePin(const CPin& pin, Point to) {
    const int i = IndexOf(pin.Position());
    if (i < 0) return;
    pins_[i] = pin;
    pins_[i].x = to.x;
    pins_[i].y = to.y;
}

std::unique_ptr<LayerElement> CVemoThread::CloneElement() const {
    return std::make_unique<CVemoThread>(*this);
}

Rect CVemoThread::GetBoundRect() const {
    if (pins_.empty()) return Rect{};
    Rect r{pins_[0].x, pins_[0].y, pins_[0].x, pins_[0].y};
    for (const CPin& p : pins_) {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::max(r.top, p.y);
        r.bottom = std::min(r.bottom, p.y);
    }
    return r;
}

void CVemoThread::Move(Point from, Point to) {
    for (CPin& p : pins_) {
        const Point q = Translate(p.Position(), from, to);
        p.x = q.x;
        p.y = q.y;
    }
}

void CVemoThread::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    for (CPin& p : pins_) {
        const Point q = vemo::ApplyPointOperation(p.Position(), code, centre, degrees, direction);
        p.x = q.x;
        p.y = q.y;
    }
    if (code == kMirrorVertical || code == kMirrorHorizontal) SwapSides();
}

void CVemoThread::Scale(int32_t divisor, int32_t multiplier, Point centre) {
    for (CPin& p : pins_) {
        const Point q = ScalePoint(p.Position(), divisor, multiplier, centre);
        p.x = q.x;
        p.y = q.y;
    }
}

void CVemoThread::ApplyTransformation(const CTransformation& t) {
    if (t.Clip()) {
        const Rect r = t.GetBoundRect();  // normalised: left <= right, bottom <= top
        auto outside = [&](const CPin& p) {
            return p.x < r.left || p.x > r.right || p.y < r.bottom || p.y > r.top;
        };
        size_t last = pins_.size();
        while (last > 0 && outside(pins_[last - 1])) --last;
        size_t first = 0;
        while (first < last && outside(pins_[first])) ++first;
        pins_.erase(pins_.begin() + last, pins_.end());
        pins_.erase(pins_.begin(), pins_.begin() + first);
    }
    for (CPin& p : pins_) {
        const Point q = t.MapPoint(p.Position());
        p.x = q.x;
        p.y = q.y;
    }
}

void CVemoThread::SwapSides() {
    for (CPin& p : pins_) p.SetType(static_cast<uint32_t>(MirroredPinType(int(p.Type()))));
}

}  // namespace vemo
