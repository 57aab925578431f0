/*
 * Inverts, in place, the pixels of a 32-bit image that lie inside a polygon and under the ink of
 * an 8×8 hatch pattern, as the raster engine's hatch fill composed by difference does. ForPainter
 * takes the image and clip from a painter, and PatternOf and PatternOrigin give the pattern's bits
 * and where its pixel (0, 0) falls. InvertPolygon rounds the corners to 1/64 pixel, finds each
 * row's edge crossings at the pixel centres, and hands each inside span to InvertSpan. A target of
 * any other format leaves bits_ null, so every polygon then writes nothing.
 */
#include "render/qt/image_hatch.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "render/qt/painter_pixels.h"

namespace vemo {

namespace {

// The engine keeps outline corners in 26.6 fixed point (1/64 pixel) in 32 bits; far corners
// take its own clipping path, whose rounding we do not reproduce.
constexpr double kMaxCoordinate = 1 << 22;
// Sub-steps per pixel of the engine's grid: the corners and sample lines below are in these units.
constexpr double kSub = 64.0;

}  // namespace

ImageHatch::ImageHatch(QImage& image, const std::vector<QRect>& clip) {
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    bits_ = image.bits();
    stride_ = image.bytesPerLine();
    const QRect whole = image.rect();
    for (const QRect& r : clip) {
        const QRect inside = r.intersected(whole);
        if (!inside.isEmpty()) clip_.push_back(inside);
    }
}

std::optional<ImageHatch> ImageHatch::ForPainter(QPainter& painter) {
    const std::optional<PainterPixels> pixels = PixelsOf(painter);
    if (!pixels) return std::nullopt;
    return ImageHatch(*pixels->image, pixels->clip);
}

HatchBits ImageHatch::PatternOf(Qt::BrushStyle style) {
    // Cached per thread and per style, so painters on different threads never share an entry; the
    // six hatch styles are consecutive values of Qt::BrushStyle.
    static thread_local std::array<std::optional<HatchBits>, 6> known;
    // Any other style gives all-zero rows, which InvertPolygon skips one by one.
    if (style < Qt::HorPattern || style > Qt::DiagCrossPattern) return {};
    std::optional<HatchBits>& bits = known[style - Qt::HorPattern];
    if (!bits) {
        QImage probe(8, 8, QImage::Format_RGB32);
        probe.fill(Qt::white);
        QPainter p(&probe);
        p.fillRect(probe.rect(), QBrush(Qt::black, style));
        p.end();
        bits.emplace();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (probe.pixel(x, y) != QColor(Qt::white).rgb()) (*bits)[y] |= uint8_t(1u << x);
    }
    return *bits;
}

std::optional<QPoint> ImageHatch::PatternOrigin(const QTransform& m) {
    double x = 0, y = 0;
    if (m.type() <= QTransform::TxTranslate) {
        // A pure move: the offset rounded half away from zero.
        x = std::round(m.dx());
        y = std::round(m.dy());
    } else if (m.type() == QTransform::TxScale && m.m11() != 0 && m.m22() != 0) {
        // Offset over scale, with halves rounded up: dx 10 under a scale of 4 gives floor(2.5 +
        // 0.5) = 3.
        x = std::floor(m.dx() / m.m11() + 0.5);
        y = std::floor(m.dy() / m.m22() + 0.5);
    } else {
        return std::nullopt;
    }
    if (!(std::abs(x) < kMaxCoordinate && std::abs(y) < kMaxCoordinate)) return std::nullopt;
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

bool ImageHatch::InvertPolygon(std::span<const QPointF> points, const HatchBits& pattern,
                               QPoint origin) {
    // Nothing to write counts as drawn: an unsupported target, or fewer than three corners.
    if (!bits_ || points.size() < 3) return true;
    // Corners on the engine's 1/64-pixel grid.
    std::vector<QPointF> grid;
    grid.reserve(points.size());
    double top = kMaxCoordinate * kSub, bottom = -top;
    for (const QPointF& p : points) {
        // Every corner is checked before any pixel is written, so a false return leaves the image
        // as it was.
        if (!(std::abs(p.x()) < kMaxCoordinate && std::abs(p.y()) < kMaxCoordinate)) return false;
        const QPointF g(std::round(p.x() * kSub), std::round(p.y() * kSub));
        top = std::min(top, g.y());
        bottom = std::max(bottom, g.y());
        grid.push_back(g);
    }
    // Rows whose sample line (the pixel centres, y + 1/2) lies in (top, bottom].
    const int firstRow = static_cast<int>(std::floor((top - kSub / 2) / kSub)) + 1;
    const int endRow = static_cast<int>(std::floor((bottom - kSub / 2) / kSub)) + 1;
    // The rectangles are disjoint, so no pixel is inverted twice, which would put it back.
    for (const QRect& clip : clip_) {
        const int y0 = std::max(firstRow, clip.top());
        const int y1 = std::min(endRow, clip.bottom() + 1);
        for (int y = y0; y < y1; ++y) {
            // The & 7 also maps rows above the origin into 0..7.
            const uint8_t row = pattern[(y - origin.y()) & 7];
            if (row == 0) continue;
            const double sample = y * kSub + kSub / 2;
            crossings_.clear();
            for (size_t i = 0; i < grid.size(); ++i) {
                const QPointF& a = grid[i];
                const QPointF& b = grid[i + 1 < grid.size() ? i + 1 : 0];
                if (a.y() == b.y()) continue;
                const bool down = a.y() < b.y();
                const double low = down ? a.y() : b.y();
                const double high = down ? b.y() : a.y();
                // Half-open (low, high]: a sample through a corner counts once where the outline
                // passes on, and zero or two times at a peak or dip, so the crossings still pair
                // up.
                if (sample <= low || sample > high) continue;
                crossings_.push_back(a.x() + (sample - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
            std::sort(crossings_.begin(), crossings_.end());
            // Sorted, the crossings pair off as entry and exit (odd-even rule).
            for (size_t i = 0; i + 1 < crossings_.size(); i += 2) {
                // Pixels whose centre x + 1/2 lies in (left, right].
                const double from = std::floor((crossings_[i] - kSub / 2) / kSub) + 1;
                const double to = std::floor((crossings_[i + 1] - kSub / 2) / kSub) + 1;
                const int x0 = static_cast<int>(std::max<double>(from, clip.left()));
                const int x1 = static_cast<int>(std::min<double>(to, clip.right() + 1));
                if (x0 < x1) InvertSpan(y, x0, x1, row, origin.x());
            }
        }
    }
    return true;
}

void ImageHatch::InvertSpan(int y, int from, int to, uint8_t row, int originX) {
    // Pixel by pixel on the ink columns only: the row streams through memory either way, and
    // four-pixel SSE2 steps over every pixel measured slower.
    auto* pixels = reinterpret_cast<uint32_t*>(bits_ + y * stride_);
    // Only the set bits of the row are walked. Worked start: from 5, originX 0 and bit 2 give 5 +
    // ((2 - 5) & 7) = 8. The write flips the colour bytes and sets alpha to 0xff.
    for (int bit = 0; bit < 8; ++bit) {
        if (!(row & (1u << bit))) continue;
        // The first x at or after `from` whose pattern column is `bit`.
        for (int x = from + ((bit + originX - from) & 7); x < to; x += 8)
            pixels[x] = (pixels[x] ^ 0x00ffffffu) | 0xff000000u;
    }
}

}  // namespace vemo
