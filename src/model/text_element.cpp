/*
 * Stores, reads, writes and draws a text mark that reuses the tally's single reference point as
 * its anchor and the tally thickness as its size. Serialize and ReadXml restore the orientation
 * and styling after the tally part, then rebuild the bounds. Draw measures the text in the font
 * from TextFont and keeps that extent. Box turns that extent by the orientation into the rectangle
 * used for bounds, hit testing and the handle outline, so the box follows the most recent drawing.
 */
#include "model/text_element.h"

#include <cmath>

#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "render/device_context.h"
#include "render/region.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CText, CPointEsprit, 1 | kVersionableSchema)

void CText::Serialize(Archive& ar) {
    CPointEsprit::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteLong(orientation_);
        ar.WriteString(text_);
        ar.WriteLong(bold_ ? 1 : 0);
        ar.WriteLong(italic_ ? 1 : 0);
        ar.WriteString(face_);
        return;
    }
    orientation_ = NormalizeDegrees(ar.ReadLong());
    text_ = ar.ReadString();
    bold_ = ar.ReadLong() != 0;
    italic_ = ar.ReadLong() != 0;
    face_ = ar.ReadString();
    // The bounds depend on the orientation just read, so they are rebuilt after it. The extent is
    // not part of the record, so the box keeps its initial or last measured size.
    RecalcBoundRect();
}

std::unique_ptr<CVemoFiller> CText::Clone() const {
    auto copy = std::make_unique<CText>(*this);
    // The copy carries the measured extent over, and its bounds are rebuilt from it.
    copy->RecalcBoundRect();
    return copy;
}

std::vector<Point> CText::Box() const {
    if (points_.empty()) return {};
    const Point r = points_[0].Position();
    const double a = orientation_ * kPi / 180.0;
    const vemo::Size extent = extent_.Load();
    const int64_t w = extent.cx, h = extent.cy;
    // The height vector h(sin a, -cos a) is the baseline direction w(cos a, sin a) turned a
    // quarter clockwise. At 0 degrees, with the initial 20 x 20 extent and a point at (100, 100),
    // this gives B1 = (100, 80), B3 = (120, 100) and B2 = (120, 80).
    const int64_t hx = Trunc(h * std::sin(a)), hy = -int64_t(Trunc(h * std::cos(a)));
    const int64_t wx = Trunc(w * std::cos(a)), wy = Trunc(w * std::sin(a));
    const Point b1{Saturate(r.x + hx), Saturate(r.y + hy)};
    const Point b3{Saturate(r.x + wx), Saturate(r.y + wy)};
    const Point b2{Saturate(b3.x + hx), Saturate(b3.y + hy)};
    return {r, b1, b2, b3, r};
}

Rect CText::GetBoundRect() const {
    const std::vector<Point> box = Box();
    return box.empty() ? Rect{} : PolygonRegion(box).Bounds();
}

bool CText::PtInZone(Point p) const {
    const std::vector<Point> box = Box();
    return PolygonRegion(box).Contains(p);
}

Font CText::TextFont() const {
    Font font;
    // Size 3 gives a font 60 units high. Escapement and orientation are in tenths of a degree, so
    // 45 degrees becomes 450.
    font.height = thickness_ * kUnitsPerSize;
    // Counter-clockwise, as the box turns (the stored orientation is the box's).
    font.escapement = orientation_ * 10;
    font.orientation = font.escapement;
    font.weight = bold_ ? 700 : 400;
    font.italic = italic_;
    font.faceName = face_;
    return font;
}

void CText::Draw(DeviceContext& dc, bool active, bool showHandles, ColorRef disabledColor) const {
    if (points_.empty()) return;
    const Pen oldPen = dc.SelectPen(kBlackPen);
    const Brush oldBrush = dc.SelectBrush(kBlackBrush);
    const Font oldFont = dc.SelectFont(TextFont());
    const ColorRef colour = active ? 0x000000 : disabledColor;
    const vemo::Size measured = dc.GetTextExtent(text_);
    // The extent is measured with the text's own font selected above and kept as absolute values.
    // Box, the bounds and the hit test use it until the next drawing.
    extent_.Store({std::abs(measured.cx), std::abs(measured.cy)});
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const ColorRef oldColour = dc.SetTextColor(colour);
    // The transparent background leaves whatever lies under the glyph cells unpainted.
    dc.TextOut(points_[0].Position(), text_);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    if (showHandles) {
        dc.SelectBrush(kWhiteBrush);
        // With handles, the box outline and a single handle at the reference point are drawn.
        dc.Polyline(Box());
        DrawHandle(dc, points_[0].Position());
    }
    dc.SelectFont(oldFont);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void CText::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    // The angle is updated first, so the box follows the moved reference point at the new angle.
    orientation_ = TurnedOrientation(orientation_, code, degrees, direction);
    CVemoFiller::ApplyPointOperation(code, centre, degrees, direction);
}

void CText::Rotate90() {
    // Only the angle changes, so the box pivots about the unmoved reference point.
    orientation_ = AddDegrees(orientation_, 90);
    RecalcBoundRect();
}

void CText::ReadXml(const DomNode& node) {
    CPointEsprit::ReadXml(node);
    orientation_ = NormalizeDegrees(node.GetInt("orientation", 0));
    text_ = node.Text();
    bold_ = node.GetBool("bold", false);
    italic_ = node.GetBool("italic", false);
    face_ = node.GetString("face");
    RecalcBoundRect();
}

void CText::WriteXml(XmlWriter& out, int level) const {
    std::string head =
        Format("<text distance=\"%d\" face=\"%s\"", thickness_, XmlEscape(face_).c_str());
    // Attributes equal to the reader's defaults are omitted; distance and face are always written.
    if (orientation_ != 0) head += Format(" orientation=\"%d\"", orientation_);
    if (bold_) head += " bold=\"true\"";
    if (italic_) head += " italic=\"true\"";
    head += ">\n";
    out.Line(level, head);
    WritePinElements(out, level + 1);
    // The escaped text follows the pins on a line of its own.
    out.Line(level + 1, XmlEscape(text_) + "\n");
    out.Line(level, "</text>\n");
}

}  // namespace vemo
