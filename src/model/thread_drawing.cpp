#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

#include "model/draw_bounds.h"
#include "model/layer_drawing.h"
#include "model/point_ops.h"
#include "model/segment_clip.h"
#include "model/thread.h"
#include "render/device_context.h"

namespace vemo {

namespace {

constexpr ColorRef kHighlightColour = Rgb(128, 128, 255);
constexpr int32_t kHighlightWidth = 16;

// The points of the path around pin b between a and c: one when the thread turns away from the
// pin's side, else five on the circle of the pin's radius. The first sense serves types 1 and 4,
// the second types 2 and 3.
int ArcPoints(Point a, const CPin& b, Point c, bool firstSense, Point out[5]) {
    const Point centre = b.Position();
    const double r = b.Radius();
    const double a1 = DirectionAngle(centre, a);
    const double a2 = DirectionAngle(centre, c);
    const double d = NormalizeAngle(a1 - a2);
    double t0 = 0, t4 = 0, step = 0;  // t_k = t0 + k * step
    if (firstSense) {
        if (d <= kPi) {
            out[0] = Polar(centre, NormalizeAngle(a1 - d / 2), r);
            return 1;
        }
        t0 = a1 - kPi / 2;
        t4 = a2 + kPi / 2;
        step = -(NormalizeSignedAngle(t0 - t4) / 4);  // t_k = t0 - k * ((t0 - t4) / 4)
    } else {
        if (d >= kPi) {
            out[0] = Polar(centre, NormalizeAngle(a1 - d / 2 + kPi), r);
            return 1;
        }
        t0 = a1 + kPi / 2;
        t4 = a2 - kPi / 2;
        step = NormalizeSignedAngle(t4 - t0) / 4;
    }
    out[0] = Polar(centre, t0, r);
    for (int k = 1; k <= 3; ++k) out[k] = Polar(centre, t0 + k * step, r);
    out[4] = Polar(centre, t4, r);
    return 5;
}

// The part [t0, t1] of the segment a-b (t from 0 at a to 1 at b) inside the box; empty when it
// misses it.
std::optional<std::pair<double, double>> SegmentRangeIn(Point a, Point b, const Box& box) {
    return ClipSegmentRange(a.x, a.y, b.x, b.y, box.left, box.bottom, box.right, box.top);
}

// The box a point d'esprit between a and b may ink: its lens widens with its length. None when
// the link draws nothing (a pin on top of the previous one).
std::optional<Box> LensReach(Point a, const CPin& b) {
    const int64_t length = SegmentLength(a, b.Position());
    const int64_t k = (40 - int64_t{b.Radius()}) * 2;  // never 0: w = 5 d + 8 is never 40
    if (length == 0 || k == 0) return std::nullopt;
    return BoxSpanning(a, b.Position(), 10 * length / std::abs(k) + 2);
}

// The bounds of `pins` (not empty), and one box holding everything their walk may ink: each
// pin's circle (segments, arcs and ladders stay within the pins grown by the largest radius,
// which a stored file may make negative) and each point d'esprit's lens.
std::pair<Box, Box> BoundsAndReach(const std::vector<CPin>& pins) {
    Box box = BoxAround(pins.front().Position(), 0);
    std::optional<Box> lenses;
    const CPin* nearest = &pins.front();  // the least and largest distances
    const CPin* farthest = nearest;
    for (size_t i = 0; i < pins.size(); ++i) {
        const CPin& p = pins[i];
        box.left = std::min<int64_t>(box.left, p.x);
        box.right = std::max<int64_t>(box.right, p.x);
        box.bottom = std::min<int64_t>(box.bottom, p.y);
        box.top = std::max<int64_t>(box.top, p.y);
        if (p.distance < nearest->distance) nearest = &p;
        if (p.distance > farthest->distance) farthest = &p;
        if (i > 0 && p.Type() == kPinEspritLink)
            if (const auto lens = LensReach(pins[i - 1].Position(), p))
                lenses = lenses ? BoxUnion(*lenses, *lens) : *lens;
    }
    // A pin's radius grows with its distance: the extremes bound every radius.
    Box reach = Grown(
        box, std::max(std::abs(int64_t{nearest->Radius()}), std::abs(int64_t{farthest->Radius()})));
    if (lenses) reach = BoxUnion(reach, *lenses);
    return {box, reach};
}

// n * i / d (rounded toward zero, as C++ divides) for i = first, first + 1, ..., with one
// division at the start instead of one a step: a ladder has a rung every few units. d > 0,
// n * i within 64 bits.
class QuotientSteps {
public:
    QuotientSteps(int64_t n, int64_t d, int64_t first)
        : negative_(n < 0), d_(d), stepQ_(std::abs(n) / d), stepR_(std::abs(n) % d) {
        const int64_t start = std::abs(n) * first;
        q_ = start / d;
        r_ = start % d;
    }
    int64_t Value() const { return negative_ ? -q_ : q_; }
    void Next() {
        q_ += stepQ_;
        r_ += stepR_;
        if (r_ >= d_) {
            ++q_;
            r_ -= d_;
        }
    }

private:
    bool negative_;
    int64_t d_, stepQ_, stepR_;
    int64_t q_ = 0, r_ = 0;  // |n| * i = q_ * d_ + r_, 0 <= r_ < d_
};

// Walks a thread's path on the device, skipping the pieces whose bounds miss the clip box. The
// current point is tracked here; an arc that is skipped is remembered instead of computed, as
// its end point is needed only when the next piece is drawn.
class PathWalk {
public:
    PathWalk(DeviceContext& dc, const Pen& pen)
        : dc_(dc), clip_(Grown(ClipBoxOf(dc), std::abs(pen.width) / 2 + 1)) {}

    // The thread's arc paths, which Arc takes in turn.
    void UseArcs(const std::vector<CVemoThread::ArcPath>& arcs) { nextArc_ = arcs.data(); }

    // Whether anything inside `box` may show; when the whole path's reach misses, the walk
    // draws nothing.
    bool Reaches(const Box& box) const { return BoxesMeet(box, clip_); }

    void MoveTo(Point p) {
        current_ = p;
        pending_.reset();
    }

    // A line from the current point, or a move when `masked`.
    void LineTo(Point p, bool masked = false) {
        if (masked || !BoxesMeet(BoxUnion(CurrentBox(), BoxAround(p, 0)), clip_)) {
            MoveTo(p);
            return;
        }
        Resolve();
        dc_.MoveTo(current_);
        dc_.LineTo(p);
        current_ = p;
    }

    // The path around arc pin b: the next of the thread's arc paths.
    void Arc(const CPin& b, bool masked) {
        const CVemoThread::ArcPath& path = *nextArc_++;
        if (!BoxesMeet(BoxUnion(CurrentBox(), BoxAround(b.Position(), b.Radius())), clip_)) {
            pending_ = PendingArc{&path, &b};
            return;
        }
        Resolve();
        LineTo(path.points[0], masked);
        for (int k = 1; k < path.count; ++k) LineTo(path.points[k]);
    }

    // Two rails w = the pin's radius either side of a-b in the thread pen, and a rung across
    // them every w along the segment in `rungPen`.
    void Ladder(const CPin& a, const CPin& b, const Pen& rungPen) {
        const Point pa = a.Position(), pb = b.Position();
        const int64_t length = SegmentLength(pa, pb);
        const int64_t w = b.Radius();
        // A masked ladder draws nothing and leaves the pen where it was: the next plain segment
        // or arc starts from the last point drawn, not from the masked pin.
        if (b.IsThreadMasked()) return;
        // A pin on top of the previous one (possible in a stored file) has no direction.
        if (length == 0 || !BoxesMeet(BoxSpanning(pa, pb, w), clip_)) {
            MoveTo(pb);
            return;
        }
        const int64_t ox = (int64_t(pa.y) - pb.y) * w / length;
        const int64_t oy = (int64_t(pb.x) - pa.x) * w / length;
        auto at = [](Point p, int64_t dx, int64_t dy) {
            return Point{static_cast<int32_t>(p.x + dx), static_cast<int32_t>(p.y + dy)};
        };
        dc_.MoveTo(at(pa, ox, oy));
        dc_.LineTo(at(pb, ox, oy));
        dc_.MoveTo(at(pa, -ox, -oy));
        dc_.LineTo(at(pb, -ox, -oy));

        int64_t first = 0, last = length / w;
        if (w > 0) {
            // Only the rungs that can reach the clip box: a long segment of a hostile file
            // would otherwise cost one call per rung.
            const auto range = SegmentRangeIn(pa, pb, Grown(clip_, w));
            if (!range)
                last = -1;
            else {
                first = std::max<int64_t>(0, int64_t(range->first * length / w) - 1);
                last = std::min<int64_t>(last, int64_t(range->second * length / w) + 1);
            }
        }
        const Pen old = dc_.SelectPen(rungPen);
        const int64_t dx = int64_t(pb.x) - pa.x, dy = int64_t(pb.y) - pa.y;
        if (first <= last) {
            // Rung i at pa + (dx, dy) * i * w / length.
            QuotientSteps alongX(dx * w, length, first), alongY(dy * w, length, first);
            for (int64_t i = first; i <= last; ++i, alongX.Next(), alongY.Next()) {
                const Point p = at(pa, alongX.Value(), alongY.Value());
                dc_.MoveTo(at(p, -ox, -oy));
                dc_.LineTo(at(p, ox, oy));
            }
        }
        dc_.SelectPen(old);
        MoveTo(pb);
    }

    // The point d'esprit between a and b: a lens outline in a 2-unit pen and eight veins in a
    // 1-unit pen, all in `colour`.
    void EspritLink(const CPin& a, const CPin& b, ColorRef colour) {
        const Point pa = a.Position(), pb = b.Position();
        const std::optional<Box> lens = LensReach(pa, b);
        if (b.IsThreadMasked() || !lens || !BoxesMeet(*lens, clip_)) {
            MoveTo(pb);
            return;
        }
        const int64_t length = SegmentLength(pa, pb);
        const int64_t k = (40 - int64_t{b.Radius()}) * 2;
        const int64_t dx = int64_t(pb.x) - pa.x, dy = int64_t(pb.y) - pa.y;
        auto side = [&](int t, int s, int sign) {
            const int64_t u = t * length / 40;
            const int64_t v = s * length / k;
            return Point{static_cast<int32_t>(pa.x + (u * dx - sign * v * dy) / length),
                         static_cast<int32_t>(pa.y + (u * dy + sign * v * dx) / length)};
        };
        static constexpr int kOutline[9][2] = {{0, 0},  {2, 3},  {8, 7},  {13, 9}, {20, 10},
                                               {27, 9}, {32, 7}, {38, 3}, {40, 0}};
        static constexpr int kVeinsFromA[4][2] = {{17, 0}, {14, 5}, {10, 2}, {8, 5}};
        static constexpr int kVeinsFromB[4][2] = {{23, 0}, {26, 5}, {30, 2}, {32, 5}};

        const Pen old = dc_.SelectPen(Pen::Solid(2, colour));
        for (int sign : {1, -1}) {
            Point outline[9];
            for (int i = 0; i < 9; ++i) outline[i] = side(kOutline[i][0], kOutline[i][1], sign);
            dc_.Polyline(outline);
        }
        dc_.SelectPen(Pen::Solid(1, colour));
        for (const auto& [from, veins] : {std::pair{pa, kVeinsFromA}, std::pair{pb, kVeinsFromB}}) {
            for (int i = 0; i < 4; ++i) {
                for (int sign : {1, -1}) {
                    dc_.MoveTo(from);
                    dc_.LineTo(side(veins[i][0], veins[i][1], sign));
                }
            }
        }
        dc_.SelectPen(old);
        MoveTo(pb);
    }

private:
    struct PendingArc {  // both in the thread, which outlives the walk
        const CVemoThread::ArcPath* path;
        const CPin* b;
    };

    // Where the current point may be: exact, or anywhere on a skipped arc.
    Box CurrentBox() const {
        return pending_ ? BoxAround(pending_->b->Position(), pending_->b->Radius())
                        : BoxAround(current_, 0);
    }

    void Resolve() {
        if (!pending_) return;
        current_ = pending_->path->points[pending_->path->count - 1];
        pending_.reset();
    }

    DeviceContext& dc_;
    Box clip_;  // grown by half the pen
    Point current_;
    std::optional<PendingArc> pending_;
    const CVemoThread::ArcPath* nextArc_ = nullptr;
};

bool IsArcPin(const CPin& pin) {
    switch (pin.Type()) {
        case kPinPassRight:
        case kPinPicotLeft:
        case kPinPassLeft:
        case kPinPicotRight:
            return true;
        default:
            return false;
    }
}

}  // namespace

const CVemoThread::PinStore::Kept& CVemoThread::Boxes() const {
    std::optional<PinStore::Kept>& kept = pins_.Boxes();
    if (!kept) {
        kept.emplace();
        if (!Pins().empty()) std::tie(kept->pins, kept->reach) = BoundsAndReach(Pins());
    }
    return *kept;
}

// Worked out at the first paint that reaches the thread, not at every one: each path takes two
// arc tangents and five sines and cosines.
const std::vector<CVemoThread::ArcPath>& CVemoThread::Arcs() const {
    return pins_.Arcs([&] {
        std::vector<ArcPath> arcs;
        const std::vector<CPin>& pins = Pins();
        for (size_t i = 1; i + 1 < pins.size(); ++i) {
            const CPin& b = pins[i];
            if (!IsArcPin(b)) continue;
            const bool firstSense = b.Type() == kPinPassRight || b.Type() == kPinPicotLeft;
            ArcPath& path = arcs.emplace_back();
            path.count = ArcPoints(pins[i - 1].Position(), b, pins[i + 1].Position(), firstSense,
                                   path.points);
        }
        return arcs;
    });
}

void CVemoThread::Draw(DeviceContext& dc, bool active, ColorRef disabledColor) const {
    const std::vector<CPin>& pins = Pins();
    if (pins.size() < 2) return;
    const ColorRef colour = active ? colour_ : disabledColor;
    const Pen pen = Pen::Solid(bobbins_ > 3 ? 4 : 2, colour);
    // The rungs are one pixel wide, black on an active layer, and like everything else of an
    // inactive layer in its colour.
    const Pen rungPen = active ? kBlackPen : Pen{PenStyle::Solid, 0, disabledColor};
    const bool ladders = bobbins_ == 3;
    const Pen old = dc.SelectPen(pen);
    PathWalk walk(dc, pen);
    // A thread far from the repaint costs one pass over its pins, not the walk.
    if (!walk.Reaches(DrawnReach())) {
        dc.SelectPen(old);
        return;
    }
    walk.UseArcs(Arcs());
    walk.MoveTo(pins.front().Position());
    for (size_t i = 1; i + 1 < pins.size(); ++i) {
        const CPin& a = pins[i - 1];
        const CPin& b = pins[i];
        // The one test Arcs() makes: each arc pin takes the next of its paths.
        if (IsArcPin(b)) {
            walk.Arc(b, b.IsThreadMasked());
            continue;
        }
        switch (b.Type()) {
            case kPinDirect:
                if (ladders)
                    walk.Ladder(a, b, rungPen);
                else
                    walk.LineTo(b.Position(), b.IsThreadMasked());
                break;
            case kPinEspritLink:
                walk.EspritLink(a, b, colour);
                break;
            case kPinMaskedOld:
                walk.MoveTo(b.Position());
                break;
            default:
                walk.LineTo(b.Position(), b.IsThreadMasked());
                break;
        }
    }
    const CPin& last = pins.back();
    if (ladders)
        walk.Ladder(pins[pins.size() - 2], last, rungPen);
    else
        walk.LineTo(last.Position(), last.IsThreadMasked());
    dc.SelectPen(old);
}

// The same walk as Draw, wide and light, with no pin masked and no ladder or point d'esprit.
void CVemoThread::DrawInLayer(DeviceContext& dc, bool active, const ContentColors& colors) const {
    Draw(dc, active, colors.disabled);
}

void CVemoThread::DrawHighlight(DeviceContext& dc) const {
    const std::vector<CPin>& pins = Pins();
    if (pins.size() < 2) return;
    const Pen pen = Pen::Solid(kHighlightWidth, kHighlightColour);
    const Pen old = dc.SelectPen(pen);
    PathWalk walk(dc, pen);
    walk.UseArcs(Arcs());
    walk.MoveTo(pins.front().Position());
    for (size_t i = 1; i + 1 < pins.size(); ++i) {
        const CPin& b = pins[i];
        if (IsArcPin(b))
            walk.Arc(b, false);
        else
            walk.LineTo(b.Position());
    }
    walk.LineTo(pins.back().Position());
    dc.SelectPen(old);
}

}  // namespace vemo
