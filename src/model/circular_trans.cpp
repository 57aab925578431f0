/*
 * Implements the ring-sector map. A point's height in the rectangle picks an angle between angle 2
 * (bottom) and angle 1 (top), and its horizontal position picks a radius between radius 1 (left)
 * and radius 2 (right); the pair is then laid off from the centre. Four arc handles and the centre
 * handle edit these parameters. Every editing path (construction, handle moves, scaling, turns,
 * setters) ends in KeepSane, so SerializeParameters, which refuses out-of-range values on reading,
 * can reopen what it wrote.
 */
#include "model/circular_trans.h"

#include <algorithm>
#include <cstdlib>

#include "model/layer.h"
#include "model/point_ops.h"
#include "persistence/archive.h"
#include "render/device_context.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CCircularTrans, CTransformation, 2 | kVersionableSchema)

bool IsSaneLength(int32_t v) {
    // Widened before abs, because the absolute value of INT32_MIN does not fit in 32 bits.
    return std::abs(int64_t(v)) <= kMaxTransformationLength;
}
bool IsSaneAngle(int32_t v) {
    return std::abs(int64_t(v)) <= kMaxTransformationAngle;
}
int32_t ClampLength(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, -kMaxTransformationLength, kMaxTransformationLength));
}
int32_t ClampAngle(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, -kMaxTransformationAngle, kMaxTransformationAngle));
}

CCircularTrans::CCircularTrans(CLayer& layer, bool clip) : CTransformation(layer, clip) {
    const int32_t d = layer.CanvasDensity();
    centre_ = {d, -(layer.PageHeight() / 2)};
    // Subtracted in 64 bits and passed through Saturate, since a rectangle edge near the int32
    // limit minus the density could overflow.
    radius1_ = Saturate(int64_t(rect_.left) - d);
    radius2_ = Saturate(int64_t(rect_.right) - d);
    angle1_ = 45;
    angle2_ = -45;
    KeepSane();  // pins beyond a kilometre from the page's left edge
}

void CCircularTrans::KeepSane() {
    if (!IsSaneAngle(angle1_) || !IsSaneAngle(angle2_)) {
        // Whole turns of angle 1, truncated toward zero, come off both angles, so their difference
        // (the sector's span) is kept. For example, angles 36450 and 36300 lose 36360 and become
        // 90 and -60. Only when one is still beyond the bound does ClampAngle change the span.
        const int64_t turns = int64_t(angle1_) / 360 * 360;
        angle1_ = ClampAngle(angle1_ - turns);
        angle2_ = ClampAngle(angle2_ - turns);
    }
    // The radii are clamped on every call, even when the angles were already within bounds.
    radius1_ = ClampLength(radius1_);
    radius2_ = ClampLength(radius2_);
}

std::unique_ptr<CTransformation> CCircularTrans::Clone() const {
    return std::make_unique<CCircularTrans>(*this);
}

// Record after the common part: centre (x, y), angle 1, angle 2, radius 1, radius 2.
void CCircularTrans::SerializeParameters(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WritePoint(centre_);
        ar.WriteLong(angle1_);
        ar.WriteLong(angle2_);
        ar.WriteLong(radius1_);
        ar.WriteLong(radius2_);
        return;
    }
    centre_ = ar.ReadPoint();
    angle1_ = ar.ReadLong();
    angle2_ = ar.ReadLong();
    radius1_ = ar.ReadLong();
    radius2_ = ar.ReadLong();
    // Unlike the setters, reading does not clamp: one value beyond the bounds makes the whole file
    // fail.
    if (!IsSaneAngle(angle1_) || !IsSaneAngle(angle2_) || !IsSaneLength(radius1_) ||
        !IsSaneLength(radius2_))
        throw ArchiveError(ArchiveErrorKind::kGeneric, "circular transformation out of range");
}

Point CCircularTrans::MapPoint(Point p) const {
    // Without area, T equals B or R equals L, and the divisions below would be by zero.
    if (!HasArea()) return p;
    const double L = rect_.left, T = rect_.top, R = rect_.right, B = rect_.bottom;
    // Linear in y: the bottom edge gets angle 2 and the top edge angle 1, so with angles 45 and
    // -45 the mid-height line gets 0 degrees. Doubles keep the products from overflowing.
    const double a = (double(angle1_) - angle2_) * (p.y - B) / (T - B) + angle2_;
    // Likewise in x: the left edge gets radius 1, the right edge radius 2, and the middle their
    // mean.
    const double r = (double(radius2_) - radius1_) * (p.x - L) / (R - L) + radius1_;
    return Polar(centre_, kPi * a / 180.0, r);
}

Point CCircularTrans::ControlPoint(int index) const {
    switch (index) {
        case 1:
            return PointAtAngle(centre_, angle1_, radius1_);
        case 2:
            return PointAtAngle(centre_, angle1_, radius2_);
        case 3:
            return PointAtAngle(centre_, angle2_, radius1_);
        case 4:
            return PointAtAngle(centre_, angle2_, radius2_);
        default:
            return centre_;
    }
}

bool CCircularTrans::IsOnControlPoint(Point p) const {
    return HitTestControlPoint(p) != 0;
}

int CCircularTrans::HitTestControlPoint(Point p) const {
    // Arc handles are tried before the centre and the first near one wins, so a centre lying under
    // an arc handle is picked only where no arc handle is near.
    for (int i = 1; i <= 5; ++i) {
        if (IsNearHandle(ControlPoint(i), p)) return i;
    }
    return 0;
}

void CCircularTrans::MoveControlPoint(int index, Point q) {
    // Each arc handle sets its radius and its angle together, so moving handle 2 also changes
    // angle 1, which handle 1 shares.
    switch (index) {
        case 1:
            radius1_ = SegmentLength(centre_, q), angle1_ = AngleTo(centre_, q);
            break;
        case 2:
            radius2_ = SegmentLength(centre_, q), angle1_ = AngleTo(centre_, q);
            break;
        case 3:
            radius1_ = SegmentLength(centre_, q), angle2_ = AngleTo(centre_, q);
            break;
        case 4:
            radius2_ = SegmentLength(centre_, q), angle2_ = AngleTo(centre_, q);
            break;
        case 5: {
            // The arc points at radius 1 keep their directions from the new centre; the radii
            // restart from the rectangle's left and right edges.
            const Point p1 = ControlPoint(1);
            const Point p3 = ControlPoint(3);
            // Both arc points are read above, before centre_ changes, because ControlPoint
            // measures from the current centre.
            centre_ = q;
            angle1_ = AngleTo(q, p1);
            angle2_ = AngleTo(q, p3);
            radius1_ = Saturate(int64_t(rect_.left) - q.x);
            radius2_ = Saturate(int64_t(rect_.right) - q.x);
            break;
        }
        default:
            break;
    }
    // A handle dragged far out can give a length or angle beyond the bounds, so they are brought
    // back before the base class records the move.
    KeepSane();
    CTransformation::MoveControlPoint(index, q);
}

void CCircularTrans::MoveParameters(Point from, Point to) {
    // A translation leaves the radii and angles unchanged; only the centre moves.
    centre_ = Translate(centre_, from, to);
}

void CCircularTrans::ScaleParameters(int32_t divisor, int32_t multiplier, Point centre) {
    centre_ = ScalePoint(centre_, divisor, multiplier, centre);
    // The radii are lengths, so they are scaled about 0 rather than about the scaling centre; a
    // uniform scale leaves the angles unchanged.
    radius1_ = ScaleCoordinate(radius1_, 0, divisor, multiplier);
    radius2_ = ScaleCoordinate(radius2_, 0, divisor, multiplier);
    KeepSane();
}

// A ring sector turned or mirrored is a ring sector: the centre follows the operation and the
// angles turn (or reflect) with it.
bool CCircularTrans::TurnImage(int code, Point centre, int degrees, int direction) {
    centre_ = vemo::ApplyPointOperation(centre_, code, centre, degrees, direction);
    auto turn = [&](int64_t by) {
        angle1_ = Saturate(angle1_ + by);
        angle2_ = Saturate(angle2_ + by);
    };
    switch (code) {
        case kQuarterTurn:
            turn(90);
            break;
        case kQuarterTurnBack:
            turn(-90);
            break;
        case kHalfTurn:
            turn(180);
            break;
        case kRotate:
            // Direction 1 turns the angles by negative degrees; any other value turns them by
            // positive degrees.
            turn(direction == 1 ? -int64_t(degrees) : degrees);
            break;
        case kMirrorVertical:
            // Reflection across a vertical axis maps direction a to 180 - a, so 45 becomes 135.
            angle1_ = Saturate(180 - int64_t(angle1_));
            angle2_ = Saturate(180 - int64_t(angle2_));
            break;
        case kMirrorHorizontal:
            // Reflection across a horizontal axis negates the angle, so 45 becomes -45.
            angle1_ = Saturate(-int64_t(angle1_));
            angle2_ = Saturate(-int64_t(angle2_));
            break;
        default:
            break;
    }
    KeepSane();
    // Returns true for every code, including codes that leave the angles alone.
    return true;
}

void CCircularTrans::DrawFrame(DeviceContext& dc) const {
    // Draws two radial spokes: from the centre through the radius-1 point to the radius-2 point
    // along angle 1, then the same along angle 2.
    dc.MoveTo(centre_);
    dc.LineTo(ControlPoint(1));
    dc.LineTo(ControlPoint(2));
    dc.MoveTo(centre_);
    dc.LineTo(ControlPoint(3));
    dc.LineTo(ControlPoint(4));
}

void CCircularTrans::DrawControlPoints(DeviceContext& dc) const {
    DrawHandle(dc, centre_, kControlPointSize);
    for (int i = 1; i <= 4; ++i) DrawHandle(dc, ControlPoint(i), kControlPointSize);
}

}  // namespace vemo
