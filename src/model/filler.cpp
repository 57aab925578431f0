/*
 * Implements the filling zone's outline: its record, hit tests, point edits and geometric
 * operations, plus the inset band and bounds-centre helpers. Every edit works on points_, and most
 * then rebuild bounds_ from it; GetBoundRect returns bounds_, and the centred mirrors and quarter
 * turn take their centre from it. When an operation turns the outline over (a mirror, or a map
 * whose signed area changes sign), the point order is reversed so the band drawn on the right of
 * travel stays inside.
 */
#include "model/filler.h"

#include <algorithm>
#include <cstdlib>

#include "model/document.h"
#include "model/inset_vertex.h"
#include "model/layer_operations.h"
#include "model/pin_list_record.h"
#include "model/point_ops.h"
#include "model/transformation.h"
#include "persistence/archive.h"
#include "render/region.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CVemoFiller, CObject, 1 | kVersionableSchema)

namespace {

// Twice the signed area of the outline (positive counter-clockwise with y up).
double SignedArea2(const std::vector<CPin>& pts) {
    // j trails i, starting at the last point, so the closing edge is summed too; e.g.
    // (0,0),(1,0),(1,1),(0,1) gives 2. An empty list gives 0 because the loop never runs.
    double a = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        a += double(pts[j].x) * pts[i].y - double(pts[i].x) * pts[j].y;
    return a;
}

}  // namespace

void CVemoFiller::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        WritePinList(ar, points_);
        ar.WriteLong(type_);
        return;
    }
    ReadPinList(ar, points_);
    // Bounds are not part of the record, so they are rebuilt from the points just read.
    type_ = ar.ReadLong();
    RecalcBoundRect();
}

int CVemoFiller::HitTestPoint(Point p, int32_t tolerance) const {
    for (size_t i = 0; i < points_.size(); ++i) {
        // Differences are taken in 64 bits so that points at the ends of the range cannot
        // overflow; the first point in outline order wins.
        if (std::abs(int64_t(points_[i].x) - p.x) <= tolerance &&
            std::abs(int64_t(points_[i].y) - p.y) <= tolerance)
            return static_cast<int>(i);
    }
    return kNoPointHit;
}

bool CVemoFiller::PtInZone(Point p) const {
    const std::vector<Point> outline = Positions();
    return PolygonRegion(outline).Contains(p);
}

std::unique_ptr<CVemoFiller> CVemoFiller::Clone() const {
    auto copy = std::make_unique<CVemoFiller>(*this);
    copy->RecalcBoundRect();
    return copy;
}

void CVemoFiller::SetPoint(size_t index, Point p) {
    if (index >= points_.size()) return;
    points_[index].x = p.x;
    points_[index].y = p.y;
    RecalcBoundRect();
}

void CVemoFiller::InsertPoint(int index, Point p) {
    // The point goes after `index`, e.g. index 2 of five points lands at position 3; bounds stay
    // as they were.
    const CPin pin(p.x, p.y, 0, 0, false);
    if (index < 0 || static_cast<size_t>(index) >= points_.size())
        points_.push_back(pin);
    else
        points_.insert(points_.begin() + index + 1, pin);
}

bool CVemoFiller::DuplicatePoint(Point p, int32_t tolerance) {
    const int hit = HitTestPoint(p, tolerance);
    if (hit == kNoPointHit) return false;
    // The copy keeps every field of the hit pin except its position.
    CPin copy = points_[hit];
    copy.x = p.x;
    copy.y = p.y;
    points_.insert(points_.begin() + hit + 1, copy);
    RecalcBoundRect();
    return true;
}

void CVemoFiller::DeletePoint(size_t index) {
    if (index >= points_.size()) return;
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
    if (points_.empty()) points_.shrink_to_fit();
}

void CVemoFiller::Move(Point from, Point to) {
    for (CPin& p : points_) {
        const Point q = Translate(p.Position(), from, to);
        p.x = q.x;
        p.y = q.y;
    }
    RecalcBoundRect();
}

void CVemoFiller::Move(Point from, Point to, const CVemoDoc& doc) {
    if (points_.empty()) return;
    // Only the first point is attracted; the whole outline then moves by the offset from the first
    // point to its attracted place.
    const Point first = FirstPoint();
    Move(first, AttractPoint(doc, Translate(first, from, to)));
}

void CVemoFiller::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    for (CPin& p : points_) {
        const Point q = vemo::ApplyPointOperation(p.Position(), code, centre, degrees, direction);
        p.x = q.x;
        p.y = q.y;
    }
    // Only the two mirror codes turn the outline over; the other operations keep its orientation.
    if (code == kMirrorVertical || code == kMirrorHorizontal) ReversePoints();
    RecalcBoundRect();
}

void CVemoFiller::MapPoints(const std::function<Point(Point)>& map) {
    if (points_.empty()) return;
    const double before = SignedArea2(points_);
    for (CPin& p : points_) {
        const Point q = map(p.Position());
        p.x = q.x;
        p.y = q.y;
    }
    const double after = SignedArea2(points_);
    // The order is reversed only on a strict change of sign: a zero area before or after leaves it
    // as it is.
    if ((before < 0 && after > 0) || (before > 0 && after < 0)) ReversePoints();
    RecalcBoundRect();
}

void CVemoFiller::ApplyTransformation(const CTransformation& t) {
    MapPoints([&t](Point p) { return t.MapPoint(p); });
}

void CVemoFiller::Scale(int32_t divisor, int32_t multiplier, Point centre) {
    for (CPin& p : points_) {
        const Point q = ScalePoint(p.Position(), divisor, multiplier, centre);
        p.x = q.x;
        p.y = q.y;
    }
    RecalcBoundRect();
}

void CVemoFiller::MirrorX(int32_t c) {
    // E.g. c = 100, x = 30 gives 170. The product is formed in 64 bits and saturated back.
    for (CPin& p : points_) p.x = Saturate(2 * int64_t(c) - p.x);
    ReversePoints();
    RecalcBoundRect();
}

void CVemoFiller::MirrorVertical() {
    // The centre comes from bounds_, so the bounds must already match the points.
    MirrorX(CentreOf(GetBoundRect()).x);
}

void CVemoFiller::MirrorY(int32_t c) {
    for (CPin& p : points_) p.y = Saturate(2 * int64_t(c) - p.y);
    ReversePoints();
    RecalcBoundRect();
}

void CVemoFiller::MirrorHorizontal() {
    MirrorY(CentreOf(GetBoundRect()).y);
}

void CVemoFiller::Rotate90About(Point c) {
    for (CPin& p : points_) {
        const Point q = vemo::ApplyPointOperation(p.Position(), kQuarterTurn, c, 0, 0);
        p.x = q.x;
        p.y = q.y;
    }
    RecalcBoundRect();
}

void CVemoFiller::Rotate90() {
    Rotate90About(CentreOf(GetBoundRect()));
}

void CVemoFiller::ReversePoints() {
    // Reversing changes no bound, so the bounds are left as they are.
    std::reverse(points_.begin(), points_.end());
}

void CVemoFiller::AddPoint(const CPin& pin) {
    points_.push_back(pin);
    RecalcBoundRect();
}

void CVemoFiller::UpdatePoint(Point old, const CPin& pin) {
    for (CPin& p : points_) {
        // Only the first matching point is replaced; the bounds are rebuilt even when no point
        // matched.
        if (p.IsAt(old)) {
            p = pin;
            break;
        }
    }
    RecalcBoundRect();
}

void CVemoFiller::RecalcBoundRect() {
    if (points_.empty()) {
        bounds_ = {};
        return;
    }
    // Seeding from the first point gives a single-point outline an empty rectangle at that point;
    // top takes the largest y because y is up.
    bounds_ = {points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    for (const CPin& p : points_) {
        bounds_.left = std::min(bounds_.left, p.x);
        bounds_.right = std::max(bounds_.right, p.x);
        bounds_.top = std::max(bounds_.top, p.y);
        bounds_.bottom = std::min(bounds_.bottom, p.y);
    }
}

std::vector<Point> InsetBand(const std::vector<CPin>& outline, int32_t inset) {
    std::vector<Point> band;
    const size_t n = outline.size();
    if (n < 2) return band;
    band.reserve(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        // The last point repeats the first, so the predecessor of point 0 is n-2; e.g. with n = 5
        // the corners are points 0 to 3, and point 0 follows point 3.
        const Point a = outline[i == 0 ? n - 2 : i - 1].Position();
        const InsetCorner c =
            InsetVertex(a, outline[i].Position(), outline[i + 1].Position(), inset);
        if (c.retained) band.push_back(c.point);
    }
    return band;
}

Point CentreOf(const Rect& r) {
    // The sums are formed in 64 bits and divided with truncation toward zero: left -3 and right 0
    // give -1.
    return {Saturate((int64_t(r.left) + r.right) / 2), Saturate((int64_t(r.top) + r.bottom) / 2)};
}

}  // namespace vemo
