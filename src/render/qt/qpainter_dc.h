#pragma once

#include <QFont>
#include <QLineF>
#include <QPen>
#include <QTransform>
#include <array>
#include <optional>
#include <vector>

#include "render/device_context.h"
#include "render/qt/ellipse_stamps.h"
#include "render/qt/image_hatch.h"
#include "render/qt/image_lines.h"

class QPainter;
class QPaintDevice;
class QRect;

namespace vemo {

// The device context over an active QPainter: widget, QImage, QPixmap, QSvgGenerator,
// QPdfWriter or QPrinter. "Device units" are the painter's coordinates as they were when this
// context was made (its world transform then is kept under the mapping), so a caller may
// pre-scale the painter, as print preview does.
//
// Pens scale with the mapping and round their caps and joins, as GDI's geometric pens; a pen of
// width 0, or thinner than a device pixel, draws one pixel. Hatch patterns stay in device
// pixels. R2_NOT becomes a difference with white where the paint engine blends (raster
// targets) and is ignored elsewhere. Antialiasing and smooth scaling of bitmaps follow the
// painter's render hints, which this class leaves alone.
//
// On raster targets with antialiasing, for speed: lines drawn one by one with the same pen are
// kept and drawn together when anything else is drawn or selected; lines of a wide pen are
// drawn flat with their round ends stamped; small ellipses are stamped (see EllipseStamps). On
// a 32-bit QImage the kept lines are written straight into its pixels (see ImageLines), and so
// is an aliased R2_NOT polygon with a hatched brush (see ImageHatch).
// The pixels differ from a direct drawing only by antialiasing at edges.
//
// The painter's state is saved on construction and restored on destruction; the painter must
// stay active meanwhile and not be used directly in between.
class QPainterDC : public DeviceContext {
public:
    explicit QPainterDC(QPainter* painter, bool printing = false);
    // With caps other than the device's own (the device reports whole millimetres, a poor
    // ratio on a small widget).
    QPainterDC(QPainter* painter, const DeviceCaps& caps, bool printing);
    ~QPainterDC() override;

    static DeviceCaps CapsOf(const QPaintDevice& device);

    // Sets the clip box to the part being repainted (a paint event's rectangle), in the
    // painter's units before the mapping. Without it the clip box is the painter's clip, or
    // else the whole device. It may reach past the device: the bands of one paint (see
    // BandPainter) cull against the same box and make the same drawing calls.
    void SetUpdateRect(const QRect& deviceRect);

    // The QFont the selected font becomes on this device (resolved for the current mapping).
    const QFont& ResolvedFont();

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
    struct PenEntry {
        Pen pen;
        bool invert = false;
        bool hairline = false;
        bool used = false;
        QPen qpen;
        QRgb colour = 0;  // of qpen, without two library calls per batch of lines
    };
    struct BrushEntry {
        Brush brush;
        bool invert = false;
        bool used = false;
        QBrush qbrush;
    };

    // Brings the painter up to the state selected (inline: every line and mark asks).
    void Sync() {
        if (HasChanges()) SyncChanges();
    }
    void SyncChanges();
    // Notes the current pen for what is drawn next (see Painter).
    void ApplyPen();
    const PenEntry& PenFor(const Pen& pen, bool invert);
    const QBrush& BrushFor(const Brush& brush, bool invert);
    void ResolveFont();
    void SetInverting(bool on);
    // Outwards to whole device units.
    static Rect DeviceRectOf(const QRectF& r);
    void UseDeviceClip(const QRectF& deviceRect);
    // Draws the lines kept by DrawLine. `more`: only to bound what is kept, the same lines
    // going on with the next ones kept.
    void FlushLines(bool more = false) {
        if (lines_.empty())
            wideEnd_.reset();
        else
            DrawKeptLines(more);
    }
    void DrawKeptLines(bool more);
    // What the painter's world transform is now: the mapping, device units (the base) or
    // device pixels.
    enum class World { Mapping, Base, DevicePixels };
    void UseWorld(World w);
    // Raster and antialiased (the painter's hints stay as they are while this context draws):
    // stamps and flat wide lines give the same picture, unless R2_NOT.
    bool CanStamp() const { return canStamp_; }
    // The ellipse in device pixels, stamped; false when it is not a small plain one.
    bool StampEllipse(const Rect& box);
    void Stamp(QPointF topLeft, const StampShape& shape);
    // A round end or join of a wide line: a filled disc, and where its top-left corner may lie
    // for it to be seen.
    struct DiscStamp {
        StampShape shape;
        QRectF visible;
    };
    DiscStamp DiscOf(double diameter, QRgb colour) const;
    void StampDisc(const DiscStamp& disc, QPointF centre);
    void StampDiscs(const std::vector<QPointF>& centres, double diameter, QRgb colour);
    const QPointF* ToQt(std::span<const Point> points);
    // The points in the paint device's pixels (valid until the next conversion).
    std::span<const QPointF> ToDevicePixels(std::span<const Point> points);
    // The polygon drawn with R2_NOT and a hatched brush straight into an image's pixels; false
    // when the painter must draw it.
    bool InvertHatchedPolygon(std::span<const Point> points);

    // The painter, with the current pen, to draw with. A change of pen only notes the pen (see
    // ApplyPen): lines written into the image's pixels never need the painter's, and a ladder
    // changes pens twice a segment.
    QPainter& Painter();
    // Gives the painter another pen for one drawing; Painter() gives it the current one again.
    void SetPainterPen(const QPen& pen);

    QPainter* painter_;
    QTransform base_;                   // the painter's world transform at construction
    QTransform baseToDevice_;           // device units -> the paint device's pixels
    QTransform mapping_;                // document units -> device units
    QTransform full_;                   // document units -> the paint device's pixels
    double devicePixelsPerUnit_ = 1.0;  // along x, for the hairline test
    bool canInvert_ = false;
    // A raster target whose pixels are the base's device units moved by whole pixels at most.
    bool rasterPixels_ = false;
    bool canStamp_ = false;   // see CanStamp
    bool keepLines_ = false;  // DrawLine keeps lines to draw together (see ApplyPen)
    // Hairlines are written into the image's pixels (see ApplyPen); hairlinesNow_ as they are
    // drawn, not kept.
    bool pixelHairlines_ = false;
    bool hairlinesNow_ = false;
    QTransform devicePixelWorld_;  // the world transform that draws in device pixels
    World world_ = World::Mapping;
    QRectF deviceRect_;    // the whole device, in device units
    QRectF devicePixels_;  // the whole device, in its pixels
    // The target's pixels, when lines can be written into them directly.
    std::optional<ImageLines> imageLines_;

    // A few converted pens and brushes, so that switching back and forth (pin marks) does not
    // build a QPen or QBrush per call.
    std::array<PenEntry, 6> pens_;
    const PenEntry* pen_ = nullptr;  // the current pen; one of pens_ once ApplyPen has run
    bool painterHasPen_ = false;     // the painter holds pen_'s QPen
    std::array<BrushEntry, 6> brushes_;
    size_t nextPen_ = 0;
    size_t nextBrush_ = 0;

    QFont font_;
    double fontAscent_ = 0;  // device units
    bool fontValid_ = false;
    QPen textPen_;
    std::vector<QPointF> points_;  // reused by Polyline and Polygon, in either space
    std::vector<QLineF> lines_;    // kept by DrawLine, in document units
    std::vector<QLineF> deviceLines_;
    std::vector<QPointF> lineEnds_;
    // Where the last wide line drawn directly ended, when the lines kept after it go on from
    // it (FlushLines with `more`): its disc is there already.
    std::optional<QPointF> wideEnd_;
};

}  // namespace vemo
