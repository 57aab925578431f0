/*
 * Draws a monogram tally: an emblem made of fixed template polygons, anchored at its first pin.
 * Placed scales the template by the thickness (halved for drawing and hit testing) and turns it by
 * the orientation. It truncates the sine and cosine to thousandths. Draw fills the outer outline
 * and then paints the two openings white. The hit test uses the simplified outline at half scale,
 * and the bounds use it at full scale. Orientation is brought into 0..360 on every read and
 * follows turns of the pins, but not mirrors.
 */
#include "model/monogram.h"

#include <cmath>
#include <iterator>

#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "render/device_context.h"
#include "render/region.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CMonogramme, CPointEsprit, 1 | kVersionableSchema)

namespace {

// The emblem in its 38 x 26 template (x right, y up from the reference point): a cartouche
// with notches along its foot and two openings.
constexpr Point kOuter[] = {{0, 0},   {5, 0},   {7, 2},   {9, 4},   {11, 2},  {13, 0},  {17, 0},
                            {19, 1},  {21, 0},  {25, 0},  {27, 2},  {29, 4},  {31, 2},  {33, 0},
                            {38, 0},  {38, 4},  {37, 8},  {38, 12}, {37, 16}, {38, 20}, {37, 23},
                            {35, 25}, {32, 26}, {28, 25}, {24, 26}, {19, 24}, {14, 26}, {10, 25},
                            {6, 26},  {3, 25},  {1, 23},  {0, 20},  {1, 16},  {0, 12},  {1, 8},
                            {0, 4},   {0, 1}};
constexpr Point kLeftOpening[] = {{7, 8},   {10, 6},  {14, 8}, {16, 12},
                                  {14, 16}, {10, 18}, {7, 16}, {5, 12}};
constexpr Point kRightOpening[] = {{23, 8},  {27, 6},  {31, 8},  {33, 11}, {33, 14},
                                   {31, 17}, {27, 19}, {23, 17}, {21, 14}, {21, 11}};
// The outer outline without the notches of its foot: hit test and bounds.
constexpr Point kSimplified[] = {{0, 0},   {38, 0},  {38, 4},  {37, 8},  {38, 12}, {37, 16},
                                 {38, 20}, {35, 25}, {32, 26}, {24, 26}, {19, 24}, {14, 26},
                                 {6, 26},  {3, 25},  {0, 20},  {1, 16},  {0, 12},  {1, 8}};
static_assert(std::size(kOuter) == 37 && std::size(kLeftOpening) == 8 &&
              std::size(kRightOpening) == 10 && std::size(kSimplified) == 18);

}  // namespace

void CMonogramme::Serialize(Archive& ar) {
    CPointEsprit::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteLong(orientation_);
        return;
    }
    // A stored value outside 0..360 is folded: -90 gives 270 and 720 gives 0.
    orientation_ = NormalizeDegrees(ar.ReadLong());
    // The bounds depend on the orientation, so they are recomputed once it is known.
    RecalcBoundRect();
}

std::unique_ptr<CVemoFiller> CMonogramme::Clone() const {
    auto copy = std::make_unique<CMonogramme>(*this);
    copy->RecalcBoundRect();
    return copy;
}

std::vector<Point> CMonogramme::Placed(std::span<const Point> templatePoints, bool halved) const {
    std::vector<Point> out;
    // A monogram without a pin has no placed outline, which also makes its hit test and drawing
    // empty.
    if (points_.empty()) return out;
    const Point p = points_[0].Position();
    const double a = orientation_ * kPi / 180.0;
    // At orientation 90, c truncates to 0 and s is 1000. With thickness 10, the halved template
    // point (38, 0) then gives u = 190, v = 0, which places it at (p.x, p.y + 190).
    const int64_t c = Trunc(std::cos(a) * 1000), s = Trunc(std::sin(a) * 1000);
    const int64_t k = thickness_;
    out.reserve(templatePoints.size());
    for (const Point& t : templatePoints) {
        // Halving divides after multiplying, so an odd product truncates: 5 × 3 / 2 gives 7.
        const int64_t u = halved ? t.x * k / 2 : t.x * k;
        const int64_t v = halved ? t.y * k / 2 : t.y * k;
        out.push_back(
            {Saturate(p.x + (u * c - v * s) / 1000), Saturate(p.y + (u * s + v * c) / 1000)});
    }
    return out;
}

void CMonogramme::Draw(DeviceContext& dc, bool active, bool showHandles,
                       ColorRef disabledColor) const {
    if (points_.empty()) return;
    // Black when active, otherwise the caller's disabled colour, for both pen and fill.
    const ColorRef colour = active ? 0x000000 : disabledColor;
    const Pen oldPen = dc.SelectPen(Pen::Solid(1, colour));
    const Brush oldBrush = dc.SelectBrush(Brush::Solid(colour));
    dc.Polygon(Placed(kOuter, true));
    // The openings are drawn after the outer outline, so the white fill covers it there.
    dc.SelectBrush(kWhiteBrush);
    dc.Polygon(Placed(kLeftOpening, true));
    dc.Polygon(Placed(kRightOpening, true));
    // The null brush keeps the handle from being filled; the earlier pen and brush are restored
    // after it.
    dc.SelectBrush(kNullBrush);
    if (showHandles) DrawHandle(dc, points_[0].Position());
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

bool CMonogramme::PtInZone(Point p) const {
    const std::vector<Point> outline = Placed(kSimplified, true);
    // The simplified outline has no foot notches, so a point inside a notch still counts as a hit.
    return PolygonRegion(outline).Contains(p);
}

void CMonogramme::RecalcBoundRect() {
    if (points_.empty()) {
        bounds_ = {};
        return;
    }
    // Unlike drawing and hit testing, the bounds use the outline at full thickness.
    bounds_ = PolygonRegion(Placed(kSimplified, false)).Bounds();
}

void CMonogramme::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    // Only the orientation turns here; the base call moves the pins, and mirror codes leave the
    // orientation as it was.
    orientation_ = TurnedOrientation(orientation_, code, degrees, direction);
    CVemoFiller::ApplyPointOperation(code, centre, degrees, direction);
}

void CMonogramme::Rotate90() {
    // Turns the emblem about its anchor pin, which does not move.
    orientation_ = AddDegrees(orientation_, 90);
    RecalcBoundRect();
}

void CMonogramme::ReadXml(const DomNode& node) {
    CPointEsprit::ReadXml(node);
    // A missing attribute means 0, matching WriteXml, which leaves out a zero orientation.
    orientation_ = NormalizeDegrees(node.GetInt("orientation", 0));
    RecalcBoundRect();
}

void CMonogramme::WriteXml(XmlWriter& out, int level) const {
    std::string head = Format("<monogram distance=\"%d\"", thickness_);
    if (orientation_ != 0) head += Format(" orientation=\"%d\"", orientation_);
    head += " >\n";
    out.Line(level, head);
    WritePinElements(out, level + 1);
    out.Line(level, "</monogram>\n");
}

}  // namespace vemo
