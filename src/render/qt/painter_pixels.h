#pragma once

#include <QRect>
#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace vemo {

// The pixels a painter draws into, for code that writes them itself: its target when that is a
// 32-bit QImage (RGB32 or premultiplied ARGB32) painted by the raster engine at full opacity,
// under a world transform of whole-pixel moves at most; and its clip there, in image pixels
// (the whole image when it is not clipped, no rectangle when it is clipped away). Nothing for
// any other painter, or for a clip of more than a few rectangles.
struct PainterPixels {
    QImage* image = nullptr;
    std::vector<QRect> clip;
};
std::optional<PainterPixels> PixelsOf(QPainter& painter);

}  // namespace vemo
