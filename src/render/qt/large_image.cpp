#include "render/qt/large_image.h"

#include <cstdlib>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vemo {

namespace {

constexpr qsizetype kHugePage = qsizetype{2} << 20;

void FreePixels(void* pixels) {
    std::free(pixels);
}

}  // namespace

QImage LargeImage(QSize size, QImage::Format format) {
    if (size.isEmpty()) return QImage(size, format);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype rowBytes = ((qsizetype{size.width()} * depth + 31) / 32) * 4;
    // Smaller images, other formats and sizes beyond what Qt itself would allocate, as Qt
    // allocates them (or refuses).
    if (depth != 32 || rowBytes > std::numeric_limits<int>::max() / size.height() ||
        rowBytes * size.height() < 2 * kHugePage)
        return QImage(size, format);
    const qsizetype bytes = (rowBytes * size.height() + kHugePage - 1) / kHugePage * kHugePage;
    void* pixels = std::aligned_alloc(static_cast<size_t>(kHugePage), static_cast<size_t>(bytes));
    if (!pixels) return QImage(size, format);  // Qt may still find room, or return a null image
#if defined(__linux__)
    madvise(pixels, static_cast<size_t>(bytes), MADV_HUGEPAGE);  // advice only: failure is fine
#endif
    return QImage(static_cast<uchar*>(pixels), size.width(), size.height(), rowBytes, format,
                  FreePixels, pixels);
}

}  // namespace vemo
