/*
 * Computes and edits the pins of an arc pattern. Recalc derives the centre corner from the two
 * ends, puts the origin first and the destination last, and fills the pins between them by one of
 * three spreads chosen by apportion_. Loading, cloning, mirrors, point operations and XML import
 * all end in Recalc, so centre_ and points_ are rebuilt from the ends and apportion_. Before that
 * recompute, mirrors swap the ends and quarter turns swap the axis apportion.
 */
#include "model/arc_pattern.h"

#include <cmath>

#include "model/point_ops.h"
#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "render/device_context.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CArcPattern, CLinePattern, 1 | kVersionableSchema)

namespace {

// The walk along the curve advances by 1/2000 of a half turn: 1000 steps make the quarter.
const double kAngleStep = kPi * 0.0005;
constexpr int kQuarterSteps = 1000;

// Length of the straight step between the ellipse points at angles t0 and t1 with semi-axes dx and
// dy. Both differences are squared, so the signs of dx and dy do not change it.
double Chord(double dx, double dy, double t0, double t1) {
    const double x = dx * std::cos(t1) - dx * std::cos(t0);
    const double y = dy * std::sin(t1) - dy * std::sin(t0);
    return std::sqrt(x * x + y * y);
}

}  // namespace

// Loading reads the apportion after the line record, then recomputes the pins and the centre from
// the ends just read.
void CArcPattern::Serialize(Archive& ar) {
    CLinePattern::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteLong(apportion_);
        return;
    }
    apportion_ = ar.ReadLong();
    Recalc();
}

std::unique_ptr<CVemoPattern> CArcPattern::Clone() const {
    auto copy = std::unique_ptr<CArcPattern>(new CArcPattern(*this));
    // The copy rebuilds its pins and centre from its own ends and apportion.
    copy->Recalc();
    return copy;
}

void CArcPattern::Recalc() {
    const double dx = double(destination_.x) - origin_.x;
    const double dy = double(destination_.y) - origin_.y;
    // The centre is the corner of the ends' bounding box on which the ellipse is centred. For
    // origin (0,0) and destination (10,5), dx·dy = 50 ≥ 0 gives centre (10,0), and the quarter
    // runs from (0,0) up and over to (10,5).
    centre_ = dx * dy >= 0 ? Point{destination_.x, origin_.y} : Point{origin_.x, destination_.y};
    // A flat arc is its chord: the curve's rules would spread the pins off the segment (or
    // divide by zero).
    if (dx == 0 || dy == 0) {
        SpreadAlongChord();
        return;
    }
    points_.clear();
    // Room for pinCount_ points, and at least for the two ends.
    points_.reserve(pinCount_ > 2 ? size_t(pinCount_) : 2);
    points_.push_back(origin_);
    switch (apportion_) {
        case kApportionHorizontal:
            SpreadHorizontally(dx, dy);
            break;
        case kApportionVertical:
            SpreadVertically(dx, dy);
            break;
        case kApportionAlongCurve:
            SpreadAlongCurve(dx, dy);
            break;
        // An unknown apportion leaves only the two ends.
        default:
            break;
    }
    points_.push_back(destination_);
}

// Measures the quarter as 1000 chords using the absolute semi-axes. It then walks t down from the
// origin's angle in the same steps and places pin k where the walked length first reaches k ·
// length / (pinCount_ - 1), so the pins sit on step boundaries.
void CArcPattern::SpreadAlongCurve(double dx, double dy) {
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    // The start angle puts the walk at the origin. For dx, dy > 0, t = π gives centre.x + dx·cos π
    // = origin.x and centre.y + dy·sin π = origin.y, and walking down to π/2 reaches the
    // destination.
    double t = dx > 0 ? (dy > 0 ? kPi : kPi / 2) : (dy > 0 ? -kPi / 2 : 0.0);
    double length = 0;
    for (int i = 1; i <= kQuarterSteps; ++i)
        length += Chord(std::abs(dx), std::abs(dy), (i - 1) * kAngleStep, i * kAngleStep);
    // With two pins or fewer there are only the ends, which Recalc places.
    if (pinCount_ - 1 <= 1) return;
    const double step = length / (pinCount_ - 1);
    double walked = 0;
    // The walk never needs more than the quarter; the bound only guards against rounding.
    int stepsLeft = 2 * kQuarterSteps;
    for (int32_t k = 1; k <= pinCount_ - 2; ++k) {
        while (walked < k * step && stepsLeft-- > 0) {
            const double previous = t;
            t -= kAngleStep;
            walked += Chord(dx, dy, previous, t);
        }
        points_.push_back({Saturate(centre_.x + int64_t(sx) * Trunc(dx * std::cos(t))),
                           Saturate(centre_.y + int64_t(sy) * Trunc(dy * std::sin(t)))});
    }
}

// Steps u, the x offset from the centre, by dx / (pinCount_ - 1) and takes y = |dy|·sqrt(1 -
// (u/dx)²) on the ellipse. For (0,0) to (10,5) with 3 pins, u = -5 gives y ≈ 4.33 and the pin
// (5,4).
void CArcPattern::SpreadHorizontally(double dx, double dy) {
    const double h = dx / (pinCount_ - 1);
    double u = dx * dy > 0 ? -dx : 0;
    const int s = dx > 0 ? 1 : -1;
    for (int32_t k = 1; k <= pinCount_ - 2; ++k) {
        u += h;
        // The max with 0 stops rounding near the ends from giving a square root of a slightly
        // negative number.
        const double y = std::sqrt(std::max(0.0, dy * dy - u * u * dy * dy / (dx * dx)));
        points_.push_back(
            {Saturate(centre_.x + int64_t(Trunc(u))), Saturate(centre_.y + int64_t(s) * Trunc(y))});
    }
}

// The same spread with the axes exchanged. For (0,0) to (10,5) with 3 pins, v = -2.5 gives x ≈
// 8.66, and with s = -1 the pin is (2,2).
void CArcPattern::SpreadVertically(double dx, double dy) {
    const double h = dy / (pinCount_ - 1);
    double v = dx * dy < 0 ? dy : 0;
    const int s = dy < 0 ? 1 : -1;
    for (int32_t k = 1; k <= pinCount_ - 2; ++k) {
        v -= h;
        const double x = std::sqrt(std::max(0.0, dx * dx - v * v * dx * dx / (dy * dy)));
        points_.push_back(
            {Saturate(centre_.x + int64_t(s) * Trunc(x)), Saturate(centre_.y - int64_t(Trunc(v)))});
    }
}

// With handles, both radii from the ends to the centre are drawn in black under the pins, and the
// previous pen is then put back.
void CArcPattern::Draw(DeviceContext& dc, bool showHandles) const {
    if (showHandles) {
        const Pen old = dc.SelectPen(kBlackPen);
        dc.MoveTo(origin_);
        dc.LineTo(centre_);
        dc.MoveTo(destination_);
        dc.LineTo(centre_);
        dc.SelectPen(old);
    }
    DrawLine(dc, showHandles);
}

void CArcPattern::SwapAxisApportion() {
    if (apportion_ == kApportionHorizontal)
        apportion_ = kApportionVertical;
    else if (apportion_ == kApportionVertical)
        apportion_ = kApportionHorizontal;
}

// Both ends go through the same operation before any swap; Recalc then rebuilds the centre and the
// pins.
void CArcPattern::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    origin_ = vemo::ApplyPointOperation(origin_, code, centre, degrees, direction);
    destination_ = vemo::ApplyPointOperation(destination_, code, centre, degrees, direction);
    if (code == kMirrorVertical || code == kMirrorHorizontal) SwapEnds();
    if (code == kQuarterTurn || code == kQuarterTurnBack) SwapAxisApportion();
    Recalc();
}

// Reflects both x coordinates about c. 2c - x is computed in 64 bits so that it cannot overflow
// before Saturate.
void CArcPattern::MirrorX(int32_t c) {
    origin_.x = Saturate(2 * int64_t(c) - origin_.x);
    destination_.x = Saturate(2 * int64_t(c) - destination_.x);
    SwapEnds();
    Recalc();
}

// The same reflection for y about c, followed by the same swap of the ends.
void CArcPattern::MirrorY(int32_t c) {
    origin_.y = Saturate(2 * int64_t(c) - origin_.y);
    destination_.y = Saturate(2 * int64_t(c) - destination_.y);
    SwapEnds();
    Recalc();
}

void CArcPattern::Rotate90About(Point c) {
    SwapAxisApportion();
    CLinePattern::Rotate90About(c);  // turns both ends, then recomputes
}

void CArcPattern::WriteXml(XmlWriter& out, int level) const {
    out.Line(level, Format("<arc pinCount=\"%d\" apportion=\"%d\">\n", pinCount_, apportion_));
    WriteEndsXml(out, level);
    out.Line(level, "</arc>\n");
}

// The apportion is read before the ends, so the single Recalc uses both.
void CArcPattern::ReadXml(const DomNode& node) {
    apportion_ = node.GetInt("apportion");
    ReadEndsXml(node);
    Recalc();
}

}  // namespace vemo
