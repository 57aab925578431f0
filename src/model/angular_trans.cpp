/*
 * An angular transformation maps the rectangle rect_ onto a parallelogram anchored at centre_.
 * Height above the bottom edge runs in direction angle_, scaled to radius1_. Width from the left
 * edge runs along x, scaled to radius2_. Control points 1 to 4 are the centre, the slanted side's
 * tip, the opposite corner and the base's end, all derived from these parameters. Moving a control
 * point, scaling, moving or turning rewrites the parameters, and KeepSane then brings the angle
 * and radii back into range.
 */
#include "model/angular_trans.h"

#include <cmath>
#include <cstdlib>

#include "model/circular_trans.h"
#include "model/layer.h"
#include "model/point_ops.h"
#include "persistence/archive.h"
#include "render/device_context.h"

namespace vemo {

// Schema 2, marked versionable, so a reader can tell the record's version.
VEMO_IMPLEMENT_SERIAL(CAngularTrans, CTransformation, 2 | kVersionableSchema)

CAngularTrans::CAngularTrans(CLayer& layer, bool clip) : CTransformation(layer, clip) {
    // Starts at the bottom-left corner with a right angle, the height and the width. When right >
    // left and top > bottom, each point of rect_ maps to itself.
    centre_ = {rect_.left, rect_.bottom};
    angle_ = 90;
    // The subtraction is done in 64 bits, so corners far apart cannot overflow before Saturate
    // clamps the result.
    radius1_ = Saturate(std::abs(int64_t(rect_.bottom) - rect_.top));
    radius2_ = Saturate(std::abs(int64_t(rect_.right) - rect_.left));
    KeepSane();  // a rectangle over a kilometre wide or high
}

void CAngularTrans::KeepSane() {
    // An angle out of range is reduced modulo 360, and the radii are clamped.
    if (!IsSaneAngle(angle_)) angle_ %= 360;
    radius1_ = ClampLength(radius1_);
    radius2_ = ClampLength(radius2_);
}

std::unique_ptr<CTransformation> CAngularTrans::Clone() const {
    return std::make_unique<CAngularTrans>(*this);
}

// Record after the common part: centre (x, y), angle, radius 1, radius 2.
void CAngularTrans::SerializeParameters(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WritePoint(centre_);
        ar.WriteLong(angle_);
        ar.WriteLong(radius1_);
        ar.WriteLong(radius2_);
        return;
    }
    centre_ = ar.ReadPoint();
    angle_ = ar.ReadLong();
    radius1_ = ar.ReadLong();
    radius2_ = ar.ReadLong();
    // Loaded values are checked, not clamped: one value out of range throws, and the whole load
    // fails.
    if (!IsSaneAngle(angle_) || !IsSaneLength(radius1_) || !IsSaneLength(radius2_))
        throw ArchiveError(ArchiveErrorKind::kGeneric, "angular transformation out of range");
}

Point CAngularTrans::MapPoint(Point p) const {
    // A rectangle without area leaves points unchanged; the lines below divide by its height and
    // width.
    if (!HasArea()) return p;
    const double L = rect_.left, T = rect_.top, R = rect_.right, B = rect_.bottom;
    // With rect (0, 100, 200, 0), radius1_ 50, radius2_ 400, angle 90 and the centre at the
    // origin, point (100, 50) gives h = 25 and w = 200, and it maps to (200, 25).
    const double h = (p.y - B) * radius1_ / (T - B);
    const double w = (p.x - L) * radius2_ / (R - L);
    const double theta = kPi * angle_ / 180.0;
    return {Saturate(centre_.x + int64_t(Trunc(h * std::cos(theta) + w))),
            Saturate(centre_.y + int64_t(Trunc(h * std::sin(theta))))};
}

// Index 1, and any index outside 2..4, gives the centre.
Point CAngularTrans::ControlPoint(int index) const {
    const Point p = PointAtAngle(centre_, angle_, radius1_);
    switch (index) {
        case 2:
            return p;
        case 3:
            return {Saturate(int64_t(p.x) + radius2_), p.y};
        case 4:
            return {Saturate(int64_t(centre_.x) + radius2_), centre_.y};
        default:
            return centre_;
    }
}

bool CAngularTrans::IsOnControlPoint(Point p) const {
    return HitTestControlPoint(p) != 0;
}

// Handles are tried in order 1 to 4, so where they overlap, the lower number wins.
int CAngularTrans::HitTestControlPoint(Point p) const {
    for (int i = 1; i <= 4; ++i) {
        if (IsNearHandle(ControlPoint(i), p)) return i;
    }
    return 0;
}

void CAngularTrans::MoveControlPoint(int index, Point q) {
    // The tip's x is taken before any change, so dragging point 3 keeps the tip on its old
    // vertical.
    const int32_t px = ControlPoint(2).x;
    switch (index) {
        case 1:
            centre_ = q;
            break;
        case 2:
            radius1_ = SegmentLength(centre_, q);
            angle_ = AngleTo(centre_, q);
            break;
        case 3:
            // The height, the angle and the width are all measured against the point on that
            // vertical at the pointer's height. The width is the horizontal distance from the
            // pointer to that point.
            radius1_ = SegmentLength(centre_, {px, q.y});
            radius2_ = SegmentLength(q, {px, q.y});
            angle_ = AngleTo(centre_, {px, q.y});
            break;
        case 4:
            // Only the pointer's x counts; the width is measured along the centre's horizontal.
            radius2_ = SegmentLength(centre_, {q.x, centre_.y});
            break;
        default:
            break;
    }
    KeepSane();
    CTransformation::MoveControlPoint(index, q);
}

// Only the centre moves; the angle and radii stay as they are.
void CAngularTrans::MoveParameters(Point from, Point to) {
    centre_ = Translate(centre_, from, to);
}

void CAngularTrans::ScaleParameters(int32_t divisor, int32_t multiplier, Point centre) {
    centre_ = ScalePoint(centre_, divisor, multiplier, centre);
    // The radii scale as lengths from 0, while the angle is unchanged by a uniform scale.
    radius1_ = ScaleCoordinate(radius1_, 0, divisor, multiplier);
    radius2_ = ScaleCoordinate(radius2_, 0, divisor, multiplier);
    KeepSane();
}

// The width always runs along the x axis, so a half turn and the mirrors are expressed by the
// parameters alone. A quarter turn is not: the content turns before the map, the lengths swap
// and the centre goes where the turned image of the new bottom-left corner lies; exact for an
// unslanted map (angle 90), close otherwise. Other rotations turn the content and the centre.
bool CAngularTrans::TurnImage(int code, Point centre, int degrees, int direction) {
    const bool turned = TurnParameters(code, centre, degrees, direction);
    KeepSane();  // half turns add up
    return turned;
}

bool CAngularTrans::TurnParameters(int code, Point centre, int degrees, int direction) {
    auto op = [&](Point p) {
        return vemo::ApplyPointOperation(p, code, centre, degrees, direction);
    };
    switch (code) {
        case kHalfTurn:
            centre_ = op(centre_);
            // Angle 90 becomes 270, and radius2_ 400 becomes -400, so point 4 lies left of the
            // centre.
            angle_ = Saturate(int64_t(angle_) + 180);
            radius2_ = Saturate(-int64_t(radius2_));
            return true;
        case kMirrorVertical:
            centre_ = op(centre_);
            // Angle 90 stays 90 and 60 becomes 120, while the width is negated.
            angle_ = Saturate(180 - int64_t(angle_));
            radius2_ = Saturate(-int64_t(radius2_));
            return true;
        case kMirrorHorizontal:
            centre_ = op(centre_);
            // Angle 90 becomes -90, so the height runs downward.
            angle_ = Saturate(-int64_t(angle_));
            return true;
        case kQuarterTurn:
        case kQuarterTurnBack: {
            const Rect r = GetBoundRect();
            // The corner that becomes the bottom-left one once turned.
            const Point corner =
                code == kQuarterTurn ? Point{r.left, r.top} : Point{r.right, r.bottom};
            // The corner is mapped with the old parameters, before the radii swap.
            centre_ = op(MapPoint(corner));
            std::swap(radius1_, radius2_);
            return false;
        }
        default:
            centre_ = op(centre_);
            return false;
    }
}

void CAngularTrans::DrawFrame(DeviceContext& dc) const {
    // Draws a closed outline from point 1 through 4 and back to 1.
    dc.Polyline(
        {ControlPoint(1), ControlPoint(2), ControlPoint(3), ControlPoint(4), ControlPoint(1)});
}

void CAngularTrans::DrawControlPoints(DeviceContext& dc) const {
    for (int i = 1; i <= 4; ++i) DrawHandle(dc, ControlPoint(i), kControlPointSize);
}

}  // namespace vemo
