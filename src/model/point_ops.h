#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/geometry.h"

// Integer geometry shared by every element: the six point operations, scaling about a centre,
// and the angle helpers of the drawing formulas. Doubles are truncated toward zero on the way out.
namespace vemo {

inline const double kPi = 4.0 * std::atan(1.0);

enum PointOperation : int {
    kQuarterTurn = 0,       // (cx - dy, cy + dx)
    kQuarterTurnBack = 1,   // (cx + dy, cy - dx)
    kMirrorVertical = 2,    // across the line x = cx
    kMirrorHorizontal = 3,  // across the line y = cy
    kHalfTurn = 4,
    kRotate = 5,  // by whole degrees, negated when direction is 1
};

// Doubles to coordinates, truncated toward zero; out-of-range values (hostile files) saturate.
inline int32_t Trunc(double v) {
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// 64-bit results back to coordinates, saturating: a hostile file may hold any coordinate and
// geometry on it must not overflow.
inline int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// p moved by (to - from), every step in 64 bits.
inline Point Translate(Point p, Point from, Point to) {
    return {Saturate(int64_t(p.x) + (int64_t(to.x) - from.x)),
            Saturate(int64_t(p.y) + (int64_t(to.y) - from.y))};
}

inline Point ApplyPointOperation(Point p, int code, Point c, int degrees, int direction) {
    const int64_t dx = int64_t(p.x) - c.x;
    const int64_t dy = int64_t(p.y) - c.y;
    switch (code) {
        case kQuarterTurn:
            return {Saturate(c.x - dy), Saturate(c.y + dx)};
        case kQuarterTurnBack:
            return {Saturate(c.x + dy), Saturate(c.y - dx)};
        case kMirrorVertical:
            return {Saturate(2 * int64_t(c.x) - p.x), p.y};
        case kMirrorHorizontal:
            return {p.x, Saturate(2 * int64_t(c.y) - p.y)};
        case kHalfTurn:
            return {Saturate(2 * int64_t(c.x) - p.x), Saturate(2 * int64_t(c.y) - p.y)};
        case kRotate: {
            double a = degrees * kPi / 180.0;
            if (direction == 1) a = -a;
            return {
                Saturate(c.x + int64_t(Trunc(double(dx) * std::cos(a) - double(dy) * std::sin(a)))),
                Saturate(c.y +
                         int64_t(Trunc(double(dx) * std::sin(a) + double(dy) * std::cos(a))))};
        }
        default:
            return p;
    }
}

// (v - centre) x multiplier / divisor + centre, in 64 bits so large cards cannot overflow.
inline int32_t ScaleCoordinate(int32_t v, int32_t centre, int32_t divisor, int32_t multiplier) {
    if (divisor == 0) return v;
    return Saturate((int64_t(v) - centre) * multiplier / divisor + centre);
}

inline Point ScalePoint(Point p, int32_t divisor, int32_t multiplier, Point c) {
    return {ScaleCoordinate(p.x, c.x, divisor, multiplier),
            ScaleCoordinate(p.y, c.y, divisor, multiplier)};
}

// Integer part of the length of a segment.
inline int32_t SegmentLength(Point a, Point b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return Trunc(std::sqrt(dx * dx + dy * dy));
}

inline double NormalizeAngle(double a) {  // into [0, 2 pi)
    while (a < 0) a += 2 * kPi;
    while (a >= 2 * kPi) a -= 2 * kPi;
    return a;
}

inline double NormalizeSignedAngle(double a) {  // into [-pi, pi)
    while (a < -kPi) a += 2 * kPi;
    while (a >= kPi) a -= 2 * kPi;
    return a;
}

// Direction from c to p, counter-clockwise from the x axis, in [0, 2 pi).
inline double DirectionAngle(Point c, Point p) {
    const double dx = double(p.x) - c.x;
    const double dy = double(p.y) - c.y;
    double a = dx != 0 ? std::atan(dy / dx) : kPi / 2;
    if (dx < 0 || (dx == 0 && dy < 0)) a += kPi;
    return NormalizeAngle(a);
}

inline Point Polar(Point c, double t, double r) {
    return {Saturate(c.x + int64_t(Trunc(std::cos(t) * r))),
            Saturate(c.y + int64_t(Trunc(std::sin(t) * r)))};
}

}  // namespace vemo
