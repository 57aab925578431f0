/*
 * Checks ImageHatch's inverted hatch fills against Qt's own painter, pixel by pixel. Each case
 * copies a backdrop whose pixels all differ. ImageHatch inverts the polygon in device pixels on
 * one copy, and DrawWithQt paints the same polygon through the world transform on the other. The
 * differing pixels are then counted, allowing up to kTieBreaks. Further tests check the hatch
 * bits, that far or non-finite corners are refused without writing, and the QPainterDC route with
 * pen, scrolling, zoom and clip.
 */
#include "render/qt/image_hatch.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "render/qt/qpainter_dc.h"

namespace vemo {
namespace {

// Every pixel a different colour, so an inversion anywhere shows.
QImage Backdrop(QImage::Format format, int w = 160, int h = 120) {
    // Each channel is masked into 0..255; for example (x, y) = (1, 2) gives qRgb(9, 13, 2).
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5 + 3 * x) & 255, (x * y) & 255));
    return image;
}

struct Mismatch {
    int count = 0;
    QPoint first{-1, -1};
};

// Reads the reference at this image's coordinates, so both images must be the same size.
Mismatch Compare(const QImage& ours, const QImage& reference) {
    Mismatch m;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) != reference.pixel(x, y) && m.count++ == 0) m.first = {x, y};
    return m;
}

// Qt's own drawing of an R2_NOT hatched polygon: white pattern composed by difference.
void DrawWithQt(QImage& image, const QTransform& world, const std::vector<QPointF>& points,
                Qt::BrushStyle style, bool pen, const QRegion& clip = {}) {
    QPainter p(&image);
    if (!clip.isEmpty()) p.setClipRegion(clip);
    p.setWorldTransform(world);
    // Difference against a white source gives 255 minus each channel, which is the inversion that
    // R2_NOT performs.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.setPen(pen ? QPen(Qt::white, 0) : QPen(Qt::NoPen));
    p.setBrush(QBrush(Qt::white, style));
    // Odd-even filling lets the self-crossing shapes (star, crossed band) leave holes where they
    // overlap twice.
    p.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

std::vector<QPointF> Star(QPointF c, double r, int tips, double turn) {
    std::vector<QPointF> points;
    for (int k = 0; k < tips; ++k) {
        // The step is (tips / 2) / tips of a full turn, using integer division. For 5 tips that is
        // 2/5 of a turn, or 144°, so the corners join into a self-crossing pentagram.
        const double a = turn + k * 2 * M_PI * (tips / 2) / tips;
        points.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return points;
}

// The 22-point outline a transformation's edit frame draws: two bent sides joined.
std::vector<QPointF> BentBand(QPointF corner, double w, double h, double bend) {
    std::vector<QPointF> points(22);
    for (int k = 0; k <= 10; ++k) {
        const double t = k / 10.0;
        // The bulge is zero at both ends and reaches bend at t = 0.5. The right side gets only 0.3
        // of it, so a bend larger than the width can make the sides cross.
        const double push = bend * 4 * t * (1 - t);
        // The left side fills indices 0..10 top to bottom and the right side fills 21..11, so the
        // outline runs down one side and back up the other.
        points[k] = {corner.x() + push, corner.y() + h * t};
        points[21 - k] = {corner.x() + w + push * 0.3, corner.y() + h * t};
    }
    return points;
}

struct Shape {
    std::string name;
    std::vector<QPointF> points;  // in the world's coordinates
};

std::vector<Shape> Shapes(const QTransform& world) {
    // Shapes are made in device pixels and carried back into the world's coordinates.
    const QTransform back = world.inverted();
    auto in = [&](std::vector<QPointF> device) {
        // The lambda takes its vector by value, maps each point through the inverse, and returns
        // the copy.
        for (QPointF& p : device) p = back.map(p);
        return device;
    };
    std::vector<Shape> shapes{
        {"triangle", in({{10.3, 5.7}, {150.2, 40.1}, {30.6, 110.9}})},
        {"star", in(Star({80.4, 60.2}, 55.3, 5, 0.3))},
        {"bent band", in(BentBand({20.2, 8.9}, 90.7, 100.3, 37.1))},
        {"crossed band", in(BentBand({40.6, -20.3}, 50.2, 160.1, 90.4))},
        {"beyond the image", in({{-500.2, -300.7}, {700.1, 10.3}, {90.8, 900.6}})},
        {"integer corners", in({{10, 10}, {100, 10}, {100, 80}, {10, 80}})},
        {"half pixel corners", in({{10.5, 10.5}, {100.5, 10.5}, {60.5, 90.5}, {10.5, 70.5}})},
    };
    // A fixed seed gives the same random shapes on every run. The range -20..180 reaches past the
    // 160 x 120 picture on all sides.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> along(-20, 180);
    for (int n = 0; n < 12; ++n) {
        std::vector<QPointF> device;
        // Shape n has 3 + n corners, so 3 to 14 in all.
        for (int k = 0; k < 3 + n; ++k) device.emplace_back(along(random), along(random));
        shapes.push_back({"random " + std::to_string(n), in(device)});
    }
    return shapes;
}

// Device transforms as the view and the tests use them: moves, scales with y upwards.
std::vector<QTransform> Worlds() {
    // The arguments are (m11, m12, m21, m22, dx, dy). A negative m22 turns y upwards, and the last
    // transform mirrors x.
    return {QTransform(),
            QTransform::fromTranslate(3, -5),
            QTransform::fromTranslate(2.5, 7.4),
            QTransform(0.05, 0, 0, -0.05, -13.3, 7.7),
            QTransform(0.0378, 0, 0, -0.0378, 41, 1100),
            QTransform(1.3, 0, 0, 0.7, 2.6, 11.2),
            QTransform(-2, 0, 0, 1, 170.25, -3)};
}

// The engine steps its edges from row to row in fixed point, so a crossing within a hair of a
// pixel centre may fall the other way: a pixel on the outline, now and then.
constexpr int kTieBreaks = 2;

TEST(ImageHatch, InvertsThePixelsQtInvertsForAHatchedPolygon) {
    // This runs 2 formats × 7 worlds × 19 shapes × 4 styles, which is 1064 comparisons.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const QTransform& world : Worlds())
            for (const Shape& shape : Shapes(world))
                for (const Qt::BrushStyle style :
                     {Qt::DiagCrossPattern, Qt::FDiagPattern, Qt::HorPattern, Qt::CrossPattern}) {
                    QImage ours = Backdrop(format);
                    QImage reference = ours;
                    std::vector<QPointF> device;
                    // ImageHatch takes device points, while Qt gets the world points plus the
                    // world transform, so both draw the same device polygon.
                    for (const QPointF& p : shape.points) device.push_back(world.map(p));
                    // An origin is expected for every axis-aligned world here; the rotated
                    // transform at the end of the next test gives none.
                    const std::optional<QPoint> origin = ImageHatch::PatternOrigin(world);
                    ASSERT_TRUE(origin);
                    // The clip is the whole image, given as a single rectangle.
                    ImageHatch(ours, {ours.rect()})
                        .InvertPolygon(device, ImageHatch::PatternOf(style), *origin);
                    DrawWithQt(reference, world, shape.points, style, false);
                    const Mismatch m = Compare(ours, reference);
                    EXPECT_LE(m.count, kTieBreaks)
                        << shape.name << " style " << style << " world " << world.m11() << ","
                        << world.dx() << "," << world.dy() << " format " << format << " first at "
                        << m.first.x() << "," << m.first.y();
                }
}

TEST(ImageHatch, PatternsAreQtsHatches) {
    // Spot checks of what the probe read from Qt: lines every 8 pixels, crossing diagonals.
    const HatchBits hor = ImageHatch::PatternOf(Qt::HorPattern);
    int horRows = 0;
    // A full row adds 1, an empty row adds 0, and any partly set row adds 100, so the total is 1
    // only when exactly one row is full and all the others are empty.
    for (const uint8_t row : hor) horRows += row == 0xff ? 1 : (row == 0 ? 0 : 100);
    EXPECT_EQ(horRows, 1);
    const HatchBits cross = ImageHatch::PatternOf(Qt::DiagCrossPattern);
    // Two crossing diagonals set exactly two bits in each of the 8 rows.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(std::popcount(cross[y]), 2) << y;
    EXPECT_EQ(ImageHatch::PatternOf(Qt::SolidPattern), HatchBits{});
    EXPECT_FALSE(ImageHatch::PatternOrigin(QTransform().rotate(30)));
}

TEST(ImageHatch, FarOrNonFiniteCornersWriteNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each value becomes the middle corner of a triangle whose other corners lie inside the
    // picture.
    for (const QPointF far : {QPointF(1e300, 5), QPointF(5, -1e9), QPointF(inf, 0), QPointF(0, nan),
                              QPointF(-inf, -inf)}) {
        QImage image = Backdrop(QImage::Format_RGB32);
        const QImage before = image;
        const std::vector<QPointF> points{{10, 10}, far, {100, 90}};
        // A refused polygon returns false and must leave every pixel as it was.
        EXPECT_FALSE(ImageHatch(image, {image.rect()})
                         .InvertPolygon(points, ImageHatch::PatternOf(Qt::DiagCrossPattern), {}));
        EXPECT_EQ(image, before);
    }
}

// The context's route for an R2_NOT hatched polygon (the transformation's edit frame) against
// Qt's own drawing of the same polygon: fill, outline, pattern phase, clip.
TEST(ImageHatch, ContextDrawsQtsPictureOfAnInvertedHatchedPolygon) {
    struct Case {
        const char* name;
        Point origin;
        int zoom;
        bool pen;
        QRegion clip;
    };
    const std::vector<Case> cases{
        {"plain", {0, 0}, 100, true, {}},
        {"scrolled, no pen", {-37, 23}, 100, false, {}},
        {"zoomed", {-1001, -203}, 300, true, {}},
        {"zoomed out", {5, 7}, 25, true, {}},
        {"two clip rectangles",
         {-11, 3},
         100,
         true,
         QRegion(5, 7, 60, 40) + QRegion(90, 50, 50, 60)},
    };
    const std::vector<Point> bent{{-120, 80},    {300, -40},   {900, 200},  {1500, -300},
                                  {1700, -1100}, {900, -1500}, {200, -900}, {600, -500}};
    // The middle corners lie at the limits of int32, far outside any zoom's picture.
    const std::vector<Point> far{{-120, 80}, {INT32_MAX, -40}, {900, INT32_MIN}};
    for (const Case& c : cases)
        for (const auto* points : {&bent, &far}) {
            QImage ours = Backdrop(QImage::Format_RGB32, 200, 150);
            QImage reference = ours;
            QTransform world;
            {
                QPainter painter(&ours);
                if (!c.clip.isEmpty()) painter.setClipRegion(c.clip);
                QPainterDC dc(&painter, {200, 150, 200, 150, 254, 254}, false);
                dc.SetWindowExt({2100, 2970});
                // The negative viewport height turns y upwards. At zoom 300 this gives 6300 by
                // -8910 over 2100 by 2970, so sx = 3 and sy = -3.
                dc.SetViewportExt({2100 * c.zoom / 100, -2970 * c.zoom / 100});
                dc.SetViewportOrg(c.origin);
                const double sx = double(dc.GetViewportExt().cx) / dc.GetWindowExt().cx;
                const double sy = double(dc.GetViewportExt().cy) / dc.GetWindowExt().cy;
                // The reference transform rebuilds the context's mapping from its extents, with
                // the viewport origin as the translation.
                world = QTransform(sx, 0, 0, sy, c.origin.x, c.origin.y);
                dc.SetRop2Not(true);
                dc.SelectPen(c.pen ? kBlackPen : kNullPen);
                dc.SelectBrush(Brush::Hatched(HatchStyle::DiagCross, 0));
                // A transparent background means only the hatch lines invert, matching
                // DrawWithQt's brush, which has no background.
                dc.SetBkMode(BkMode::Transparent);
                dc.Polygon(*points);
            }
            std::vector<QPointF> qtPoints;
            for (const Point& p : *points) qtPoints.emplace_back(p.x, p.y);
            DrawWithQt(reference, world, qtPoints, Qt::DiagCrossPattern, c.pen, c.clip);
            const Mismatch m = Compare(ours, reference);
            // Failures are labelled with the case name, a " far" tag for the extreme corners, and
            // the first differing pixel.
            EXPECT_LE(m.count, kTieBreaks) << c.name << (points == &far ? " far" : "")
                                           << " first at " << m.first.x() << "," << m.first.y();
        }
}

}  // namespace
}  // namespace vemo
