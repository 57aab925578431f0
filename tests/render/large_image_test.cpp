#include "render/qt/large_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vemo {
namespace {

// Small and large, each 32-bit format the cards are drawn in, and one Qt allocates itself: an
// image of the size asked that a painter draws into, whose pixels outlive the first handle.
TEST(LargeImage, IsAnOrdinaryImageOfTheSizeAsked) {
    const struct {
        QSize size;
        QImage::Format format;
    } cases[] = {{{0, 0}, QImage::Format_RGB32},
                 {{17, 5}, QImage::Format_RGB32},
                 {{1600, 1000}, QImage::Format_RGB32},
                 {{1601, 999}, QImage::Format_ARGB32_Premultiplied},
                 {{3000, 900}, QImage::Format_Grayscale8}};
    for (const auto& c : cases) {
        QImage copy;
        {
            QImage image = LargeImage(c.size, c.format);
            ASSERT_EQ(image.size(), c.size);
            if (c.size.isEmpty()) continue;
            ASSERT_EQ(image.format(), c.format);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setPen(Qt::black);
            p.drawLine(0, c.size.height() - 1, c.size.width() - 1, c.size.height() - 1);
            p.end();
            copy = image;
        }
        EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::white)) << c.size.width();
        EXPECT_EQ(copy.pixelColor(c.size.width() - 1, c.size.height() - 1), QColor(Qt::black))
            << c.size.width();
    }
}

// Beyond what Qt allocates: null, as Qt's own answer, not a crash.
TEST(LargeImage, RefusesWhatQtRefuses) {
    const QImage image = LargeImage({60000, 60000}, QImage::Format_RGB32);
    EXPECT_TRUE(image.isNull() || image.size() == QSize(60000, 60000));
}

}  // namespace
}  // namespace vemo
