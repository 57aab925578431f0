#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QPainter;
class QTransform;

namespace vemo {

// One of Qt's hatch patterns as 8 rows of 8 pixels: bit x of row y is ink at pattern pixel
// (x, y). Taken from Qt's own drawing, so it is the pattern the raster engine fills with.
using HatchBits = std::array<uint8_t, 8>;

// A polygon filled with a hatch brush in white and composed by difference (R2_NOT), written
// straight into the pixels of a 32-bit image (RGB32 or premultiplied ARGB32): the pixels where
// the pattern has ink get each colour channel inverted (255 - c), as the raster engine does.
// The engine takes its generic compositing path for a pattern under a composition mode and
// splits it over its thread pool: over a whole window that cost tens of milliseconds.
//
// The fill is the engine's aliased one: a pixel is inside when its centre is (odd-even rule),
// the corners first rounded to 1/64 of a pixel. Coordinates are the image's pixels; only the
// clip rectangles (disjoint, as a QRegion's) within the image are ever written.
class ImageHatch {
public:
    // `clip` in image pixels: only these rectangles are ever written.
    ImageHatch(QImage& image, const std::vector<QRect>& clip);

    // The painter's target, when it draws straight onto a 32-bit image's pixels: raster engine
    // on a QImage, a world transform of whole-pixel moves at most (the clip is read in the
    // painter's coordinates), full opacity, a clip of at most a few rectangles.
    static std::optional<ImageHatch> ForPainter(QPainter& painter);

    // Qt's pattern for a hatch brush style (Qt::HorPattern to Qt::DiagCrossPattern).
    static HatchBits PatternOf(Qt::BrushStyle style);

    // Where the raster engine puts the pattern's pixel (0, 0) for a brush whose origin is the
    // default one, drawn under `deviceTransform`: the pattern stays in device pixels but moves
    // with the transform's offset over its scale. Nothing for a turned or sheared transform.
    static std::optional<QPoint> PatternOrigin(const QTransform& deviceTransform);

    // Inverts the pixels inside the polygon (device pixels) where `pattern`, with its pixel
    // (0, 0) at `origin` and repeated every 8 pixels, has ink. False, with nothing written,
    // when a corner is not finite or too far away for the engine's fixed point.
    bool InvertPolygon(std::span<const QPointF> points, const HatchBits& pattern, QPoint origin);

private:
    void InvertSpan(int y, int from, int to, uint8_t row, int originX);

    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    std::vector<QRect> clip_;        // within the image, never empty rectangles
    std::vector<double> crossings_;  // reused: where one row's sample line crosses the edges
};

}  // namespace vemo
