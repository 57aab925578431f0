// Compares two pictures of the same size pixel by pixel:
//   png_diff A.png B.png
// prints the pixels that differ, the largest difference of a colour channel (0..255), and how
// many pixels differ by more than 64 in a channel (more than an antialiased edge moves).
//   png_diff A.png B.png CROP.png
// also writes the 40 x 40 pixels around the largest difference, A beside B, magnified 8 times.
// Exit status 0 when the pictures could be compared, 2 otherwise.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QImageReader::setAllocationLimit(0);  // a card at 300 dpi is beyond Qt's default
    if (argc != 3 && argc != 4) {
        std::fputs("usage: png_diff A.png B.png [CROP.png]\n", stderr);
        return 2;
    }
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::fprintf(stderr, "%s and %s: unreadable or of different sizes\n", argv[1], argv[2]);
        return 2;
    }
    long long differing = 0, large = 0;
    int maxDifference = 0;
    QPoint worst;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])),
                                    std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                    std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
            ++differing;
            if (d > 64) ++large;
            if (d > maxDifference) worst = QPoint(x, y);
            maxDifference = std::max(maxDifference, d);
        }
    }
    std::printf("%lld of %lld pixels differ (%.3f %%), max difference %d, %lld by more than 64\n",
                differing, static_cast<long long>(a.width()) * a.height(),
                100.0 * differing / (double(a.width()) * a.height()), maxDifference, large);
    if (argc == 4) {
        const QRect around(worst - QPoint(20, 20), QSize(40, 40));
        QImage crop(2 * 40 * 8 + 8, 40 * 8, QImage::Format_RGB32);
        crop.fill(Qt::red);
        QPainter p(&crop);
        p.drawImage(QRect(0, 0, 320, 320), a.copy(around));
        p.drawImage(QRect(328, 0, 320, 320), b.copy(around));
        p.end();
        crop.save(QString::fromLocal8Bit(argv[3]));
    }
    return 0;
}
