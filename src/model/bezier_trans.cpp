/*
 * Maps a layer's rectangle onto the band between the Bezier curves of two control polygons, Pn for
 * the left edge and Qn for the right. MapPoint turns a point's height in the rectangle into the
 * curve parameter, and its horizontal fraction into a position on the segment joining the two
 * curve points at that parameter. One index runs through Pn and then Qn. Edits change the polygons
 * and then call the base class. Loading, SetPolygons, insertion and deletion keep each polygon
 * between 2 and kMaxPolygonPoints points.
 */
#include "model/bezier_trans.h"

#include "model/layer.h"
#include "model/point_ops.h"
#include "persistence/archive.h"
#include "render/device_context.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CBezierTrans, CTransformation, 2 | kVersionableSchema)

namespace {

// b^e by repeated multiplication (b^0 = 1).
double Power(double b, size_t e) {
    double v = 1.0;
    for (size_t i = 0; i < e; ++i) v *= b;
    return v;
}

// n! in a double. With at most 100 points the largest factorial needed is 99!, about 9.3e155,
// which is within range.
double Factorial(size_t n) {
    double v = 1.0;
    for (size_t i = 2; i <= n; ++i) v *= double(i);
    return v;
}

// The point of the polygon's Bezier curve at t, as the Bernstein sum (x, y in doubles).
void CurvePoint(const std::vector<Point>& v, double t, double& x, double& y) {
    x = y = 0.0;
    // The degree is one less than the point count, so the polygon must not be empty.
    const size_t n = v.size() - 1;
    const double nf = Factorial(n);
    for (size_t k = 0; k <= n; ++k) {
        // Each weight is rebuilt from powers and factorials, so the cost of one curve point grows
        // with the square of the polygon size.
        const double w =
            Power(t, k) * Power(1.0 - t, n - k) * nf / (Factorial(k) * Factorial(n - k));
        x += w * v[k].x;
        y += w * v[k].y;
    }
}

void WritePolygon(Archive& ar, const std::vector<Point>& v) {
    ar.WriteCount(v.size());
    for (const Point& p : v) ar.WritePoint(p);
}

std::vector<Point> ReadPolygon(Archive& ar) {
    const size_t n = ar.ReadCount(8);
    // Sizes below 2 or above kMaxPolygonPoints abort the load. A loaded polygon therefore has both
    // its ends and stays within the factorial range.
    if (n < 2 || n > CBezierTrans::kMaxPolygonPoints)
        throw ArchiveError(ArchiveErrorKind::kGeneric, "Bezier polygon of a wrong size");
    std::vector<Point> v(n);
    for (Point& p : v) p = ar.ReadPoint();
    return v;
}

}  // namespace

CBezierTrans::CBezierTrans(CLayer& layer, bool clip) : CTransformation(layer, clip) {
    // The sum is taken in 64 bits so that it cannot overflow before halving.
    const int32_t m = static_cast<int32_t>((int64_t(rect_.top) + rect_.bottom) / 2);
    // Three evenly spaced collinear controls trace the edge itself at parameter t, so MapPoint
    // starts as the identity, up to the middle's rounding when top + bottom is odd.
    pn_ = {{rect_.left, rect_.top}, {rect_.left, m}, {rect_.left, rect_.bottom}};
    qn_ = {{rect_.right, rect_.top}, {rect_.right, m}, {rect_.right, rect_.bottom}};
}

std::unique_ptr<CTransformation> CBezierTrans::Clone() const {
    return std::make_unique<CBezierTrans>(*this);
}

bool CBezierTrans::SetPolygons(std::vector<Point> pn, std::vector<Point> qn) {
    auto fits = [](const std::vector<Point>& v) {
        return v.size() >= 2 && v.size() <= kMaxPolygonPoints;
    };
    // Both polygons are checked before either one is replaced.
    if (!fits(pn) || !fits(qn)) return false;
    pn_ = std::move(pn);
    qn_ = std::move(qn);
    return true;
}

// Record after the common part: Pn, then Qn, each a count and 8 bytes (x, y) per point.
void CBezierTrans::SerializeParameters(Archive& ar) {
    if (ar.IsStoring()) {
        WritePolygon(ar, pn_);
        WritePolygon(ar, qn_);
        return;
    }
    pn_ = ReadPolygon(ar);
    qn_ = ReadPolygon(ar);
}

Point CBezierTrans::MapPoint(Point p) const {
    // A rectangle with no area would divide by zero, and an empty polygon has no curve, so in
    // those cases the point is returned unchanged.
    if (!HasArea() || pn_.empty() || qn_.empty()) return p;
    const double L = rect_.left, T = rect_.top, R = rect_.right, B = rect_.bottom;
    // For a rectangle from 0 to 100 on both axes, the point (25, 50) gives t = 0.5 and lands a
    // quarter of the way from the Pn curve point to the Qn curve point. Points outside the
    // rectangle extrapolate, with t or the fraction outside 0..1.
    const double t = (p.y - T) / (B - T);
    double px, py, qx, qy;
    CurvePoint(pn_, t, px, py);
    CurvePoint(qn_, t, qx, qy);
    const double dx = p.x - L;
    return {Trunc(px + dx * (qx - px) / (R - L)), Trunc(py + dx * (qy - py) / (R - L))};
}

bool CBezierTrans::IsOnControlPoint(Point p) const {
    return HitTestControlPoint(p) != kNoControlPoint;
}

int CBezierTrans::HitTestControlPoint(Point p) const {
    // Pn is searched first, so when a point of each polygon is near p, the Pn index wins.
    for (size_t i = 0; i < pn_.size(); ++i) {
        if (IsNearHandle(pn_[i], p)) return static_cast<int>(i);
    }
    for (size_t j = 0; j < qn_.size(); ++j) {
        if (IsNearHandle(qn_[j], p)) return static_cast<int>(pn_.size() + j);
    }
    return kNoControlPoint;
}

void CBezierTrans::MoveControlPoint(int index, Point p) {
    if (index >= 0 && size_t(index) < pn_.size()) {
        pn_[index] = p;
    } else if (index >= 0 && size_t(index) < pn_.size() + qn_.size()) {
        qn_[index - pn_.size()] = p;
    }
    CTransformation::MoveControlPoint(index, p);
}

void CBezierTrans::AddControlPoint(Point p) {
    const int i = HitTestControlPoint(p);
    const size_t n = pn_.size();
    // With 3 points in Pn, hitting index 4 (Qn[1]) inserts p as Qn[2]. At kMaxPolygonPoints the
    // request is dropped without calling the base class.
    if (i != kNoControlPoint && size_t(i) >= n) {
        if (qn_.size() >= kMaxPolygonPoints) return;
        qn_.insert(qn_.begin() + (i - n) + 1, p);
    } else if (i != kNoControlPoint) {
        if (n >= kMaxPolygonPoints) return;
        pn_.insert(pn_.begin() + i + 1, p);
    } else {
        if (n >= kMaxPolygonPoints) return;
        pn_.push_back(p);
    }
    CTransformation::AddControlPoint(p);
}

bool CBezierTrans::IsInteriorPoint(int index) const {
    if (index < 0) return false;  // kNoControlPoint: nothing hit
    const size_t n = pn_.size();
    const size_t i = size_t(index);
    // With 3 points in each polygon, the interior indices are 1 and 4. The first and last points
    // of each polygon are kept, so no polygon falls below the 2 points that a load requires.
    if (i < n) return i > 0 && i + 1 < n;
    return i > n && i + 1 < n + qn_.size();
}

bool CBezierTrans::DeleteControlPoint(Point p) {
    const int i = HitTestControlPoint(p);
    if (!IsInteriorPoint(i)) return false;
    if (size_t(i) < pn_.size())
        pn_.erase(pn_.begin() + i);
    else
        qn_.erase(qn_.begin() + (i - pn_.size()));
    // Once a point is removed, the result is whatever the base class returns.
    return CTransformation::DeleteControlPoint(p);
}

bool CBezierTrans::CanDeleteControlPoint(Point p) const {
    return IsInteriorPoint(HitTestControlPoint(p));
}

void CBezierTrans::MoveParameters(Point from, Point to) {
    // The band is built only from the polygons, so moving every point of both moves the whole
    // mapping.
    for (Point& p : pn_) p = Translate(p, from, to);
    for (Point& p : qn_) p = Translate(p, from, to);
}

void CBezierTrans::ScaleParameters(int32_t divisor, int32_t multiplier, Point centre) {
    for (Point& p : pn_) p = ScalePoint(p, divisor, multiplier, centre);
    for (Point& p : qn_) p = ScalePoint(p, divisor, multiplier, centre);
}

// The band is affine in its control points: turning them turns the image exactly.
bool CBezierTrans::TurnImage(int code, Point centre, int degrees, int direction) {
    for (Point& p : pn_) p = vemo::ApplyPointOperation(p, code, centre, degrees, direction);
    for (Point& p : qn_) p = vemo::ApplyPointOperation(p, code, centre, degrees, direction);
    return true;
}

void CBezierTrans::DrawFrame(DeviceContext& dc) const {
    if (pn_.empty() || qn_.empty()) return;
    // The outline is both control polygons plus the segments joining their first points and their
    // last points.
    dc.Polyline(pn_);
    dc.Polyline(qn_);
    dc.MoveTo(pn_.front());
    dc.LineTo(qn_.front());
    dc.MoveTo(pn_.back());
    dc.LineTo(qn_.back());
}

void CBezierTrans::DrawControlPoints(DeviceContext& dc) const {
    for (const Point& p : pn_) DrawHandle(dc, p, kControlPointSize);
    for (const Point& p : qn_) DrawHandle(dc, p, kControlPointSize);
}

}  // namespace vemo
