/*
 * Builds and edits a Bezier pattern whose pins are sampled from the curve of its control points.
 * Recalc places pin i at t = i / (pinCount_ - 1) and sums the control points weighted by the
 * Bernstein terms from BezierWeights. Handle moves, added control points, rigid moves and XML
 * import each end in Recalc. Binary loading keeps the stored pins and only reads the control
 * points back, while Clone recomputes the pins.
 */
#include "model/bezier_pattern.h"

#include <cstdlib>

#include "model/point_ops.h"
#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "render/device_context.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CBezierPattern, CVemoPattern, 1 | kVersionableSchema)

namespace {

// The weight factor (m-1)! / (k! (m-1-k)!) of control point k. Up to degree 170 with the
// factorials multiplied out, as the truncated pin positions depend on that rounding; above,
// where 171! overflows a double, by the multiplicative formula.
class BezierWeights {
public:
    // Up to degree 170, table_[i] = i!; for degree 3 that is 1, 1, 2, 6. Above that, table_[k] =
    // C(degree, k), built as table_[k-1] · (degree - k + 1) / k so that the weights stay finite.
    explicit BezierWeights(size_t degree) : degree_(degree), table_(degree + 1, 1.0) {
        if (degree <= 170) {
            for (size_t i = 2; i <= degree; ++i) table_[i] = table_[i - 1] * double(i);
        } else {
            for (size_t k = 1; k <= degree; ++k)
                table_[k] = table_[k - 1] * double(degree - k + 1) / double(k);
        }
    }
    // (1 - t)^(degree - k) t^k times the factor, multiplied in that order.
    double Weight(size_t k, double powers) const {
        if (degree_ > 170) return powers * table_[k];
        // For degree 3 and k = 1: 3! / (1! · 2!) = 6 / 2 = 3.
        return powers * table_[degree_] / (table_[k] * table_[degree_ - k]);
    }

private:
    size_t degree_;
    std::vector<double> table_;  // factorials, or the binomials above degree 170
};

}  // namespace

void CBezierPattern::Serialize(Archive& ar) {
    constexpr size_t kPointBytes = 8;
    CVemoPattern::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(controls_.size());
        for (Point p : controls_) ar.WritePoint(p);
        return;
    }
    // The pin count read by the base record is vetted before the control points follow. More than
    // kMaxStoredControlPoints throws before controls_ is cleared, so controls_ keeps its old
    // contents.
    CheckStoredPinCount(pinCount_);
    const size_t n = ar.ReadCount(kPointBytes);
    if (n > kMaxStoredControlPoints)
        throw ArchiveError(ArchiveErrorKind::kBadSchema, "too many Bezier control points");
    controls_.clear();
    controls_.reserve(n);
    for (size_t i = 0; i < n; ++i) controls_.push_back(ar.ReadPoint());
}

std::unique_ptr<CVemoPattern> CBezierPattern::Clone() const {
    auto copy = std::unique_ptr<CBezierPattern>(new CBezierPattern(*this));
    copy->Recalc();
    return copy;
}

int CBezierPattern::HitTestHandle(Point p, int32_t tolerance) {
    for (size_t i = 0; i < controls_.size(); ++i) {
        // The first control point whose x and y both lie within tolerance of p wins. The
        // differences are taken in 64 bits so that distant coordinates cannot overflow.
        if (std::abs(int64_t(controls_[i].x) - p.x) <= tolerance &&
            std::abs(int64_t(controls_[i].y) - p.y) <= tolerance)
            return static_cast<int>(i);
    }
    return kNoHandle;
}

void CBezierPattern::MoveHandle(int handle, Point p) {
    // An index outside the control points is ignored, and nothing is recomputed.
    if (handle < 0 || size_t(handle) >= controls_.size()) return;
    controls_[handle] = p;
    Recalc();
}

Rect CBezierPattern::GetBoundRect() const {
    BoundsBuilder b;
    b.Add(points_);
    // The bounds include the control points, which can lie off the curve and are drawn as handles.
    b.Add(controls_);
    return b.Result();
}

// Pin i at t = i / (n - 1), weights (1 - t)^(m-1-k) t^k C(m-1, k); the powers are multiplied
// out one factor at a time. A single pin sits at t = 0.
void CBezierPattern::Recalc() {
    points_.clear();
    if (pinCount_ < 1) return;
    const size_t m = controls_.size();
    const BezierWeights weights(m > 0 ? m - 1 : 0);
    // powT[k] = t^k and powU[k] = (1 - t)^k, refilled for each pin from the 1.0 at index 0.
    std::vector<double> powT(m + 1, 1.0), powU(m + 1, 1.0);
    points_.reserve(size_t(pinCount_));
    for (int32_t i = 0; i < pinCount_; ++i) {
        const double t = pinCount_ > 1 ? double(i) / double(pinCount_ - 1) : 0.0;
        for (size_t k = 1; k <= m; ++k) {
            powT[k] = powT[k - 1] * t;
            powU[k] = powU[k - 1] * (1 - t);
        }
        double x = 0, y = 0;
        // With controls (0,0), (10,20), (20,0) and 3 pins, the middle pin has t = 0.5 and weights
        // 0.25, 0.5, 0.25, so it lands at (10,10).
        for (size_t k = 0; k < m; ++k) {
            const double w = weights.Weight(k, powU[m - 1 - k] * powT[k]);
            x += w * controls_[k].x;
            y += w * controls_[k].y;
        }
        points_.push_back({Trunc(x), Trunc(y)});
    }
}

// With handles, the control polygon and one square per control point are drawn over the pins in
// black on white, and then the old pen and brush are restored.
void CBezierPattern::Draw(DeviceContext& dc, bool showHandles) const {
    CVemoPattern::Draw(dc, showHandles);
    if (!showHandles) return;
    const int32_t r = MarkRadius(dc);
    const Brush oldBrush = dc.SelectBrush(kWhiteBrush);
    const Pen oldPen = dc.SelectPen(kBlackPen);
    dc.Polyline(controls_);
    for (Point p : controls_) DrawHandleSquare(dc, p, r);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void CBezierPattern::ForEachDefiningPoint(const std::function<Point(Point)>& f) {
    // Applies f to each control point, then recomputes the pins once.
    for (Point& p : controls_) p = f(p);
    Recalc();
}

// Moves the curve rigidly. The first control point is moved as from moves to to and, when attract
// is given, snapped; every control point then takes the same offset, so only the first point lands
// on the attracted position.
void CBezierPattern::MoveAttracted(Point from, Point to, const PointAttraction* attract) {
    if (controls_.empty()) return;
    const Point first = controls_.front();
    Point target = Translate(first, from, to);
    if (attract) target = (*attract)(target);
    ForEachDefiningPoint([&](Point p) { return Translate(p, first, target); });
}

void CBezierPattern::AddControlPoint(Point p) {
    controls_.push_back(p);
    Recalc();
}

void CBezierPattern::WriteXml(XmlWriter& out, int level) const {
    out.Line(level, Format("<bezier pinCount=\"%d\">\n", pinCount_));
    out.Line(level + 1, Format("<control count=\"%d\">\n", static_cast<int>(controls_.size())));
    for (Point p : controls_)
        out.Line(level + 2, Format("<point x=\"%d\" y=\"%d\" />\n", p.x, NegatedY(p.y)));
    out.Line(level + 1, "</control>\n");
    WritePointsXml(out, level);
    out.Line(level, "</bezier>\n");
}

void CBezierPattern::ReadXml(const DomNode& node) {
    pinCount_ = ReadPinCountXml(node);
    const std::vector<DomNode> nodes = node.SelectNodes("control/point");
    // The count is checked before any point is read, so a refused import adds no control point.
    if (nodes.size() > kMaxStoredControlPoints) {
        throw XmlImportError(Format("Elément « %s » : plus de %d points de contrôle.",
                                    node.NodeName().c_str(),
                                    static_cast<int>(kMaxStoredControlPoints)));
    }
    for (const DomNode& point : nodes) {
        const int32_t y = NegatedY(point.GetInt("y"));
        controls_.push_back({point.GetInt("x"), y});
    }
    Recalc();
}

}  // namespace vemo
