#include "render/qt/image_lines.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/qt/painter_pixels.h"

namespace vemo {

namespace {

// Each 8-bit channel of `x` times a / 255, rounded (four channels at once, two per word).
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
    uint32_t t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// Rows (or columns) ahead whose pixels are asked of memory early: a step costs about as long
// as a miss. Only in images larger than a processor's cache keeps (a 300-dpi card, not the
// view's picture), where a steep line misses it at every row.
constexpr int kAhead = 4;

// One in the 32.32 fixed point a line's minor coordinate is stepped in.
constexpr double kOne = 4294967296.0;
constexpr qsizetype kCachedBytes = qsizetype{24} << 20;

// floor and ceil without the library call (lines are set up by the ten thousand). Beyond 2^52
// every double is whole already; NaN stays NaN.
inline double Floor(double v) {
    if (!(std::abs(v) < 4503599627370496.0)) return v;
    const double t = static_cast<double>(static_cast<int64_t>(v));
    return t > v ? t - 1 : t;
}

inline double Ceil(double v) {
    return -Floor(-v);
}

// qPremultiply, which works the channels out even for an opaque colour (lines are drawn by the
// hundred thousand, nearly all opaque).
inline uint32_t Premultiplied(QRgb colour) {
    return qAlpha(colour) == 255 ? colour : qPremultiply(colour);
}

bool Finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

}  // namespace

// Source-over of `colour` (premultiplied) at coverage/255, as the raster engine blends a solid
// colour.
inline void ImageLines::Blend(uchar* at, uint32_t colour, int coverage) {
    auto* pixel = reinterpret_cast<uint32_t*>(at);
    if (coverage >= 255 && qAlpha(colour) == 255) {
        *pixel = colour;
        return;
    }
    const uint32_t source = ByteMul(colour, static_cast<uint32_t>(coverage));
    *pixel = source + ByteMul(*pixel, 255 - qAlpha(source));
    if (opaqueTarget_) *pixel |= 0xff000000;
}

// An opaque `colour` over the pixel at coverage/255: one interpolation of the two, two channels
// at a time, the coverage taken as a share of 256.
inline void ImageLines::Mix(uchar* at, uint32_t colour, int coverage) {
    auto* pixel = reinterpret_cast<uint32_t*>(at);
    const uint32_t a = static_cast<uint32_t>(coverage + (coverage >> 7));
    const uint32_t keep = 256 - a;
    const uint32_t d = *pixel;
    const uint32_t rb = (((colour & 0xff00ff) * a + (d & 0xff00ff) * keep) >> 8) & 0xff00ff;
    const uint32_t ag =
        (((colour >> 8) & 0xff00ff) * a + ((d >> 8) & 0xff00ff) * keep) & 0xff00ff00;
    *pixel = rb | ag;
}

#if defined(__SSE2__)
namespace {

// For each share of the lower pixel (0..255): the two pixels' weights of the colour, as shares
// of 256 (upper pixel in the low four lanes), and of what they hold. Both weights of a column
// make 256: one of share and 255 - share is at least 128 and gains the rounding.
struct PairWeights {
    __m128i colour[256];
    __m128i kept[256];
    PairWeights() {
        for (int share = 0; share < 256; ++share) {
            const short a0 = static_cast<short>((255 - share) + ((255 - share) >> 7));
            const short a1 = static_cast<short>(share + (share >> 7));
            colour[share] = _mm_set_epi16(a1, a1, a1, a1, a0, a0, a0, a0);
            kept[share] = _mm_sub_epi16(_mm_set1_epi16(256), colour[share]);
        }
    }
};

// Made when the program starts: a static inside a function costs a call per line.
const PairWeights kWeights;

// Two pixels mixed as Mix mixes each, both at once: `colour` unpacked to 16 bits a channel, its
// weights (shares of 256) for the first pixel in the low four lanes, and 256 minus them.
inline void MixTwo(uchar* first, uchar* second, __m128i colour, __m128i weight, __m128i kept) {
    auto* p = reinterpret_cast<uint32_t*>(first);
    auto* q = reinterpret_cast<uint32_t*>(second);
    const __m128i d = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(*p)),
                                                           _mm_cvtsi32_si128(static_cast<int>(*q))),
                                        _mm_setzero_si128());
    // colour * weight + d * kept is at most 255 * 256: no 16-bit lane overflows.
    const __m128i mixed =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, weight), _mm_mullo_epi16(d, kept)), 8);
    const __m128i packed = _mm_packus_epi16(mixed, mixed);
    *p = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
    *q = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(packed, 4)));
}

// Two pixels side by side mixed as MixTwo mixes them, read and written together.
inline void MixSideBySide(uchar* first, __m128i colour, __m128i weight, __m128i kept) {
    auto* at = reinterpret_cast<__m128i*>(first);
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(at), _mm_setzero_si128());
    const __m128i mixed =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, weight), _mm_mullo_epi16(d, kept)), 8);
    _mm_storel_epi64(at, _mm_packus_epi16(mixed, mixed));
}

// The two pixels of a column, whose coverages make the whole.
inline void MixPair(uchar* first, uchar* second, __m128i colour, const PairWeights& w, int share) {
    MixTwo(first, second, colour, w.colour[share], w.kept[share]);
}

// The two pixels of an end column, which holds `inked` 64ths of a column's ink: each pixel's
// coverage (of 255) is its share of the whole column's, times that, and the two may not make the
// whole.
inline void MixEnd(uchar* first, uchar* second, __m128i colour, int share, int inked) {
    // 255 - share in the upper pixel's lanes, share in the lower's (share ^ 255 is 255 - share).
    const __m128i shares = _mm_xor_si128(_mm_set1_epi16(static_cast<short>(share)),
                                         _mm_set_epi16(0, 0, 0, 0, 255, 255, 255, 255));
    // At most 255 * 64: no lane overflows.
    const __m128i coverage =
        _mm_srli_epi16(_mm_mullo_epi16(shares, _mm_set1_epi16(static_cast<short>(inked))), 6);
    const __m128i weight = _mm_add_epi16(coverage, _mm_srli_epi16(coverage, 7));
    MixTwo(first, second, colour, weight, _mm_sub_epi16(_mm_set1_epi16(256), weight));
}

}  // namespace
#endif

ImageLines::ImageLines(QImage& image, const std::vector<QRect>& clip) {
    const QRect whole = image.rect();
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return;
    opaqueTarget_ = format == QImage::Format_RGB32;
    bits_ = image.bits();
    stride_ = image.bytesPerLine();
    prefetch_ = image.sizeInBytes() > kCachedBytes;
    for (const QRect& r : clip) {
        const QRect inside = r.intersected(whole);
        if (!inside.isEmpty()) clip_.push_back(inside);
        bounds_ |= inside;
    }
    reach_ = {double(bounds_.left()), double(bounds_.right()) + 1, double(bounds_.top()),
              double(bounds_.bottom()) + 1};
    if (clip_.size() == 1)
        inside_ = {reach_.left + 4, reach_.right - 4, reach_.top + 4, reach_.bottom - 4};
}

std::optional<ImageLines> ImageLines::ForPainter(QPainter& painter) {
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver) return std::nullopt;
    const std::optional<PainterPixels> pixels = PixelsOf(painter);
    if (!pixels) return std::nullopt;
    return ImageLines(*pixels->image, pixels->clip);
}

ImageLines::StampPixels ImageLines::StampPixelsOf(const QImage& stamp) {
    if (stamp.format() != QImage::Format_ARGB32_Premultiplied) return {};
    return {stamp.constBits(), stamp.width(), stamp.height(), stamp.bytesPerLine()};
}

void ImageLines::Stamp(QPoint at, const StampPixels& stamp) {
    if (!bits_ || !stamp.bits) return;
    // Locals: a write into the pixels might otherwise be taken to change the members.
    uchar* const bits = bits_;
    const qsizetype stride = stride_;
    const uint32_t opaqueBits = opaqueTarget_ ? 0xff000000 : 0;  // RGB32 keeps its alpha 0xff
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(opaqueBits));
#endif
    for (const QRect& clip : clip_) {
        const int left = std::max(at.x(), clip.left());
        const int right = std::min(at.x() + stamp.width - 1, clip.right());
        const int top = std::max(at.y(), clip.top());
        const int bottom = std::min(at.y() + stamp.height - 1, clip.bottom());
        for (int y = top; y <= bottom; ++y) {
            const auto* source =
                reinterpret_cast<const uint32_t*>(stamp.bits + (y - at.y()) * stamp.stride);
            auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
            int x = left;
#if defined(__SSE2__)
            // Four pixels at a time: source + destination * (255 - source alpha) / 255.
            for (; x + 3 <= right; x += 4) {
                const __m128i src =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + (x - at.x())));
                // A stamp is mostly clear around its disc, and solid inside.
                const __m128i alpha = _mm_srli_epi32(src, 24);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
                auto* dstAt = reinterpret_cast<__m128i*>(row + x);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) == 0xffff) {
                    _mm_storeu_si128(dstAt, _mm_or_si128(src, alphaMask));
                    continue;
                }
                const __m128i dst = _mm_loadu_si128(dstAt);
                __m128i inverse = _mm_sub_epi32(full, alpha);
                inverse = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
                const auto times = [&](__m128i channels, __m128i by) {
                    const __m128i t = _mm_mullo_epi16(channels, by);
                    return _mm_srli_epi16(
                        _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
                };
                const __m128i lo =
                    times(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(inverse, inverse));
                const __m128i hi =
                    times(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(inverse, inverse));
                const __m128i out = _mm_add_epi8(src, _mm_packus_epi16(lo, hi));
                _mm_storeu_si128(dstAt, _mm_or_si128(out, alphaMask));
            }
#endif
            for (; x <= right; ++x) {
                const uint32_t s = source[x - at.x()];
                if (qAlpha(s) == 0) continue;
                row[x] = (s + ByteMul(row[x], 255 - qAlpha(s))) | opaqueBits;
            }
        }
    }
}

void ImageLines::HairPolyline(std::span<const QPointF> points, QRgb colour) {
    for (size_t i = 1; i < points.size(); ++i)
        Wu(points[i - 1], points[i], colour, i == 1, i + 1 == points.size());
}

#if defined(__SSE2__)
// Columns c0..c1 of an opaque line whose two pixels lie inside the clip in every column, without
// a test per column. `b` is the minor coordinate at c0 (32.32, as in WuLine), `weightOf(c)` the
// ink of an end column in 64ths; the columns from `whole0` to `whole1` hold all of theirs.
template <bool yMajor, class EndWeight>
inline void ImageLines::InsideColumns(int c0, int c1, int whole0, int whole1, int64_t b,
                                      int64_t step, uint32_t colour, const EndWeight& weightOf) {
    const qsizetype majorStep = yMajor ? stride_ : 4;
    const qsizetype minorStep = yMajor ? 4 : stride_;
    const __m128i unpacked =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128());
    const PairWeights& weights = kWeights;
    uchar* columnStart = bits_ + c0 * majorStep;
    const auto endColumn = [&](int c) {
        uchar* pixel = columnStart + (b >> 32) * minorStep;
        const int share = static_cast<int>((b >> 24) & 0xff);
        MixEnd(pixel, pixel + minorStep, unpacked, share, weightOf(c));
    };
    int c = c0;
    for (; c <= c1 && c < whole0; ++c, b += step, columnStart += majorStep) endColumn(c);
    const int wholeEnd = std::min(whole1, c1);
    if constexpr (yMajor) {  // the two pixels of a column side by side in memory
        for (; c <= wholeEnd; ++c, b += step, columnStart += majorStep)
            MixSideBySide(columnStart + (b >> 32) * 4, unpacked, weights.colour[(b >> 24) & 0xff],
                          weights.kept[(b >> 24) & 0xff]);
    } else {
        for (; c <= wholeEnd; ++c, b += step, columnStart += majorStep) {
            uchar* pixel = columnStart + (b >> 32) * minorStep;
            MixPair(pixel, pixel + minorStep, unpacked, weights,
                    static_cast<int>((b >> 24) & 0xff));
        }
    }
    for (; c <= c1; ++c, b += step, columnStart += majorStep) endColumn(c);
}

// WuLine for an opaque line well inside a single clip rectangle, with the points already on the
// grid, in whole 64ths of a pixel: a card's lines are a few pixels long by the hundred thousand,
// and most of WuLine's cost is setting one up. The same pixels as WuLine: every quantity below
// is the one WuLine computes (the doubles there are exact multiples of 1/64, and the minor
// coordinate is worked out from the same doubles).
template <bool yMajor>
void ImageLines::InsideWuLine(int64_t a0, int64_t b0, int64_t a1, int64_t b1, bool cap0, bool cap1,
                              uint32_t colour) {
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
        std::swap(cap0, cap1);
    }
    // (b1 - b0) / (a1 - a0) of the pixels' doubles: the same exact quotient, rounded once. The
    // rungs of a ladder mostly repeat the last line's.
    if (a1 - a0 != slopeOf_.run || b1 - b0 != slopeOf_.rise) {
        slopeOf_.run = a1 - a0;
        slopeOf_.rise = b1 - b0;
        slopeOf_.slope = a1 > a0 ? double(b1 - b0) / double(a1 - a0) : 0.0;
        slopeOf_.step = static_cast<int64_t>(Floor(slopeOf_.slope * kOne + 0.5));
    }
    const double slope = slopeOf_.slope;
    const int64_t step = slopeOf_.step;
    const int64_t start = cap0 ? a0 - 32 : a0;
    const int64_t end = cap1 ? a1 + 32 : a1;
    const int c0 = static_cast<int>(start >> 6);  // the floor: the shift is arithmetic
    const int c1 = static_cast<int>((end + 63) >> 6) - 1;
    if (c0 > c1) return;
    const int64_t sampleShift = cap0 ? (a0 >> 6) * 64 - int64_t{c0} * 64 : 32;
    constexpr double kSixtyFourth = 1.0 / 64;
    const double bFirst = double(b0) * kSixtyFourth +
                          double(int64_t{c0} * 64 + sampleShift - a0) * kSixtyFourth * slope - 0.5;
    const int64_t b = static_cast<int64_t>(Floor(bFirst * kOne + 0.5));
    const int whole0 = start > int64_t{c0} * 64 ? c0 + 1 : c0;
    const int whole1 = end < int64_t{c1 + 1} * 64 ? c1 - 1 : c1;
    const auto endWeight = [&](int c) {
        const int64_t inked = std::min(end, int64_t{c + 1} * 64) - std::max(start, int64_t{c} * 64);
        return static_cast<int>(std::clamp<int64_t>(inked, 0, 64));
    };
    InsideColumns<yMajor>(c0, c1, whole0, whole1, b, step, colour, endWeight);
}
#endif

// The hairline from `from` to `to` when both lie well inside the only clip rectangle and the
// colour is opaque: whether it was drawn.
inline bool ImageLines::WuInside(QPointF from, QPointF to, QRgb colour, bool capFrom, bool capTo) {
#if defined(__SSE2__)
    if (!WellInside(from) || !WellInside(to) || qAlpha(colour) != 255) return false;
    // On the grid as Wu puts them, in whole 64ths: inside the image, the products are exact.
    const auto grid = [](double v) {
        const auto t = static_cast<int64_t>(v * 64);
        return t > v * 64 ? t - 1 : t;
    };
    const int64_t x0 = grid(from.x()), y0 = grid(from.y()), x1 = grid(to.x()), y1 = grid(to.y());
    if (std::abs(x1 - x0) < std::abs(y1 - y0))
        InsideWuLine<true>(y0, x0, y1, x1, capFrom, capTo, colour);
    else
        InsideWuLine<false>(x0, y0, x1, y1, capFrom, capTo, colour);
    return true;
#else
    return false;
#endif
}

void ImageLines::Wu(QPointF from, QPointF to, QRgb colour, bool capFrom, bool capTo) {
    if (!WuInside(from, to, colour, capFrom, capTo)) WuClipped(from, to, colour, capFrom, capTo);
}

// Out of Wu's line, so that a line inside does not pay for the registers this one needs.
[[gnu::noinline]] void ImageLines::WuClipped(QPointF from, QPointF to, QRgb colour, bool capFrom,
                                             bool capTo) {
    if (!bits_ || !Finite(from) || !Finite(to)) return;
    // The margin of the test below and a pixel for the grid.
    const double x0 = std::min(from.x(), to.x()), y0 = std::min(from.y(), to.y());
    const double x1 = std::max(from.x(), to.x()), y1 = std::max(from.y(), to.y());
    if (!Reaches(x0 - 4, y0 - 4, x1 + 4, y1 + 4)) return;
    // On the raster engine's grid of 1/64 pixel, so that the major axis of a diagonal and the
    // end columns fall as they do there.
    const auto grid = [](QPointF p) {
        return QPointF(Floor(p.x() * 64) / 64, Floor(p.y() * 64) / 64);
    };
    from = grid(from);
    to = grid(to);
    const uint32_t premultiplied = Premultiplied(colour);
    const bool yMajor = std::abs(to.x() - from.x()) < std::abs(to.y() - from.y());
    // A single rectangle was tested above (a line passing it by draws nothing in WuLine). Its
    // own calls rather than the loop below: the loop cost 3.5 % of a whole card at 25 %.
    if (clip_.size() == 1) {
        if (yMajor)
            WuLine<true>(from.y(), from.x(), to.y(), to.x(), capFrom, capTo, premultiplied,
                         clip_[0]);
        else
            WuLine<false>(from.x(), from.y(), to.x(), to.y(), capFrom, capTo, premultiplied,
                          clip_[0]);
        return;
    }
    // The pixels a line may touch: its end columns are sampled up to a column and a half
    // beyond its points, so the pixel pair there reaches two pixels further on either axis.
    const double left = std::min(from.x(), to.x()) - 3, right = std::max(from.x(), to.x()) + 3;
    const double top = std::min(from.y(), to.y()) - 3, bottom = std::max(from.y(), to.y()) + 3;
    for (const QRect& clip : clip_) {
        if (right < clip.left() || left > clip.right() + 1 || bottom < clip.top() ||
            top > clip.bottom() + 1)
            continue;
        if (yMajor)
            WuLine<true>(from.y(), from.x(), to.y(), to.x(), capFrom, capTo, premultiplied, clip);
        else
            WuLine<false>(from.x(), from.y(), to.x(), to.y(), capFrom, capTo, premultiplied, clip);
    }
}

// Xiaolin Wu's line along its major axis (a), one step per pixel column; the minor coordinate
// (b) at the column's centre splits the column's ink between the two nearest pixels. With
// caps the ends reach half a pixel beyond the points; the end columns are inked by the part
// they hold.
template <bool yMajor>
void ImageLines::WuLine(double a0, double b0, double a1, double b1, bool cap0, bool cap1,
                        uint32_t colour, const QRect& clip) {
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
        std::swap(cap0, cap1);
    }
    const double slope = a1 > a0 ? (b1 - b0) / (a1 - a0) : 0.0;  // |slope| <= 1
    const double start = cap0 ? a0 - 0.5 : a0;
    const double end = cap1 ? a1 + 0.5 : a1;
    const int majorLo = yMajor ? clip.top() : clip.left();
    const int majorHi = yMajor ? clip.bottom() : clip.right();  // inclusive
    const int minorLo = yMajor ? clip.left() : clip.top();
    const int minorHi = yMajor ? clip.right() : clip.bottom();
    // b - 0.5 where column c is sampled: the upper of the two pixels is its floor. The raster
    // engine samples half a column past the centre when the line starts in the first half of
    // a pixel and half a column before it otherwise (its caps move the start, not the sample);
    // sampling likewise keeps its pictures.
    const double sampleShift = cap0 ? Floor(a0) - Floor(start) : 0.5;
    const auto minorAt = [&](double c) { return b0 + (c + sampleShift - a0) * slope - 0.5; };
    double first = std::max(Floor(start), double(majorLo));
    double last = std::min(Ceil(end) - 1, double(majorHi));
    // Only the columns where the line passes within the clip's minor extent: a far line
    // crossing the corner of the clip costs the columns it crosses there. A line that stays
    // within that extent keeps all its columns (and saves two divisions).
    if (slope != 0 && (std::min(b0, b1) < minorLo || std::max(b0, b1) > minorHi)) {
        const double u = (minorLo - 1 - b0 + 0.5) / slope + a0 - sampleShift;
        const double v = (minorHi + 1 - b0 + 0.5) / slope + a0 - sampleShift;
        first = std::max(first, Floor(std::min(u, v)) - 1);
        last = std::min(last, Ceil(std::max(u, v)) + 1);
    }
    if (!(first <= last)) return;
    const int c0 = static_cast<int>(first);
    const int c1 = static_cast<int>(last);
    // Stepped in 32.32 fixed point. The value at the first column drawn is stepped from the
    // line's own first column, so that a column's pixels do not depend on where the clip cuts
    // the line (a partial repaint, a band of a paint): only a line starting a million columns
    // away is taken from the clipped column itself.
    const int64_t step = static_cast<int64_t>(Floor(slope * kOne + 0.5));
    const double own = Floor(start);
    const qsizetype majorStep = yMajor ? stride_ : 4;
    const qsizetype minorStep = yMajor ? 4 : stride_;
    // The end columns hold part of a column's ink; the columns between hold all of it.
    const auto endWeight = [&](int c) {
        const double inked = std::min(end, c + 1.0) - std::max(start, double(c));
        return static_cast<int>(std::clamp(inked, 0.0, 1.0) * 64 + 0.5);  // 1/64ths
    };
    const bool opaque = qAlpha(colour) == 255;
#if defined(__SSE2__)
    const __m128i unpacked =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128());
#endif
    const bool anchored = first - own <= double(1 << 20);
    const double bFirst = minorAt(anchored ? own : first);
    if (!(std::abs(bFirst) < 1e9)) return;
    int64_t b = static_cast<int64_t>(Floor(bFirst * kOne + 0.5));
    if (anchored) b += (c0 - static_cast<int64_t>(own)) * step;
    if (step == 0 && ((b >> 32) < minorLo - 1 || (b >> 32) > minorHi)) return;
    const int whole0 = start > c0 ? c0 + 1 : c0;  // start <= c0 once c0 is past the start
    const int whole1 = end < c1 + 1 ? c1 - 1 : c1;
#if defined(__SSE2__)
    // Most lines of a card lie wholly inside the clip, both pixels of every column: drawn
    // without a test per column, each pixel mixed as the loops below mix it.
    const int64_t rowFirst = b >> 32, rowLast = (b + int64_t{c1 - c0} * step) >> 32;
    if (opaque && std::min(rowFirst, rowLast) >= minorLo && std::max(rowFirst, rowLast) < minorHi) {
        InsideColumns<yMajor>(c0, c1, whole0, whole1, b, step, colour, endWeight);
        return;
    }
#endif
    // An opaque colour is mixed as MixPair mixes it, so that a column cut by the clip gets the
    // same pixel as when the whole column is drawn in another repaint.
    const auto put = opaque ? &ImageLines::Mix : &ImageLines::Blend;
    // Any column: parts of it may fall outside the clip, or only part of its ink is there.
    const auto column = [&](int c, int64_t at) __attribute__((always_inline)) {
        const int64_t row = at >> 32;                           // the upper of the two pixels
        const int share = static_cast<int>((at >> 24) & 0xff);  // of the lower one
        if (row < minorLo - 1 || row > minorHi) return;
        uchar* pixel = bits_ + c * majorStep + row * minorStep;
        const int weight = c >= whole0 && c <= whole1 ? 64 : endWeight(c);
        const int near = (255 - share) * weight >> 6;
        const int far = share * weight >> 6;
#if defined(__SSE2__)
        if (opaque && row >= minorLo && row + 1 <= minorHi) {  // a coverage of 0 keeps the pixel
            MixEnd(pixel, pixel + minorStep, unpacked, share, weight);
            return;
        }
#endif
        if (near > 0 && row >= minorLo) (this->*put)(pixel, colour, near);
        if (far > 0 && row + 1 <= minorHi) (this->*put)(pixel + minorStep, colour, far);
    };
    int c = c0;
    for (; c <= c1 && c < whole0; ++c, b += step) column(c, b);
    // The common case: the whole column inked, both its pixels inside the clip. Unsigned spans,
    // so that the test is one comparison.
    const int wholeEnd = std::min(whole1, c1);
    if (opaque && minorHi > minorLo && c <= wholeEnd) {
        const uint64_t rowSpan = static_cast<uint64_t>(minorHi - minorLo);
#if defined(__SSE2__)
        const PairWeights& weights = kWeights;
#endif
        uchar* columnStart = bits_ + c * majorStep;
        const bool farRows = yMajor && prefetch_;
        for (; c <= wholeEnd; ++c, b += step, columnStart += majorStep) {
            const int64_t row = b >> 32;
            if (static_cast<uint64_t>(row - minorLo) >= rowSpan) {
                column(c, b);
                continue;
            }
            uchar* pixel = columnStart + row * minorStep;
            const int share = static_cast<int>((b >> 24) & 0xff);
            // Down a large image each column of a steep line is far in memory from the last.
            if (farRows && c + kAhead <= wholeEnd) {
                const int64_t aheadRow = (b + kAhead * step) >> 32;
                if (static_cast<uint64_t>(aheadRow - minorLo) < rowSpan)
                    __builtin_prefetch(columnStart + kAhead * majorStep + aheadRow * minorStep, 1);
            }
#if defined(__SSE2__)
            MixPair(pixel, pixel + minorStep, unpacked, weights, share);
#else
            Mix(pixel, colour, 255 - share);
            Mix(pixel + minorStep, colour, share);
#endif
        }
    }
    for (; c <= c1; ++c, b += step) column(c, b);
}

void ImageLines::FlatLine(QPointF from, QPointF to, double width, QRgb colour) {
    if (!bits_ || !Finite(from) || !Finite(to) || !(width > 0) || !std::isfinite(width)) return;
    if (width <= 1) {  // the raster engine draws these as one-pixel lines
        Wu(from, to, colour, false, false);
        return;
    }
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    if (!(length > 0) || !std::isfinite(length)) return;  // a flat cap on nothing draws nothing
    const QPointF half = QPointF(-along.y(), along.x()) * (width / 2 / length);
    const QPointF corners[4] = {from + half, to + half, to - half, from - half};
    for (const QPointF& p : corners)
        if (!Finite(p)) return;
    const uint32_t premultiplied = Premultiplied(colour);
    for (const QRect& clip : clip_) Band(corners, premultiplied, clip);
}

namespace {

// Adds the signed area a segment within one pixel row leaves to its right into `cover`, whose
// running sum along the row is then each pixel's coverage: the accumulation rasteriser of
// outline fonts. x relative to cover[0]'s left edge, y within [0, 1], downwards positive.
// x within [0, the clip's width]: whole parts by conversion, not by the library's floor and ceil.
[[gnu::always_inline]] inline void AccumulateSegment(float* cover, double x0, double y0, double x1,
                                                     double y1) {
    const double d = y1 - y0;
    if (d == 0) return;
    const double xa = std::min(x0, x1);
    const double xb = std::max(x0, x1);
    const int ia = static_cast<int>(xa);
    const int ib = static_cast<int>(xb) + (static_cast<int>(xb) < xb ? 1 : 0);
    if (ib <= ia + 1) {
        const double mid = 0.5 * (x0 + x1) - ia;
        cover[ia] += static_cast<float>(d * (1 - mid));
        cover[ia + 1] += static_cast<float>(d * mid);
        return;
    }
    const double s = 1 / (xb - xa);
    const double fa = xa - ia;
    const double a0 = 0.5 * s * (1 - fa) * (1 - fa);
    const double fb = xb - ib + 1;
    const double am = 0.5 * s * fb * fb;
    cover[ia] += static_cast<float>(d * a0);
    if (ib == ia + 2) {
        cover[ia + 1] += static_cast<float>(d * (1 - a0 - am));
    } else {
        const double a1 = s * (1.5 - fa);
        cover[ia + 1] += static_cast<float>(d * (a1 - a0));
        for (int k = ia + 2; k < ib - 1; ++k) cover[k] += static_cast<float>(d * s);
        const double a2 = a1 + (ib - ia - 3) * s;
        cover[ib - 1] += static_cast<float>(d * (1 - a2 - am));
    }
    cover[ib] += static_cast<float>(d * am);
}

}  // namespace

// The band's four edges, row by row: each edge's part within the row and the clip's columns is
// accumulated (parts left of the clip as a vertical edge on its left side, parts right of it
// dropped, as they colour nothing inside), then one pass along the row blends the coverage.
// `corners` go round the band: edges 0 and 2 are its sides, 1 and 3 its ends.
void ImageLines::Band(const QPointF corners[4], uint32_t colour, const QRect& clip) {
    double minX = corners[0].x(), maxX = minX, minY = corners[0].y(), maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x());
        maxX = std::max(maxX, corners[i].x());
        minY = std::min(minY, corners[i].y());
        maxY = std::max(maxY, corners[i].y());
    }
    const int left = clip.left();
    const int right = clip.right() + 1;  // exclusive
    if (maxX <= left || minX >= right) return;
    const double firstRow = std::max(Floor(minY), double(clip.top()));
    const double lastRow = std::min(Ceil(maxY) - 1, double(clip.bottom()));
    if (!(firstRow <= lastRow)) return;
    const size_t columns = static_cast<size_t>(right - left) + 2;
    if (cover_.size() < columns) cover_.assign(columns, 0.0f);
    float* cover = cover_.data();
    const double span = right - left;
    // Each edge once: its vertical extent and its slope, horizontal ones dropped.
    struct Edge {
        QPointF p, q;
        double top, bottom, dxdy;
    };
    Edge edges[4];
    int edgeCount = 0;
    const Edge* sides[2] = {};
    for (int i = 0; i < 4; ++i) {
        const QPointF p = corners[i], q = corners[(i + 1) % 4];
        if (p.y() == q.y()) continue;
        edges[edgeCount] = {p, q, std::min(p.y(), q.y()), std::max(p.y(), q.y()),
                            (q.x() - p.x()) / (q.y() - p.y())};
        if (i % 2 == 0) sides[i / 2] = &edges[edgeCount];
        ++edgeCount;
    }
    // The rows the two sides cross from top to bottom and no end touches: the rows of a steep
    // band. There the edges' loop below comes down to the sides' parts, each from one row
    // boundary to the next, and a boundary's x serves both rows it bounds.
    int steadyFirst = 1, steadyLast = 0;
    if (sides[0] && sides[1]) {
        // Within [firstRow, lastRow + 1] before the conversion: a side may end far away.
        steadyFirst = static_cast<int>(
            std::clamp(Ceil(std::max(sides[0]->top, sides[1]->top)), firstRow, lastRow + 1));
        steadyLast = static_cast<int>(std::clamp(
            Floor(std::min(sides[0]->bottom, sides[1]->bottom)) - 1, firstRow - 1, lastRow));
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            if (&e != sides[0] && &e != sides[1] && e.top < steadyLast + 1 &&
                e.bottom > steadyFirst)
                steadyLast = steadyFirst - 1;  // an end within: none (not met by a band)
        }
    }
    const auto boundaryX = [&](const Edge& e, int y) {
        return e.p.x() + (y - e.p.y()) * e.dxdy - left;
    };
    double xAbove[2] = {}, xBelow[2] = {};  // the sides' x at the row's top and bottom
    const bool opaque = qAlpha(colour) == 255;
    for (int row = static_cast<int>(firstRow); row <= static_cast<int>(lastRow); ++row) {
        // A steep band meets each row of a large image in memory far from the last one: ask for
        // the pixels a few rows ahead while this row is drawn.
        if (prefetch_ && row + kAhead <= steadyLast && row + kAhead >= steadyFirst) {
            for (const Edge* side : sides) {  // only they cross that row
                const double x = boundaryX(*side, row + kAhead);
                if (x >= 0 && x < span)
                    __builtin_prefetch(
                        bits_ + (row + kAhead) * stride_ + 4 * (left + static_cast<int>(x)), 1);
            }
        } else if (prefetch_ && row + kAhead <= lastRow) {
            const double ahead = row + kAhead + 0.5;
            for (int i = 0; i < edgeCount; ++i) {
                const Edge& e = edges[i];
                if (ahead < e.top || ahead > e.bottom) continue;
                const double x = e.p.x() + (ahead - e.p.y()) * e.dxdy;
                if (x >= left && x < right)
                    __builtin_prefetch(bits_ + (row + kAhead) * stride_ + 4 * static_cast<int>(x),
                                       1);
            }
        }
        double lo = span, hi = 0;  // the touched columns, relative to the clip's left side
        const auto add = [&](double xs, double ys, double xe, double ye)
            __attribute__((always_inline)) {
            lo = std::min(lo, std::min(xs, xe));
            hi = std::max(hi, std::max(xs, xe));
            AccumulateSegment(cover, xs, ys, xe, ye);
        };
        bool steady = false;
        if (row >= steadyFirst && row <= steadyLast) {
            for (int s = 0; s < 2; ++s) {  // the rows are taken in turn: the last one's bottom
                xAbove[s] = row > steadyFirst ? xBelow[s] : boundaryX(*sides[s], row);
                xBelow[s] = boundaryX(*sides[s], row + 1);
            }
            // Both sides within the clip's columns (so finite): what the loop below does with
            // them, from each edge's start to its end.
            steady = xAbove[0] >= 0 && xAbove[0] <= span && xBelow[0] >= 0 && xBelow[0] <= span &&
                     xAbove[1] >= 0 && xAbove[1] <= span && xBelow[1] >= 0 && xBelow[1] <= span;
            if (steady) {
                for (int s = 0; s < 2; ++s) {
                    if (sides[s]->p.y() < sides[s]->q.y())
                        add(xAbove[s], 0, xBelow[s], 1);
                    else
                        add(xBelow[s], 1, xAbove[s], 0);
                }
            }
        }
        for (int i = 0; i < edgeCount && !steady; ++i) {
            const Edge& e = edges[i];
            const QPointF p = e.p, q = e.q;
            const double ya = std::max(e.top, double(row));
            const double yb = std::min(e.bottom, double(row) + 1);
            if (!(ya < yb)) continue;
            const double dxdy = e.dxdy;
            // The part within the row, in the edge's own direction, relative to the clip.
            double ys = p.y() < q.y() ? ya : yb;
            double ye = p.y() < q.y() ? yb : ya;
            double xs = p.x() + (ys - p.y()) * dxdy - left;
            double xe = p.x() + (ye - p.y()) * dxdy - left;
            if (!std::isfinite(xs) || !std::isfinite(xe)) continue;  // a hostile slope
            ys -= row;
            ye -= row;
            const auto yAt = [&](double x) { return ys + (ye - ys) * (x - xs) / (xe - xs); };
            if ((xs < 0) != (xe < 0)) {
                const double y = yAt(0);
                if (xs < 0) {
                    add(0, ys, 0, y);
                    xs = 0;
                    ys = y;
                } else {
                    add(0, y, 0, ye);
                    xe = 0;
                    ye = y;
                }
            } else if (xs < 0) {
                add(0, ys, 0, ye);
                continue;
            }
            if ((xs > span) != (xe > span)) {
                const double y = yAt(span);
                if (xs > span) {
                    xs = span;
                    ys = y;
                } else {
                    xe = span;
                    ye = y;
                }
            } else if (xs > span) {
                hi = span;  // the band's inside runs on to the clip's right side
                continue;
            }
            add(xs, ys, xe, ye);
        }
        if (hi < lo) continue;
        const int from = static_cast<int>(lo);  // lo and hi are within [0, span]
        const int to = std::min(static_cast<int>(hi) + 1, right - left + 1);
        const int drawTo = std::min(to, right - left - 1);
        uchar* rowBits = bits_ + row * stride_;
        float sum = 0;
        int k = from;
        for (; k <= drawTo; ++k) {
            sum += cover[k];
            cover[k] = 0;
            const int coverage = static_cast<int>(std::min(std::abs(sum), 1.0f) * 255 + 0.5f);
            if (coverage <= 0) continue;
            uchar* pixel = rowBits + 4 * (left + k);
            if (!opaque)
                Blend(pixel, colour, coverage);
            else if (coverage == 255)
                *reinterpret_cast<uint32_t*>(pixel) = colour;
            else
                Mix(pixel, colour, coverage);
        }
        for (; k <= to; ++k) cover[k] = 0;  // past the clip: nothing to draw
    }
}

}  // namespace vemo
