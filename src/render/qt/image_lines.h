#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QImage;
class QPainter;
class QRegion;

namespace vemo {

// Antialiased solid lines written straight into the pixels of a 32-bit image (RGB32 or
// premultiplied ARGB32), blended source-over in an opaque colour: what the raster engine draws
// for a cosmetic pen or a flat-capped wide pen, without its per-span blending cost (a thin
// line's spans are one or two pixels long, and each costs the engine hundreds of instructions).
//
// Coordinates are the image's pixels, pixel (x, y) covering [x, x + 1] x [y, y + 1]. Only the
// clip rectangles (disjoint, as a QRegion's) within the image are ever written, whatever the
// coordinates: far, huge or not finite ones draw what falls inside or nothing.
class ImageLines {
public:
    // `clip` in image pixels: only these rectangles are ever written.
    ImageLines(QImage& image, const std::vector<QRect>& clip);

    // The painter's target as lines to write into, when the painter draws straight onto a
    // 32-bit image's pixels: raster engine on a QImage, no scaling, full opacity, source-over
    // blending, a clip of at most a few rectangles. Otherwise nothing, and the caller draws
    // through the painter.
    static std::optional<ImageLines> ForPainter(QPainter& painter);

    // A one-pixel line from `from` to `to`, each end reaching half a pixel beyond (as a cosmetic
    // pen with round or square caps): along the major axis every column (or row) of pixels
    // holds one pixel of ink, split between the two pixels nearest the line.
    void Hairline(QPointF from, QPointF to, QRgb colour) { Wu(from, to, colour, true, true); }

    // Hairlines through `points`, as a cosmetic pen strokes a polyline: only its two ends reach
    // half a pixel beyond.
    void HairPolyline(std::span<const QPointF> points, QRgb colour);

    // A band of `width` pixels centred on the segment, ends cut square at the segment's ends
    // (a flat cap), each pixel inked by the share of its area the band covers. A band of a
    // pixel or less is a one-pixel line between the ends, as the raster engine draws it.
    void FlatLine(QPointF from, QPointF to, double width, QRgb colour);

    // A premultiplied ARGB32 image's pixels, taken once: marks are copied by the hundred
    // thousand, and each of QImage's accessors is a library call.
    struct StampPixels {
        const uchar* bits = nullptr;  // none: nothing to copy
        int width = 0;
        int height = 0;
        qsizetype stride = 0;
    };
    static StampPixels StampPixelsOf(const QImage& stamp);

    // Copies the stamp's pixels source-over with its top-left pixel at `at`.
    void Stamp(QPoint at, const StampPixels& stamp);

    // Whether the device rectangle `r` meets the pixels written (the clip): what lies outside
    // need not be worked out (a band of a paint sees everything the other band draws).
    bool Reaches(const QRectF& r) const {
        return Reaches(r.left(), r.top(), r.right(), r.bottom());
    }
    bool Reaches(double left, double top, double right, double bottom) const {
        return right >= reach_.left && left <= reach_.right && bottom >= reach_.top &&
               top <= reach_.bottom;
    }

private:
    void Blend(uchar* pixel, uint32_t colour, int coverage);
    void Mix(uchar* pixel, uint32_t colour, int coverage);
    // Each end reaches half a pixel beyond its point when capped.
    void Wu(QPointF from, QPointF to, QRgb colour, bool capFrom, bool capTo);
    bool WuInside(QPointF from, QPointF to, QRgb colour, bool capFrom, bool capTo);
    void WuClipped(QPointF from, QPointF to, QRgb colour, bool capFrom, bool capTo);
    // Along the rows (y major) or the columns.
    template <bool yMajor>
    void WuLine(double major0, double minor0, double major1, double minor1, bool cap0, bool cap1,
                uint32_t colour, const QRect& clip);
    // WuLine for an opaque line whose pixels all lie inside the only clip rectangle, its points
    // on the grid in whole 64ths of a pixel.
    template <bool yMajor>
    void InsideWuLine(int64_t major0, int64_t minor0, int64_t major1, int64_t minor1, bool cap0,
                      bool cap1, uint32_t colour);
    template <bool yMajor, class EndWeight>
    void InsideColumns(int c0, int c1, int whole0, int whole1, int64_t minor, int64_t step,
                       uint32_t colour, const EndWeight& weightOf);
    // Whether `p` lies inside the only clip rectangle by a margin that holds every pixel a
    // hairline's end touches (false for points not finite).
    bool WellInside(QPointF p) const {
        return p.x() >= inside_.left && p.x() <= inside_.right && p.y() >= inside_.top &&
               p.y() <= inside_.bottom;
    }
    void Band(const QPointF corners[4], uint32_t colour, const QRect& clip);

    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    bool opaqueTarget_ = false;  // RGB32: the alpha byte stays 0xff
    bool prefetch_ = false;      // the image is too large to stay in the cache
    std::vector<QRect> clip_;    // within the image, never empty rectangles
    QRect bounds_;               // of clip_
    struct Edges {
        double left, right, top, bottom;
    };
    Edges reach_{};  // of bounds_, the far sides past its last pixels
    // Four pixels in from the edges of the only clip rectangle; empty (left > right) when there
    // are several, or none.
    Edges inside_{1, 0, 1, 0};
    std::vector<float> cover_;  // one row of the band's accumulated coverage
    // The last slope InsideWuLine worked out, for a run and rise in 64ths of a pixel, and its
    // step in 32.32.
    struct Slope {
        int64_t run = 0, rise = 0;
        double slope = 0;
        int64_t step = 0;
    };
    Slope slopeOf_;
};

}  // namespace vemo
