/*
 * Implements the generic pattern, a plain list of points that is stored, hit-tested, bounded,
 * drawn and transformed, along with the bounds gatherer and the y negation the XML writers use.
 * Every geometric change passes through ForEachDefiningPoint, which maps each point and then calls
 * Recalc. The mirrors and the quarter turn about the element take their centre from GetBoundRect
 * first. Coordinates are widened to 64 bits and saturated on the way back, so extreme file values
 * clamp instead of overflowing.
 */
#include "model/pattern.h"

#include <algorithm>
#include <cstdlib>

#include "model/draw_bounds.h"
#include "model/point_ops.h"
#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "render/device_context.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CVemoPattern, LayerElement, 1 | kVersionableSchema)

void BoundsBuilder::Add(Point p) {
    // The first point seeds all four edges, so the result never takes in whatever the rectangle
    // held before.
    if (!any_) {
        r_ = {p.x, p.y, p.x, p.y};
        any_ = true;
        return;
    }
    r_.left = std::min(r_.left, p.x);
    r_.right = std::max(r_.right, p.x);
    // Top takes the largest y and bottom the smallest. For example, adding (3,7) and then (5,2)
    // gives left 3, right 5, top 7 and bottom 2.
    r_.top = std::max(r_.top, p.y);
    r_.bottom = std::min(r_.bottom, p.y);
}

void BoundsBuilder::Add(const Rect& r) {
    // Two opposite corners are enough, since the rectangle's edges are exactly these corners'
    // coordinates.
    Add(Point{r.left, r.top});
    Add(Point{r.right, r.bottom});
}

int32_t NegatedY(int32_t y) {
    // Negating INT32_MIN overflows 32 bits, so the negation runs in 64 bits and saturates:
    // -2147483648 becomes 2147483647.
    return Saturate(-int64_t(y));
}

void CVemoPattern::Serialize(Archive& ar) {
    // Each point is two little-endian 32-bit words, x then y.
    constexpr size_t kPointBytes = 8;
    if (ar.IsStoring()) {
        ar.WriteCount(points_.size());
        // The whole point block is reserved at once, and the loop fills it in place.
        uint8_t* out = ar.Extend(points_.size() * kPointBytes);
        for (Point p : points_) {
            StoreLe32(out, static_cast<uint32_t>(p.x));
            StoreLe32(out + 4, static_cast<uint32_t>(p.y));
            out += kPointBytes;
        }
        ar.WriteLong(pinCount_);
        return;
    }
    ar.GetObjectSchema();
    // The item size goes with the count request, the same call ReadPinList relies on to weigh the
    // count against the bytes left before anything is reserved.
    const size_t n = ar.ReadCount(kPointBytes);
    const uint8_t* in = ar.ReadBlock(n * kPointBytes);
    points_.clear();
    points_.reserve(n);
    for (size_t i = 0; i < n; ++i, in += kPointBytes) {
        points_.push_back(
            {static_cast<int32_t>(LoadLe32(in)), static_cast<int32_t>(LoadLe32(in + 4))});
    }
    pinCount_ = ar.ReadLong();
}

// Only an upper bound is checked: zero or negative counts pass, and 100000 itself is accepted.
void CVemoPattern::CheckStoredPinCount(int32_t n) {
    if (n > kMaxStoredPinCount)
        throw ArchiveError(ArchiveErrorKind::kBadSchema, "pattern pin count out of range");
}

int32_t CVemoPattern::ReadPinCountXml(const DomNode& node) {
    // Imports use the same limit, and the refusal message names the value, the element and the
    // limit.
    const int32_t n = node.GetInt("pinCount");
    if (n > kMaxStoredPinCount) {
        throw XmlImportError(
            Format("Valeur « %d » de l'attribut « pinCount » de l'élément "
                   "« %s » : au plus %d épingles.",
                   n, node.NodeName().c_str(), kMaxStoredPinCount));
    }
    return n;
}

// The generic pattern's copy keeps its points: they are all it has.
std::unique_ptr<CVemoPattern> CVemoPattern::Clone() const {
    return std::unique_ptr<CVemoPattern>(new CVemoPattern(*this));
}

// This is a square test, not a distance test. With tolerance 10, a point 10 off on both axes
// (about 14 diagonally) still hits. The 64-bit differences keep abs from overflowing on extreme
// coordinates.
bool CVemoPattern::HitTest(Point p, int32_t tolerance) const {
    return std::any_of(points_.begin(), points_.end(), [&](Point q) {
        return std::abs(int64_t(q.x) - p.x) <= tolerance &&
               std::abs(int64_t(q.y) - p.y) <= tolerance;
    });
}

// The generic pattern has no handles, so MoveHandle is never given a code to act on.
int CVemoPattern::HitTestHandle(Point, int32_t) {
    return kNoHandle;
}

void CVemoPattern::MoveHandle(int, Point) {}

// Rebuilt from the points on each call; an empty list gives the empty rectangle.
Rect CVemoPattern::GetBoundRect() const {
    BoundsBuilder b;
    b.Add(points_);
    return b.Result();
}

int32_t CVemoPattern::MarkRadius(const DeviceContext& dc) {
    // A 5 by 5 device size is converted to document units. Its x magnitude is taken because the
    // logical axis may run either way, and the result is kept at 1 or more so marks keep a size.
    return std::max(1, std::abs(dc.DPtoLP(Size{5, 5}).cx));
}

void CVemoPattern::DrawHandleSquare(DeviceContext& dc, Point p, int32_t r) {
    // The top is p.y + r, because y grows upwards, as in BoundsBuilder.
    dc.Rectangle({p.x - r, p.y + r, p.x + r, p.y - r});
}

void CVemoPattern::Draw(DeviceContext& dc, bool) const {
    if (points_.empty()) return;
    const int32_t r = MarkRadius(dc);
    const Box clip = ClipBoxOf(dc);
    // The polyline is drawn in full; only the per-point marks are culled against the clip box.
    dc.Polyline(points_);
    for (Point p : points_) {
        if (!BoxesMeet(BoxAround(p, r), clip)) continue;  // outside the repainted part
        dc.Ellipse({p.x - r, p.y + r, p.x + r, p.y - r});
        dc.MoveTo({p.x, p.y - r});
        dc.LineTo({p.x, p.y + r});
        dc.MoveTo({p.x - r, p.y});
        dc.LineTo({p.x + r, p.y});
    }
}

// Recalc runs after the mapping, so positions derived from the definition follow every transform.
void CVemoPattern::ForEachDefiningPoint(const std::function<Point(Point)>& f) {
    for (Point& p : points_) p = f(p);
    Recalc();
}

// The attraction is not consulted here: the points move by to - from only.
void CVemoPattern::MoveAttracted(Point from, Point to, const PointAttraction*) {
    ForEachDefiningPoint([&](Point p) { return Translate(p, from, to); });
}

void CVemoPattern::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    ForEachDefiningPoint(
        [&](Point p) { return vemo::ApplyPointOperation(p, code, centre, degrees, direction); });
}

void CVemoPattern::Scale(int32_t divisor, int32_t multiplier, Point centre) {
    ForEachDefiningPoint([&](Point p) { return ScalePoint(p, divisor, multiplier, centre); });
}

void CVemoPattern::MapDefiningPoints(const std::function<Point(Point)>& map) {
    ForEachDefiningPoint(map);
}

void CVemoPattern::MirrorX(int32_t c) {
    // Computed in 64 bits; for example, c = 10 and x = 3 gives 17.
    ForEachDefiningPoint([&](Point p) { return Point{Saturate(2 * int64_t(c) - p.x), p.y}; });
}

void CVemoPattern::MirrorY(int32_t c) {
    ForEachDefiningPoint([&](Point p) { return Point{p.x, Saturate(2 * int64_t(c) - p.y)}; });
}

void CVemoPattern::Rotate90About(Point c) {
    ForEachDefiningPoint([&](Point p) {
        // Worked example: c = (0,0) and p = (5,2) give (-2,5), a counter-clockwise quarter turn.
        return Point{Saturate(int64_t(c.x) - (int64_t(p.y) - c.y)),
                     Saturate(int64_t(c.y) + (int64_t(p.x) - c.x))};
    });
}

void CVemoPattern::MirrorVertical() {
    // The centre comes from the bounds before mirroring. The edges are summed in 64 bits, and the
    // halving truncates: left 0 and right 9 give 4.
    const Rect r = GetBoundRect();
    MirrorX(Saturate((int64_t(r.left) + r.right) / 2));
}

void CVemoPattern::MirrorHorizontal() {
    const Rect r = GetBoundRect();
    MirrorY(Saturate((int64_t(r.top) + r.bottom) / 2));
}

void CVemoPattern::Rotate90() {
    const Rect r = GetBoundRect();
    Rotate90About(
        {Saturate((int64_t(r.left) + r.right) / 2), Saturate((int64_t(r.top) + r.bottom) / 2)});
}

void CVemoPattern::WritePointsXml(XmlWriter& out, int level) const {
    // The count attribute is the number of stored points, not the pin count.
    out.Line(level + 1, Format("<points count=\"%d\">\n", static_cast<int>(points_.size())));
    for (Point p : points_)
        out.Line(level + 2, Format("<point x=\"%d\" y=\"%d\" />\n", p.x, NegatedY(p.y)));
    out.Line(level + 1, "</points>\n");
}

// Only the points block is written, with no enclosing element and no pin count.
void CVemoPattern::WriteXml(XmlWriter& out, int level) const {
    WritePointsXml(out, level);
}

// The generic pattern is not imported: the readers never create one.
void CVemoPattern::ReadXml(const DomNode&) {}

}  // namespace vemo
