/*
 * Records each drawing call that reaches the context into records_ and draws nothing. Add appends
 * a record and copies into it the pen, brush, text and background colours, background mode and
 * rop2Not in force at that moment, so later state changes leave it as it was. Each Draw override
 * then fills in only the geometry fields its kind uses. OfKind and Lines read the list back for
 * tests, and MeasureText answers with a fixed width rule instead of real font metrics.
 */
#include "render/recording_dc.h"

#include <cstdlib>

namespace vemo {

RecordingDC::RecordingDC(const DeviceCaps& caps, bool printing) : DeviceContext(caps, printing) {}

DrawRecord& RecordingDC::Add(DrawKind kind) {
    // The returned reference is good only until the next Add, because a later emplace_back may
    // reallocate records_; each caller uses it at once.
    DrawRecord& r = records_.emplace_back();
    r.kind = kind;
    r.pen = CurrentPen();
    r.brush = CurrentBrush();
    r.textColor = GetTextColor();
    r.bkColor = GetBkColor();
    r.bkMode = GetBkMode();
    r.rop2Not = GetRop2Not();
    return r;
}

std::vector<DrawRecord> RecordingDC::OfKind(DrawKind kind) const {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : records_)
        if (r.kind == kind) out.push_back(r);
    return out;
}

std::vector<Segment> RecordingDC::Lines() const {
    std::vector<Segment> out;
    for (const DrawRecord& r : records_) {
        if (r.kind != DrawKind::LineTo && r.kind != DrawKind::Polyline) continue;
        // A record with n points gives n - 1 segments of consecutive points: (0,0), (5,0), (5,5)
        // gives two. A record with fewer than two points gives none.
        for (size_t i = 1; i < r.points.size(); ++i)
            out.push_back({r.points[i - 1], r.points[i], r.pen, r.rop2Not});
    }
    return out;
}

void RecordingDC::DrawLine(Point from, Point to) {
    Add(DrawKind::LineTo).points = {from, to};
}

void RecordingDC::DrawPolyline(std::span<const Point> points) {
    Add(DrawKind::Polyline).points.assign(points.begin(), points.end());
}

void RecordingDC::DrawPolygon(std::span<const Point> points) {
    Add(DrawKind::Polygon).points.assign(points.begin(), points.end());
}

void RecordingDC::DrawRectangle(const Rect& r) {
    Add(DrawKind::Rectangle).rect = r;
}

void RecordingDC::DrawEllipse(const Rect& box) {
    Add(DrawKind::Ellipse).rect = box;
}

void RecordingDC::DrawText(Point origin, std::string_view utf8) {
    DrawRecord& r = Add(DrawKind::Text);
    r.points = {origin};
    r.text = utf8;
    r.font = CurrentFont();
}

Size RecordingDC::MeasureText(std::string_view utf8) {
    int32_t height = std::abs(CurrentFont().height);
    // A height of 0 falls back to 16 device pixels converted to logical units through the current
    // mapping.
    if (height == 0) height = DPtoLP(Size{0, 16}).cy;
    int32_t chars = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;  // not a continuation byte
    // Counts code points by skipping UTF-8 continuation bytes. For "été" (five bytes, three code
    // points) with font height -20: height 20, width 3 * 20 / 2 = 30. Integer division truncates,
    // so 3 characters at height 15 give 22.
    return {chars * height / 2, height};
}

void RecordingDC::DrawBitmap(const Bitmap&, const Rect& dest, const Rect& src) {
    DrawRecord& r = Add(DrawKind::Bitmap);
    r.rect = dest;
    r.source = src;
}

}  // namespace vemo
