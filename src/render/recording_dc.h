#pragma once

#include <string>
#include <vector>

#include "render/device_context.h"

namespace vemo {

enum class DrawKind : uint8_t { LineTo, Polyline, Polygon, Rectangle, Ellipse, Text, Bitmap };

// One call as it reached the context, with the state in force.
struct DrawRecord {
    DrawKind kind = DrawKind::LineTo;
    std::vector<Point> points;  // LineTo: from, to; Polyline, Polygon: all; Text: the origin
    Rect rect;                  // Rectangle, Ellipse: as passed; Bitmap: the destination
    Rect source;                // Bitmap only
    std::string text;           // Text only
    Font font;                  // Text only
    Pen pen;
    Brush brush;
    ColorRef textColor = 0;
    ColorRef bkColor = 0;
    BkMode bkMode = BkMode::Opaque;
    bool rop2Not = false;
};

// A straight piece of line as the pen drew it.
struct Segment {
    Point from;
    Point to;
    Pen pen;
    bool rop2Not = false;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// A context that draws nothing and remembers every drawing call (moves are not calls: they
// show in the segments that follow), for tests. The mapping, the clip box
// and the device caps are real. Text is measured with a fixed rule: each character (UTF-8 code
// point) is half the font height wide and the cell is the font height high (|height|, or 16
// device pixels for height 0).
class RecordingDC : public DeviceContext {
public:
    // 10 pixels per millimetre, A4-sized (2100 x 2970 pixels, 210 x 297 mm), 254 dpi.
    static constexpr DeviceCaps kDefaultCaps{2100, 2970, 210, 297, 254, 254};

    explicit RecordingDC(const DeviceCaps& caps = kDefaultCaps, bool printing = false);

    // Stands for an update region: GetClipBox converts this device rectangle.
    void SetDeviceClip(const Rect& deviceRect) { DeviceContext::SetDeviceClip(deviceRect); }

    const std::vector<DrawRecord>& Records() const { return records_; }
    std::vector<DrawRecord> OfKind(DrawKind kind) const;
    // Every segment drawn by LineTo or Polyline, in drawing order (not polygon outlines).
    std::vector<Segment> Lines() const;
    void Clear() { records_.clear(); }

protected:
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(std::span<const Point> points) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawRectangle(const Rect& r) override;
    void DrawEllipse(const Rect& box) override;
    void DrawText(Point origin, std::string_view utf8) override;
    Size MeasureText(std::string_view utf8) override;
    void DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& src) override;

private:
    DrawRecord& Add(DrawKind kind);

    std::vector<DrawRecord> records_;
};

}  // namespace vemo
