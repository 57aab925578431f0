#pragma once

#include <cstdint>

// Document geometry: signed 32-bit integers in document units of 0.1 mm, x to the right,
// y upwards (the page runs from y = 0 at its top edge down to y = -height).
namespace vemo {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle as stored: corners in any order (top is usually the larger y in document units).
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// y as the XML form holds it (growing downwards), and back: -y in 32 bits, where INT32_MIN, which
// a hostile file may hold, stays itself instead of overflowing.
constexpr int32_t FlipY(int32_t y) {
    return static_cast<int32_t>(0u - static_cast<uint32_t>(y));
}

// 0x00BBGGRR, as the stored files hold colours.
using ColorRef = uint32_t;

constexpr ColorRef Rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) {
    return c & 0xFF;
}
constexpr int GreenOf(ColorRef c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(ColorRef c) {
    return (c >> 16) & 0xFF;
}

}  // namespace vemo
