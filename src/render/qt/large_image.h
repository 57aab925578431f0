#pragma once

#include <QImage>
#include <QSize>

namespace vemo {

// A 32-bit image to draw a card into, its pixels uninitialised, in memory the kernel may back
// with huge pages where the image is large. A line running down a large image touches a new
// row of pixels at every step: with ordinary pages each row is a page of its own, and every
// step a miss in the processor's address translation cache (a 300-dpi A3 render spent most of
// its time there). Null when the memory cannot be had.
QImage LargeImage(QSize size, QImage::Format format);

}  // namespace vemo
