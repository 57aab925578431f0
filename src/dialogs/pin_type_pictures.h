#pragma once

#include <QIcon>
#include <QPixmap>

namespace vemo {

constexpr int kPinTypeCount = 9;

// Our own picture of a pin type 0..8 (a short thread path and the pin glyph), square, on a
// transparent background; an unknown type gives an empty (transparent) picture.
QPixmap PinTypePicture(int type, int size);
// The same picture at 16 and 32 pixels.
QIcon PinTypeIcon(int type);

}  // namespace vemo
