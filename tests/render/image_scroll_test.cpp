#include "render/qt/image_scroll.h"

#include <gtest/gtest.h>

#include <QImage>

namespace vemo {
namespace {

// Each pixel names its own place, so a move shows where every pixel came from.
QImage Numbered() {
    QImage image(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, 7));
    return image;
}

TEST(ScrollImage, MovesThePictureAndReturnsWhatItUncovers) {
    const struct {
        int dx, dy;
    } moves[] = {{0, 0}, {5, 0}, {-5, 0}, {0, 3}, {0, -3}, {4, -2}, {-7, 6}, {22, 16}, {-22, -1}};
    for (const auto& m : moves) {
        QImage image = Numbered();
        const QRegion exposed = ScrollImage(image, m.dx, m.dy);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (exposed.contains(QPoint(x, y))) continue;
                EXPECT_EQ(image.pixel(x, y), qRgb(x - m.dx, y - m.dy, 7))
                    << m.dx << "," << m.dy << " at " << x << "," << y;
            }
        }
        // Everything the move did not fill from inside the picture is in the region.
        const int kept = (image.width() - std::abs(m.dx)) * (image.height() - std::abs(m.dy));
        int uncovered = 0;
        for (const QRect& r : exposed) uncovered += r.width() * r.height();
        EXPECT_EQ(uncovered, image.width() * image.height() - kept) << m.dx << "," << m.dy;
    }
    QImage image = Numbered();
    EXPECT_EQ(ScrollImage(image, 23, 0), QRegion(image.rect()));
    EXPECT_EQ(ScrollImage(image, 0, -40), QRegion(image.rect()));
}

}  // namespace
}  // namespace vemo
