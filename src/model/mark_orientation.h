#pragma once

#include <cstdint>

#include "model/point_ops.h"

// The orientation in degrees of the monogram and the text, 0..360, under the point operations:
// an addition that reaches 361 or more loses 360, a subtraction that goes below 0 gains 360
// (360 itself stays 360).
namespace vemo {

inline int32_t AddDegrees(int32_t o, int32_t d) {
    const int64_t r = int64_t(o) + d;
    return static_cast<int32_t>(r >= 361 ? r - 360 : r);
}

inline int32_t SubtractDegrees(int32_t o, int32_t d) {
    const int64_t r = int64_t(o) - d;
    return static_cast<int32_t>(r < 0 ? r + 360 : r);
}

// A value read from a file, brought into 0..360.
inline int32_t NormalizeDegrees(int32_t o) {
    if (o >= 0 && o <= 360) return o;
    const int32_t r = o % 360;
    return r < 0 ? r + 360 : r;
}

// The marks turn with the point operations but are never mirrored.
inline int32_t TurnedOrientation(int32_t o, int code, int degrees, int direction) {
    switch (code) {
        case kQuarterTurn:
            return AddDegrees(o, 90);
        case kQuarterTurnBack:
            return SubtractDegrees(o, 90);
        case kHalfTurn:
            return AddDegrees(o, 180);
        case kRotate:
            return NormalizeDegrees(direction == 1 ? SubtractDegrees(o, degrees)
                                                   : AddDegrees(o, degrees));
        default:
            return o;
    }
}

}  // namespace vemo
