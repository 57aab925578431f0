/*
 * Implements a straight-line pattern whose pins lie evenly between two ends. The ends are its only
 * defining points. Each change to them goes through Recalc, which rebuilds the pins from the two
 * ends: the setters, handle moves, point mapping, moving and reading XML. The binary record adds
 * the two ends after the base record. The XML form writes the ends with y negated, followed by the
 * pins, but reads back only the ends.
 */
#include "model/line_pattern.h"

#include <cstdlib>

#include "model/point_ops.h"
#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "render/device_context.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CLinePattern, CVemoPattern, 1 | kVersionableSchema)

namespace {

// Each axis is compared separately, so the zone is a square of half-side tolerance; the
// differences are taken in 64 bits so distant coordinates cannot overflow. For example, (10, 10)
// and (13, 8) are near with tolerance 3.
bool Near(Point a, Point b, int32_t tolerance) {
    return std::abs(int64_t(a.x) - b.x) <= tolerance && std::abs(int64_t(a.y) - b.y) <= tolerance;
}

}  // namespace

void CLinePattern::Serialize(Archive& ar) {
    CVemoPattern::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WritePoint(origin_);
        ar.WritePoint(destination_);
        return;
    }
    CheckStoredPinCount(pinCount_);
    origin_ = ar.ReadPoint();
    destination_ = ar.ReadPoint();
}

std::unique_ptr<CVemoPattern> CLinePattern::Clone() const {
    auto copy = std::unique_ptr<CLinePattern>(new CLinePattern(*this));
    // The copy recomputes its pins from its own ends.
    copy->Recalc();
    return copy;
}

int CLinePattern::HitTestHandle(Point p, int32_t tolerance) {
    // The origin is tested first, so when both ends lie within tolerance the origin handle is
    // returned.
    if (Near(origin_, p, tolerance)) return kOriginHandle;
    if (Near(destination_, p, tolerance)) return kDestinationHandle;
    return kNoHandle;
}

void CLinePattern::MoveHandle(int handle, Point p) {
    // Any other handle value leaves the line unchanged.
    if (handle == kOriginHandle) SetOrigin(p);
    if (handle == kDestinationHandle) SetDestination(p);
}

void CLinePattern::SetOrigin(Point p) {
    origin_ = p;
    Recalc();
}

void CLinePattern::SetDestination(Point p) {
    destination_ = p;
    Recalc();
}

Rect CLinePattern::GetBoundRect() const {
    BoundsBuilder b;
    b.Add(points_);
    b.Add(origin_);
    b.Add(destination_);
    return b.Result();
}

void CLinePattern::SpreadAlongChord() {
    points_.clear();
    // Room is kept for at least the two ends, even with a pin count below 2.
    points_.reserve(pinCount_ > 2 ? size_t(pinCount_) : 2);
    points_.push_back(origin_);
    const int64_t dx = int64_t(destination_.x) - origin_.x;
    const int64_t dy = int64_t(destination_.y) - origin_.y;
    // Example: pinCount_ 5 from (0, 0) to (100, 0) adds k = 1..3 at x = 100·k/4 = 25, 50 and 75,
    // with integer division. With a count of 2 or less the loop does not run and the pins are just
    // the two ends.
    for (int32_t k = 1; k <= pinCount_ - 2; ++k) {
        points_.push_back({Saturate(origin_.x + dx * k / (pinCount_ - 1)),
                           Saturate(origin_.y + dy * k / (pinCount_ - 1))});
    }
    points_.push_back(destination_);
}

void CLinePattern::Recalc() {
    SpreadAlongChord();
}

void CLinePattern::DrawLine(DeviceContext& dc, bool showHandles) const {
    CVemoPattern::Draw(dc, showHandles);
    if (!showHandles) return;
    const int32_t r = MarkRadius(dc);
    // The previous brush and pen are selected again after the two handle squares.
    const Brush oldBrush = dc.SelectBrush(kWhiteBrush);
    const Pen oldPen = dc.SelectPen(kBlackPen);
    DrawHandleSquare(dc, origin_, r);
    DrawHandleSquare(dc, destination_, r);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void CLinePattern::Draw(DeviceContext& dc, bool showHandles) const {
    DrawLine(dc, showHandles);
}

void CLinePattern::ForEachDefiningPoint(const std::function<Point(Point)>& f) {
    origin_ = f(origin_);
    destination_ = f(destination_);
    Recalc();
}

void CLinePattern::MoveAttracted(Point from, Point to, const PointAttraction* attract) {
    // Only the origin is attracted. The whole line then moves by the offset from the old origin to
    // the attracted one: origin (10, 10) dragged by (5, 5) targets (15, 15), and if that snaps to
    // (16, 14), both ends move by (6, 4).
    Point target = Translate(origin_, from, to);
    if (attract) target = (*attract)(target);
    // The lambda works from a copy of the origin, because ForEachDefiningPoint overwrites origin_
    // before it maps the destination.
    const Point origin = origin_;
    ForEachDefiningPoint([&](Point p) { return Translate(p, origin, target); });
}

void CLinePattern::WriteEndsXml(XmlWriter& out, int level) const {
    out.Line(level + 1, Format("<origin x=\"%d\" y=\"%d\" />\n", origin_.x, NegatedY(origin_.y)));
    out.Line(level + 1, Format("<destination x=\"%d\" y=\"%d\" />\n", destination_.x,
                               NegatedY(destination_.y)));
    WritePointsXml(out, level);
}

void CLinePattern::ReadEndsXml(const DomNode& node) {
    // The pin count is read before the ends, so the Recalc in ReadXml spreads the right number of
    // pins.
    pinCount_ = ReadPinCountXml(node);
    const DomNode origin = node.RequireSingleNode("origin");
    origin_ = {origin.GetInt("x"), NegatedY(origin.GetInt("y"))};
    const DomNode destination = node.RequireSingleNode("destination");
    destination_ = {destination.GetInt("x"), NegatedY(destination.GetInt("y"))};
}

void CLinePattern::WriteXml(XmlWriter& out, int level) const {
    out.Line(level, Format("<line pinCount=\"%d\">\n", pinCount_));
    WriteEndsXml(out, level);
    out.Line(level, "</line>\n");
}

void CLinePattern::ReadXml(const DomNode& node) {
    // The points written by WriteEndsXml are not read; Recalc rebuilds them from the ends.
    ReadEndsXml(node);
    Recalc();
}

}  // namespace vemo
