#pragma once

#include <QRegion>

class QImage;

namespace vemo {

// Moves the picture of a 32-bit image by (dx, dy) pixels within itself, as QPixmap::scroll
// does for a pixmap, and returns the part left uncovered (its pixels are unchanged), in the
// image's pixels. A move of the whole width or height uncovers everything.
QRegion ScrollImage(QImage& image, int dx, int dy);

}  // namespace vemo
