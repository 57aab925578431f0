#pragma once

#include <QByteArray>
#include <optional>

class QImage;

namespace vemo {

// A picture as a PNG file: 8-bit RGB, its resolution (pHYs) when it has one. Written for speed:
// rows unfiltered and zlib's fastest level; the card's mostly white pictures compress well
// anyway. Nothing when libpng fails.
std::optional<QByteArray> EncodePng(const QImage& image);

}  // namespace vemo
