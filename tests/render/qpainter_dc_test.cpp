#include "render/qt/qpainter_dc.h"
#include "render/recording_dc.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace vemo {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// A 400 x 300 pixel white picture at 10 pixels per millimetre, so that at 100 % one document
// unit (0.1 mm) is one pixel. No antialiasing: pixels are either painted or not.
QImage MakeImage() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(kWhite);
    return image;
}

// The view's mapping for an A4 page at `zoom` percent, origin moved by `origin` pixels.
void MapLikeView(DeviceContext& dc, int zoom, Point origin = {}) {
    dc.SetWindowExt({2100, 2970});
    dc.SetViewportExt({2100 * dc.HorizontalPixels() / (10 * dc.HorizontalSizeMm()) * zoom / 100,
                       2970 * dc.VerticalPixels() / (-10 * dc.VerticalSizeMm()) * zoom / 100});
    dc.SetViewportOrg(origin);
}

QImage Draw(int zoom, Point origin, const std::function<void(DeviceContext&)>& draw) {
    QImage image = MakeImage();
    QPainter painter(&image);
    {
        QPainterDC dc(&painter);
        MapLikeView(dc, zoom, origin);
        draw(dc);
    }
    painter.end();
    return image;
}

int DarkRowsInColumn(const QImage& image, int x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != kWhite) ++n;
    return n;
}

// The smallest rectangle holding every pixel that is not white.
QRect InkBounds(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(QPainterDC, TakesItsCapsFromThePaintDevice) {
    QImage image = MakeImage();
    QPainter painter(&image);
    QPainterDC dc(&painter);
    EXPECT_EQ(dc.Caps(), (DeviceCaps{400, 300, 40, 30, 254, 254}));
    EXPECT_FALSE(dc.IsPrinting());
    MapLikeView(dc, 100, {-20, -10});
    EXPECT_EQ(dc.GetClipBox(), (Rect{20, -10, 420, -310}));
    dc.SetUpdateRect(QRect(100, 50, 10, 20));
    EXPECT_EQ(dc.GetClipBox(), (Rect{120, -60, 130, -80}));
}

TEST(QPainterDC, HairlineLandsOnTheMappedPixel) {
    // Document (50, -100) to (150, -100), viewport origin (10, 20): device row 120, x 60..160.
    const QImage image = Draw(100, {10, 20}, [](DeviceContext& dc) {
        dc.MoveTo({50, -100});
        dc.LineTo({150, -100});
    });
    EXPECT_EQ(image.pixel(100, 120), kBlack);
    EXPECT_EQ(image.pixel(100, 119), kWhite);
    EXPECT_EQ(image.pixel(100, 121), kWhite);
    EXPECT_EQ(InkBounds(image), QRect(QPoint(60, 120), QPoint(160, 120)));
}

TEST(QPainterDC, PenWidthScalesWithTheZoom) {
    const struct {
        int zoom;
        int32_t width;
        int pixels;
    } cases[] = {{100, 4, 4}, {200, 4, 8}, {50, 4, 2}, {100, 20, 20}, {25, 1, 1}, {400, 0, 1}};
    for (const auto& c : cases) {
        const QImage image = Draw(c.zoom, {}, [&](DeviceContext& dc) {
            dc.SelectPen(Pen::Solid(c.width, Rgb(0, 0, 255)));
            dc.MoveTo({0, -60});
            dc.LineTo({1000, -60});
        });
        EXPECT_EQ(DarkRowsInColumn(image, 50), c.pixels) << c.zoom << "% width " << c.width;
    }
}

TEST(QPainterDC, EllipseIsFilledWithTheBrush) {
    // A disc of radius 50 about (200, -150), the way circles are drawn: null pen, black brush.
    const QImage image = Draw(100, {}, [](DeviceContext& dc) {
        dc.SelectPen(kNullPen);
        dc.SelectBrush(Brush::Solid(Rgb(255, 0, 0)));
        dc.Ellipse({150, -100, 250, -200});
    });
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(200, 150), red);
    EXPECT_EQ(image.pixel(154, 150), red);
    EXPECT_EQ(image.pixel(200, 196), red);
    EXPECT_EQ(image.pixel(144, 150), kWhite);
    EXPECT_EQ(image.pixel(155, 105), kWhite);  // inside the box, outside the disc
    EXPECT_EQ(InkBounds(image), QRect(150, 100, 100, 100));
}

// Antialiased raster drawing keeps lines and draws them together, draws wide ones flat with
// stamped round ends and stamps small ellipses. The picture must be Qt's own drawing of the
// same figures but for antialiasing at their edges: the same pixels inked, no pixel off by
// more than half the range, and few off by more than a quarter.
TEST(QPainterDC, AntialiasedPictureMatchesDirectDrawing) {
    const QColor blue(0, 0, 255);
    // Unclipped, one rectangle, and a region of several (the view repaints its dirty region),
    // cutting lines and marks. The lines are written straight into the image's pixels: nothing
    // may land outside the clip.
    const std::vector<QRegion> clips = {
        QRegion(), QRegion(70, 40, 150, 110),
        QRegion(0, 0, 130, 90) + QRegion(180, 100, 90, 120) + QRegion(300, 20, 7, 250)};
    for (const QRegion& clip : clips) {
        const std::vector<Point> thread = {{20, -30},  {95, -80},  {140, -35}, {210, -150},
                                           {260, -60}, {330, -95}, {335, -250}};
        const auto viaContext = [&](QImage& image) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            if (!clip.isEmpty()) painter.setClipRegion(clip);
            QPainterDC dc(&painter);
            MapLikeView(dc, 141, {3, -2});
            for (int32_t width : {4, 0}) {
                dc.SelectPen(Pen::Solid(width, 0xFF0000));  // blue: COLORREF is 0x00BBGGRR
                dc.MoveTo(thread[0]);
                for (size_t i = 1; i < thread.size(); ++i) dc.LineTo(thread[i]);
            }
            dc.SelectPen(Pen::Solid(2, 0));
            dc.SelectBrush(kWhiteBrush);
            for (const Point& p : thread) dc.Ellipse({p.x - 9, p.y + 9, p.x + 9, p.y - 9});
            dc.SelectPen(kBlackPen);
            dc.SelectBrush(kBlackBrush);
            for (const Point& p : thread) dc.Ellipse({p.x - 3, p.y + 3, p.x + 3, p.y - 3});
        };
        const auto direct = [&](QImage& image) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            if (!clip.isEmpty()) painter.setClipRegion(clip);
            RecordingDC mapping(QPainterDC::CapsOf(image));
            MapLikeView(mapping, 141, {3, -2});
            const double sx = double(mapping.GetViewportExt().cx) / mapping.GetWindowExt().cx;
            const double sy = double(mapping.GetViewportExt().cy) / mapping.GetWindowExt().cy;
            painter.setWorldTransform(QTransform(sx, 0, 0, sy, 3, -2));
            QPolygonF line;
            for (const Point& p : thread) line << QPointF(p.x, p.y);
            painter.setPen(QPen(blue, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            for (int i = 1; i < line.size(); ++i) painter.drawLine(line[i - 1], line[i]);
            painter.setPen(QPen(blue, 0));
            for (int i = 1; i < line.size(); ++i) painter.drawLine(line[i - 1], line[i]);
            painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::white);
            for (const QPointF& p : line) painter.drawEllipse(p, 9, 9);
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::black);
            for (const QPointF& p : line) painter.drawEllipse(p, 3, 3);
        };
        QImage a = MakeImage(), b = MakeImage();
        viaContext(a);
        direct(b);
        int inkedOnlyInOne = 0, offByAQuarter = 0, maxDifference = 0, inked = 0, outside = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (p != kWhite) ++inked;
                if (p != kWhite && !clip.isEmpty() && !clip.contains(QPoint(x, y))) ++outside;
                if ((p == kWhite) != (q == kWhite)) ++inkedOnlyInOne;
                const int d =
                    std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
                maxDifference = std::max(maxDifference, d);
                if (d > 64) ++offByAQuarter;
            }
        }
        ASSERT_GT(inked, 900);
        EXPECT_LE(inkedOnlyInOne, inked / 100) << clip.rectCount();
        EXPECT_LE(maxDifference, 128) << clip.rectCount();
        EXPECT_LE(offByAQuarter, inked / 200) << clip.rectCount();
        EXPECT_EQ(outside, 0) << clip.rectCount();
    }
}

// Lines drawn one by one are kept and drawn together, a few thousand at a time; a wide line's
// pixels must not depend on where that cuts a thread (nor on which lines before it a band of a
// paint skipped): each joint gets its disc once.
TEST(QPainterDC, WideLinesGiveTheSamePixelsWhereverTheKeptLinesAreCut) {
    const auto paint = [](int linesBefore) {
        QImage image = MakeImage();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterDC dc(&painter);
        MapLikeView(dc, 141, {3, -2});
        dc.SelectPen(Pen::Solid(4, 0xFF0000));
        for (int i = 0; i < linesBefore; ++i) {  // far off the picture
            dc.MoveTo({-5000, -i});
            dc.LineTo({-4000, -i});
        }
        dc.MoveTo({20, -30});
        for (int i = 1; i <= 12; ++i) dc.LineTo({20 + 22 * i, i % 2 == 0 ? -30 : -140});
        return image;
    };
    const QImage whole = paint(0);
    ASSERT_NE(InkBounds(whole), QRect());
    for (const int before : {4090, 4094}) EXPECT_EQ(paint(before), whole) << before;
}

// What the painter draws takes the pen selected for it, also when the lines before it were
// written into the pixels without the painter (antialiased) and after a text in another colour.
TEST(QPainterDC, EachOutlineTakesThePenSelectedForIt) {
    constexpr ColorRef kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
    // The channel (0 red, 1 green, 2 blue) of the most inked pixel within `r`.
    const auto inkIn = [](const QImage& image, const QRect& r) {
        int most = 0;
        QRgb darkest = kWhite;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                const int ink = 3 * 255 - qRed(p) - qGreen(p) - qBlue(p);
                if (ink > most) {
                    most = ink;
                    darkest = p;
                }
            }
        const int channels[3] = {qRed(darkest), qGreen(darkest), qBlue(darkest)};
        return most == 0 ? -1 : int(std::max_element(channels, channels + 3) - channels);
    };
    for (const bool antialiased : {false, true}) {
        QImage image = MakeImage();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        {
            QPainterDC dc(&painter);
            MapLikeView(dc, 100);
            dc.SelectBrush(kNullBrush);
            dc.SelectPen(Pen::Solid(1, kRed));
            dc.MoveTo({10, -10});
            dc.LineTo({390, -10});
            dc.SelectPen(Pen::Solid(1, kBlue));
            dc.Rectangle({20, -30, 120, -90});
            dc.SetTextColor(kGreen);
            dc.TextOut({150, -30}, "x");
            dc.Polygon({{20, -150}, {120, -150}, {70, -250}});
            dc.SelectPen(Pen::Solid(1, kRed));
            dc.Polyline({{200, -150}, {300, -150}, {250, -250}});
        }
        painter.end();
        EXPECT_EQ(inkIn(image, {10, 8, 380, 5}), 0) << antialiased;       // the red line
        EXPECT_EQ(inkIn(image, {18, 28, 105, 65}), 2) << antialiased;     // the blue rectangle
        EXPECT_EQ(inkIn(image, {145, 25, 40, 40}), 1) << antialiased;     // the green text
        EXPECT_EQ(inkIn(image, {18, 148, 105, 105}), 2) << antialiased;   // the blue triangle
        EXPECT_EQ(inkIn(image, {198, 148, 105, 105}), 0) << antialiased;  // the red polyline
    }
}

TEST(QPainterDC, PolygonFillsEvenOdd) {
    const QImage image = Draw(100, {}, [](DeviceContext& dc) {
        dc.SelectPen(kNullPen);
        dc.SelectBrush(kBlackBrush);
        dc.Polygon({{0, 0},
                    {100, 0},
                    {100, -100},
                    {0, -100},
                    {0, 0},
                    {25, -25},
                    {25, -75},
                    {75, -75},
                    {75, -25},
                    {25, -25}});
    });
    EXPECT_EQ(image.pixel(10, 50), kBlack);
    EXPECT_EQ(image.pixel(50, 50), kWhite);
}

TEST(QPainterDC, NotRasterOperationInvertsAndUndoes) {
    QImage image = MakeImage();
    image.setPixel(30, 30, qRgb(255, 0, 0));
    QPainter painter(&image);
    {
        QPainterDC dc(&painter);
        MapLikeView(dc, 100);
        dc.SetRop2Not(true);
        dc.SelectPen(kBlackPen);
        dc.SelectBrush(Brush::Solid(Rgb(0, 255, 0)));  // colour does not matter under R2_NOT
        dc.Rectangle({20, -20, 60, -60});
    }
    painter.end();
    EXPECT_EQ(image.pixel(40, 40), kBlack);
    EXPECT_EQ(image.pixel(30, 30), qRgb(0, 255, 255));
    painter.begin(&image);
    {
        QPainterDC dc(&painter);
        MapLikeView(dc, 100);
        dc.SetRop2Not(true);
        dc.Rectangle({20, -20, 60, -60});
    }
    painter.end();
    EXPECT_EQ(image.pixel(40, 40), kWhite);
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(InkBounds(image), QRect(30, 30, 1, 1));
}

// A 2 x 2 picture, 24 bits per pixel, rows stored bottom-up and padded to 4 bytes, as a DIB.
Bitmap TwoByTwo() {
    std::vector<uint8_t> info(40, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) info[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);   // biSize
    put32(4, 2);    // biWidth
    put32(8, 2);    // biHeight: bottom-up
    info[12] = 1;   // biPlanes
    info[14] = 24;  // biBitCount
    put32(20, 16);  // biSizeImage
    // Bottom row: blue, white; top row: red, green. Pixels are B, G, R.
    const std::vector<uint8_t> pixels{255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    return Bitmap::FromDib(info, pixels);
}

TEST(QPainterDC, BitmapIsStretchedFromItsSourcePart) {
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    const Bitmap bitmap = TwoByTwo();
    const struct {
        const char* name;
        Rect source;
        QRgb topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"whole picture", {0, 0, 2, 2}, red, green, blue, kWhite},
        {"top right pixel", {1, 0, 2, 1}, green, green, green, green},
        {"mirrored left to right", {2, 0, 0, 2}, green, red, kWhite, blue},
    };
    for (const auto& c : cases) {
        // Placement (100, -50) to (300, -150): 200 by 100 pixels from device (100, 50).
        const QImage image = Draw(100, {}, [&](DeviceContext& dc) {
            dc.StretchBitmap(bitmap, {100, -50, 300, -150}, c.source);
        });
        EXPECT_EQ(image.pixel(120, 60), c.topLeft) << c.name;
        EXPECT_EQ(image.pixel(280, 60), c.topRight) << c.name;
        EXPECT_EQ(image.pixel(120, 140), c.bottomLeft) << c.name;
        EXPECT_EQ(image.pixel(280, 140), c.bottomRight) << c.name;
        EXPECT_EQ(InkBounds(image), QRect(100, 50, 200, 100)) << c.name;
    }
}

TEST(QPainterDC, UndecodableBitmapDrawsNothing) {
    const std::vector<uint8_t> junk{'B', 'M', 1, 2, 3};
    const QImage image = Draw(100, {}, [&](DeviceContext& dc) {
        dc.StretchBitmap(Bitmap::FromFileBytes(junk), {0, 0, 100, -100}, {0, 0, 2, 2});
    });
    EXPECT_TRUE(InkBounds(image).isNull());
}

Font TitleFont(int32_t escapement) {
    Font f;
    f.height = 50;
    f.escapement = escapement;
    f.orientation = escapement;
    f.weight = 500;
    f.faceName = "Times New Roman";
    return f;
}

TEST(QPainterDC, TitleFontResolvesToAMetricCompatibleFace) {
    QImage image = MakeImage();
    QPainter painter(&image);
    QPainterDC dc(&painter);
    MapLikeView(dc, 100);
    dc.SelectFont(TitleFont(0));
    EXPECT_EQ(QFontInfo(dc.ResolvedFont()).family(), "Liberation Serif");
    const Size extent = dc.GetTextExtent("Mise en carte");
    EXPECT_NEAR(extent.cy, 50, 1);  // a positive height is the cell height
    EXPECT_GT(extent.cx, 200);
    EXPECT_LT(extent.cx, 350);
}

TEST(QPainterDC, TextHangsFromItsOriginAndTurnsCounterClockwise) {
    const struct {
        int32_t escapement;
        // Where the text lies about the origin, device (200, 150) at 50 %.
        bool right, below;
    } cases[] = {{0, true, true}, {900, true, false}, {1800, false, false}, {-900, false, true}};
    for (const auto& c : cases) {
        Size extent;
        const QImage image = Draw(50, {}, [&](DeviceContext& dc) {
            dc.SelectFont(TitleFont(c.escapement));
            dc.SetBkMode(BkMode::Transparent);
            dc.TextOut({400, -300}, "Mise en carte");
            extent = dc.GetTextExtent("Mise en carte");
        });
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isNull()) << c.escapement;
        // Along the baseline the ink runs away from the origin; across it, within the cell.
        const bool vertical = c.escapement == 900 || c.escapement == -900;
        const int along = vertical ? ink.height() : ink.width();
        const int across = vertical ? ink.width() : ink.height();
        EXPECT_NEAR(along, extent.cx / 2, 6) << c.escapement;
        EXPECT_LE(across, 25) << c.escapement;
        EXPECT_EQ(c.right ? ink.left() >= 199 : ink.right() <= 201, true) << c.escapement;
        EXPECT_EQ(c.below ? ink.top() >= 149 : ink.bottom() <= 151, true) << c.escapement;
    }
}

TEST(QPainterDC, OpaqueBackgroundFillsTheTextCell) {
    const QImage image = Draw(100, {}, [](DeviceContext& dc) {
        dc.SelectFont(TitleFont(0));
        dc.SetBkColor(Rgb(0, 0, 255));
        dc.TextOut({100, -100}, "ii");
    });
    EXPECT_EQ(image.pixel(101, 101), qRgb(0, 0, 255));  // the cell's top left corner
    EXPECT_EQ(image.pixel(101, 148), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(98, 120), kWhite);
}

TEST(QPainterDC, HatchIsInDevicePixelsAndLeansAsNamed) {
    const QImage image = Draw(400, {}, [](DeviceContext& dc) {
        dc.SelectPen(kNullPen);
        dc.SetBkMode(BkMode::Transparent);
        dc.SelectBrush(Brush::Hatched(HatchStyle::BDiagonal, 0));
        dc.Rectangle({0, 0, 25, -25});  // 100 x 100 pixels at 400 %
    });
    int ink = 0;
    int rising = 0;
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 90; ++x)
            if (image.pixel(x, y) == kBlack) {
                ++ink;
                if (image.pixel(x + 1, y - 1) == kBlack) ++rising;
            }
    EXPECT_GT(ink, 80 * 80 / 16);  // a line every few pixels, though the zoom is 400 %
    EXPECT_LT(ink, 80 * 80 / 2);
    EXPECT_EQ(rising, ink);  // "/": each dot continues up and to the right
}

TEST(QPainterDC, DottedPenLeavesGaps) {
    const QImage image = Draw(100, {}, [](DeviceContext& dc) {
        dc.SelectPen(Pen::Dotted(1, 0));
        dc.SetBkMode(BkMode::Transparent);
        dc.MoveTo({10, -10});
        dc.LineTo({110, -10});
    });
    int ink = 0;
    for (int x = 10; x < 110; ++x) ink += image.pixel(x, 10) != kWhite;
    EXPECT_GT(ink, 20);
    EXPECT_LT(ink, 80);
}

// The vector targets: the same calls produce a page of the right size with the drawing in it.
TEST(QPainterDC, DrawsOnSvgAndPdf) {
    auto drawCard = [](QPainter& painter) {
        QPainterDC dc(&painter, true);
        MapLikeView(dc, 100);
        dc.SelectPen(Pen::Solid(4, 0));
        dc.MoveTo({100, -100});
        dc.LineTo({1000, -1000});
        dc.SelectBrush(kBlackBrush);
        dc.Ellipse({500, -500, 520, -520});
        dc.SelectFont(TitleFont(0));
        dc.TextOut({200, -100}, "Carte");
        dc.StretchBitmap(TwoByTwo(), {0, 0, 20, -20}, {0, 0, 2, 2});
        EXPECT_TRUE(dc.IsPrinting());
    };

    QBuffer svgBytes;
    QSvgGenerator svg;
    svg.setOutputDevice(&svgBytes);
    svg.setResolution(254);
    svg.setSize(QSize(2100, 2970));
    {
        QPainter painter(&svg);
        drawCard(painter);
    }
    EXPECT_TRUE(svgBytes.data().contains("<svg"));
    EXPECT_TRUE(svgBytes.data().contains("Carte"));

    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBytes);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(600);
    {
        QPainter painter(&pdf);
        QPainterDC probe(&painter);
        EXPECT_NEAR(probe.HorizontalSizeMm(), 210, 25);  // less the margins
        drawCard(painter);
    }
    EXPECT_TRUE(pdfBytes.data().startsWith("%PDF"));
    EXPECT_GT(pdfBytes.data().size(), 1000);
}

}  // namespace
}  // namespace vemo

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
