#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "model/point_ops.h"

namespace vemo {

class DomNode;
class XmlWriter;

// Pin types: how a thread meets a pin (low 12 bits of the flags word).
enum PinType : uint32_t {
    kPinDirect = 0,
    kPinPassRight = 1,
    kPinPassLeft = 2,
    kPinPicotRight = 3,
    kPinPicotLeft = 4,
    kPinDoublePicot = 5,
    kPinEspritLink = 6,
    kPinMaskedOld = 7,  // older form of the masked flag: the whole word equal to 7
    kPinClosed = 8,
};

class CPin;

// The positions of the pins, in order.
std::vector<Point> PositionsOf(const std::vector<CPin>& pins);

// The same pin type on the other side of the thread (right and left swapped); others unchanged.
int MirroredPinType(int type);

// One pin: position, size step and flags word.
//   flags bits 0-11 type, 12-13 kept untouched, 14 thread masked, 15 hidden;
//   a word with bit 31 set counts as hidden (the whole word -1 is hidden and not masked).
class CPin {
public:
    static constexpr uint32_t kTypeMask = 0xFFF;
    static constexpr uint32_t kMaskedBit = 1u << 14;
    static constexpr uint32_t kHiddenBit = 1u << 15;

    CPin() = default;
    CPin(int32_t x, int32_t y, uint32_t flags, int32_t distance, bool hidden)
        : x(x), y(y), distance(distance), flags(flags) {
        SetHidden(hidden);
    }
    virtual ~CPin() = default;
    CPin(const CPin&) = default;
    CPin& operator=(const CPin&) = default;

    // Reads the attributes of a <pin> element; absent optional attributes take their default.
    virtual void ReadXml(const DomNode& node);
    virtual void WriteXml(XmlWriter& out, int level) const;

    uint32_t Type() const { return flags & kTypeMask; }
    // Keeps bits 12-15; clears bits 16-31.
    void SetType(uint32_t t) { flags = (flags & 0xF000u) | (t & kTypeMask); }
    bool IsHidden() const { return static_cast<int32_t>(flags) < 0 || (flags & kHiddenBit) != 0; }
    void SetHidden(bool b) { flags = b ? (flags | kHiddenBit) : (flags & ~kHiddenBit); }
    bool IsThreadMasked() const;
    void SetThreadMasked(bool b);

    // Radius of the pin's drawing, in document units; any distance a file holds saturates.
    int32_t Radius() const { return Saturate(5 * int64_t{distance} + 8); }
    Point Position() const { return {x, y}; }
    bool SamePosition(const CPin& o) const { return x == o.x && y == o.y; }
    bool IsAt(Point p) const { return x == p.x && y == p.y; }
    // x - (y << 15) in 32 bits: the position key of the thread-set operations.
    int32_t PositionKey() const {
        return static_cast<int32_t>(static_cast<uint32_t>(x) - (static_cast<uint32_t>(y) << 15));
    }

    int32_t x = -1000;
    int32_t y = -1000;
    int32_t distance = 0;
    uint32_t flags = 0;
};

}  // namespace vemo
