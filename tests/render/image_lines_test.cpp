#include "render/qt/image_lines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace vemo {
namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr QRgb kCanary = 0xFF123456;

QImage Paper(QImage::Format format = QImage::Format_RGB32) {
    QImage image(160, 120, format);
    image.fill(kPaper);
    return image;
}

// Less ink than this in a pixel is a rounding of the coverage, not a pixel painted.
constexpr double kFaint = 12 / 255.0;

double InkOf(QRgb p) {
    return (255 - std::min({qRed(p), qGreen(p), qBlue(p)})) / 255.0;
}

struct Difference {
    int inkedOnlyInOne = 0;  // pixels visibly painted in one picture and white in the other
    int inked = 0;           // pixels painted in the reference
    int worst = 0;           // the largest channel difference
    int offByAQuarter = 0;   // pixels off by more than 64
    double ink = 0;          // the reference's ink, in pixels' worth of the darkest channel
    double ourInk = 0;
};

Difference Compare(const QImage& ours, const QImage& reference) {
    Difference d;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb p = ours.pixel(x, y), q = reference.pixel(x, y);
            if (q != kPaper) ++d.inked;
            if ((p == kPaper && InkOf(q) > kFaint) || (q == kPaper && InkOf(p) > kFaint))
                ++d.inkedOnlyInOne;
            const int c = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            d.worst = std::max(d.worst, c);
            if (c > 64) ++d.offByAQuarter;
            d.ink += InkOf(q);
            d.ourInk += InkOf(p);
        }
    }
    return d;
}

QImage DrawnByQt(const std::function<void(QPainter&)>& draw, QRect clip = {}) {
    QImage image = Paper();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!clip.isNull()) painter.setClipRect(clip);
    draw(painter);
    return image;
}

struct LineCase {
    QPointF from, to;
};

// Directions all round (x-major, y-major, the diagonals, axis-parallel both ways), lengths from
// under a pixel to across the picture, and ends at whole, half and odd fractions of pixels.
std::vector<LineCase> LineTable() {
    std::vector<LineCase> cases;
    const QPointF centre(80.3, 60.7);
    for (double length : {0.6, 3.0, 17.25, 70.0}) {
        for (int step = 0; step < 16; ++step) {
            const double angle = step * M_PI / 8 + 0.05 * (step % 3);
            const QPointF along(std::cos(angle) * length / 2, std::sin(angle) * length / 2);
            for (QPointF offset :
                 {QPointF(0, 0), QPointF(0.5, 0.5), QPointF(0.13, 0.71), QPointF(-0.38, 0.26)})
                cases.push_back({centre + offset - along, centre + offset + along});
        }
    }
    cases.push_back({{10, 20}, {150, 20}});      // along a row's top edge
    cases.push_back({{10, 20.5}, {150, 20.5}});  // through its pixel centres
    cases.push_back({{40.5, 5}, {40.5, 115}});
    cases.push_back({{40, 115}, {40, 5}});
    return cases;
}

std::string Describe(const LineCase& c) {
    return "(" + std::to_string(c.from.x()) + ", " + std::to_string(c.from.y()) + ") -> (" +
           std::to_string(c.to.x()) + ", " + std::to_string(c.to.y()) + ")";
}

// A hairline as the raster engine's cosmetic pen draws it: the same pixels inked (but for the
// faintest at the ends), no pixel off by more than a quarter of the range, the same ink.
TEST(ImageLines, HairlinesMatchTheCosmeticPen) {
    const QRgb blue = qRgb(0, 0, 255);
    for (const LineCase& c : LineTable()) {
        QImage ours = Paper();
        ImageLines(ours, {ours.rect()}).Hairline(c.from, c.to, blue);
        const QImage qt = DrawnByQt([&](QPainter& p) {
            p.setPen(QPen(QColor(blue), 0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c.from, c.to);
        });
        const Difference d = Compare(ours, qt);
        EXPECT_LE(d.inkedOnlyInOne, 4) << Describe(c);
        EXPECT_LE(d.worst, 64) << Describe(c);
        EXPECT_NEAR(d.ourInk, d.ink, 0.05 * d.ink + 0.5) << Describe(c);
    }
}

// A polyline as the cosmetic pen strokes it: the caps only at its two ends, no doubled ink at
// the corners (sharp turns, short segments, a turn back on itself).
TEST(ImageLines, HairPolylinesMatchTheCosmeticPen) {
    const QRgb green = qRgb(0, 140, 0);
    const std::vector<std::vector<QPointF>> table = {
        {{10.3, 10.7}, {60.2, 40.1}, {110.6, 12.4}, {150.1, 90.3}},
        {{20, 100}, {25, 20.5}, {30.5, 100}, {35.2, 20.2}, {40.7, 100.1}},
        {{80.4, 60.4}, {83.1, 61.2}, {84.9, 64.3}, {83.2, 67.8}, {79.6, 68.2}, {77.1, 65.5}},
        {{15.25, 30.75}, {140.5, 30.75}, {20.1, 31.6}},
        {{50.5, 5.5}, {50.5, 115.5}},
    };
    for (const auto& points : table) {
        QImage ours = Paper();
        ImageLines(ours, {ours.rect()}).HairPolyline(points, green);
        const QImage qt = DrawnByQt([&](QPainter& p) {
            p.setPen(QPen(QColor(green), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(points.data(), static_cast<int>(points.size()));
        });
        const Difference d = Compare(ours, qt);
        const std::string where = Describe({points.front(), points.back()});
        EXPECT_LE(d.inkedOnlyInOne, 2 + static_cast<int>(points.size())) << where;
        EXPECT_LE(d.worst, 16) << where;
        EXPECT_NEAR(d.ourInk, d.ink, 0.03 * d.ink + 0.5) << where;
    }
}

// A wide flat-capped line as the raster engine fills it: the same pixels, coverage by area.
TEST(ImageLines, FlatLinesMatchTheRasterEngine) {
    const QRgb red = qRgb(200, 0, 0);
    for (double width : {1.0, 2.6, 7.0}) {
        for (const LineCase& c : LineTable()) {
            QImage ours = Paper();
            ImageLines(ours, {ours.rect()}).FlatLine(c.from, c.to, width, red);
            const QImage qt = DrawnByQt([&](QPainter& p) {
                p.setPen(QPen(QColor(red), width, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(c.from, c.to);
            });
            const Difference d = Compare(ours, qt);
            EXPECT_LE(d.inkedOnlyInOne, 2 + d.inked / 20) << width << " " << Describe(c);
            EXPECT_LE(d.worst, 64) << width << " " << Describe(c);
            EXPECT_NEAR(d.ourInk, d.ink, 0.03 * d.ink + 0.5) << width << " " << Describe(c);
        }
    }
}

// Clipped to one rectangle or to a region of several: the same pixels as the painter's clip
// gives, and not one pixel written outside it.
TEST(ImageLines, HonoursTheClipExactly) {
    const QRgb green = qRgb(0, 140, 0);
    QRegion twoParts = QRegion(30, 25, 50, 40) + QRegion(95, 70, 40, 30);
    const std::vector<QRegion> clips = {QRegion(30, 25, 50, 40), QRegion(79, 0, 1, 120),
                                        QRegion(0, 60, 160, 1), twoParts};
    for (const QRegion& clip : clips) {
        const std::vector<QRect> rects(clip.begin(), clip.end());
        const std::vector<LineCase> table = LineTable();
        for (double width : {0.0, 1.0, 4.5}) {
            for (size_t i = 0; i < table.size(); i += 3) {
                const LineCase& c = table[i];
                QImage ours = Paper();
                ImageLines lines(ours, rects);
                if (width == 0)
                    lines.Hairline(c.from, c.to, green);
                else
                    lines.FlatLine(c.from, c.to, width, green);
                QImage qt = Paper();
                {
                    QPainter p(&qt);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setClipRegion(clip);
                    p.setPen(QPen(QColor(green), width, Qt::SolidLine,
                                  width == 0 ? Qt::RoundCap : Qt::FlatCap));
                    p.drawLine(c.from, c.to);
                }
                const Difference d = Compare(ours, qt);
                EXPECT_LE(d.inkedOnlyInOne, 2 + d.inked / 20) << width << " " << Describe(c);
                EXPECT_LE(d.worst, 64) << width << " " << Describe(c);
                int outside = 0;
                for (int y = 0; y < ours.height(); ++y)
                    for (int x = 0; x < ours.width(); ++x)
                        if (!clip.contains(QPoint(x, y)) && ours.pixel(x, y) != kPaper) ++outside;
                EXPECT_EQ(outside, 0) << width << " " << Describe(c);
            }
        }
    }
}

// Far, huge and not-finite coordinates, and absurd widths, draw only inside the clip (here a
// rectangle inside a picture of another colour, in both pixel formats) or nothing at all.
TEST(ImageLines, HostileCoordinatesNeverWriteOutsideTheClip) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = std::numeric_limits<double>::max();
    const std::vector<double> values = {-1e300,       -1e12, -2147483648.0, -0.5,  50.25,
                                        2147483647.0, 3e9,   1e15,          big,   -big,
                                        inf,          -inf,  nan,           1e-300};
    const QRect clip(20, 15, 100, 80);
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage image(160, 120, format);
        image.fill(kCanary);
        QImage inside(clip.size(), format);
        inside.fill(kPaper);
        QPainter(&image).drawImage(clip.topLeft(), inside);
        ImageLines lines(image, {clip});
        for (double a : values) {
            for (double b : values) {
                lines.Hairline({a, 60.5}, {b, 40.2}, 0xff000000);
                lines.Hairline({70.3, a}, {b, 33.3}, 0xff000000);
                lines.Hairline({a, b}, {b, a}, 0xff000000);
                for (double width : {0.7, 3.0, 1e9, big, inf, nan}) {
                    lines.FlatLine({a, 50.5}, {b, 70.2}, width, 0xff000000);
                    lines.FlatLine({60.3, a}, {40.1, b}, width, 0xff000000);
                    lines.FlatLine({a, b}, {b, a}, width, 0xff000000);
                }
            }
        }
        int written = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!clip.contains(x, y) && image.pixel(x, y) != kCanary) ++written;
        EXPECT_EQ(written, 0) << format;
        // Lines from afar still draw the part that crosses the clip.
        EXPECT_NE(image.pixel(60, 60), kPaper) << format;
    }
}

// A line of far ends is drawn where it crosses the picture, as a near line along it is.
TEST(ImageLines, FarEndsDrawTheCrossingPart) {
    QImage far = Paper(), near = Paper();
    // y = 60.5 + 2e-8 x: within a millionth of a pixel of row 60's centres across the picture.
    ImageLines(far, {far.rect()}).Hairline({-1e9, 40.5}, {1e9, 80.5}, 0xff000000);
    ImageLines(near, {near.rect()}).Hairline({-10, 60.5}, {170, 60.5}, 0xff000000);
    const Difference d = Compare(far, near);
    EXPECT_LE(d.worst, 4);
    EXPECT_NEAR(d.ink, 160, 1);
}

// A line well inside a single clip rectangle is drawn without any test against the clip. It must
// give the pixels a clip of several rectangles covering the same picture gives, to the bit: a
// repaint of part of the view must not change what the whole paint drew.
TEST(ImageLines, LinesInsideOneRectangleAreDrawnAsUnderSeveral) {
    const std::vector<QRect> whole = {QRect(0, 0, 160, 120)};
    const std::vector<QRect> parts = {QRect(0, 0, 160, 30), QRect(0, 30, 57, 90),
                                      QRect(57, 30, 103, 90)};
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const LineCase& c : LineTable()) {
            QImage one = Paper(format), several = Paper(format);
            for (auto [image, clip] : {std::pair{&one, &whole}, std::pair{&several, &parts}}) {
                ImageLines lines(*image, *clip);
                lines.Hairline(c.from, c.to, qRgb(0, 0, 255));
                lines.HairPolyline(std::vector<QPointF>{c.to, c.from + QPointF(3.3, 1.7), c.from},
                                   qRgb(200, 40, 0));
                lines.FlatLine(c.from + QPointF(0.4, -0.8), c.to, 1.0, qRgb(0, 120, 0));
                lines.Hairline(c.to, c.to, qRgb(90, 0, 90));  // a dot
            }
            EXPECT_EQ(one, several) << format << " " << Describe(c);
        }
    }
}

// The rows of a steep wide line that only its two sides cross are drawn from the sides alone.
// Under clip rectangles one pixel wide no side's part lies within a rectangle with the other,
// so every row takes the general way: the pictures must still be the same to the bit.
TEST(ImageLines, WideLinesAreTheSameUnderColumnsOfOnePixel) {
    const std::vector<QRect> whole = {QRect(0, 0, 160, 120)};
    const std::vector<QRect> columns = [] {
        std::vector<QRect> out;
        for (int x = 0; x < 160; ++x) out.push_back(QRect(x, 0, 1, 120));
        return out;
    }();
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const LineCase& c : LineTable()) {
            QImage one = Paper(format), several = Paper(format);
            for (auto [image, clip] : {std::pair{&one, &whole}, std::pair{&several, &columns}}) {
                ImageLines lines(*image, *clip);
                lines.FlatLine(c.from, c.to, 1.5, qRgb(0, 120, 0));
                lines.FlatLine(c.to + QPointF(0.3, 0.2), c.from, 4.2, qRgba(0, 0, 90, 160));
            }
            EXPECT_EQ(one, several) << format << " " << Describe(c);
        }
    }
}

}  // namespace
}  // namespace vemo
