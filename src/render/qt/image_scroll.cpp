/*
 * Shifts a 32-bit image's pixels within itself by (dx, dy), copying each row's kept columns with
 * memmove, and returns the uncovered strips as a region.
 */
#include "render/qt/image_scroll.h"

#include <QImage>
#include <cstdlib>
#include <cstring>

namespace vemo {

QRegion ScrollImage(QImage& image, int dx, int dy) {
    const int w = image.width(), h = image.height();
    if (dx == 0 && dy == 0) return {};
    // Nothing is moved here; the whole image is reported uncovered so the caller repaints it all.
    if (image.depth() != 32 || std::abs(dx) >= w || std::abs(dy) >= h) return QRegion(image.rect());
    const int columns = w - std::abs(dx);
    // Example: dx = -3 reads from column 3 onward and writes from column 0; dx = 3 reads from
    // column 0 and writes from column 3.
    const int fromX = dx < 0 ? -dx : 0;
    const int toX = dx > 0 ? dx : 0;
    const auto moveRow = [&](int from, int to) {
        const auto* source = reinterpret_cast<const uint32_t*>(image.constScanLine(from)) + fromX;
        auto* target = reinterpret_cast<uint32_t*>(image.scanLine(to)) + toX;
        // memmove because with dy == 0 source and target are the same row and overlap.
        std::memmove(target, source, sizeof(uint32_t) * static_cast<size_t>(columns));
    };
    // Rows are moved away from the side they are moved towards first, so none is overwritten
    // before it is read.
    if (dy > 0) {
        for (int y = h - 1; y >= dy; --y) moveRow(y - dy, y);
    } else {
        for (int y = 0; y < h + dy; ++y) moveRow(y - dy, y);
    }
    // With both dx and dy set, the column and row strips share a corner, which the region's union
    // counts once.
    QRegion exposed;
    if (dx > 0) exposed += QRect(0, 0, dx, h);
    if (dx < 0) exposed += QRect(w + dx, 0, -dx, h);
    if (dy > 0) exposed += QRect(0, 0, w, dy);
    if (dy < 0) exposed += QRect(0, h + dy, w, -dy);
    return exposed;
}

}  // namespace vemo
