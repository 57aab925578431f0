/*
 * Pin helpers: collecting positions, swapping right and left types, and reading or setting the
 * thread-masked state.
 */
#include "model/pin.h"

namespace vemo {

std::vector<Point> PositionsOf(const std::vector<CPin>& pins) {
    std::vector<Point> out;
    out.reserve(pins.size());
    for (const CPin& p : pins) out.push_back(p.Position());
    return out;
}

int MirroredPinType(int type) {
    switch (type) {
        case kPinPassRight:
            return kPinPassLeft;
        case kPinPassLeft:
            return kPinPassRight;
        case kPinPicotRight:
            return kPinPicotLeft;
        case kPinPicotLeft:
            return kPinPicotRight;
        default:
            return type;
    }
}

bool CPin::IsThreadMasked() const {
    // The old form, a whole word of 7, is tested first. The all-ones word counts as not masked
    // even though bit 14 is set in it.
    if (flags == kPinMaskedOld) return true;
    if (flags == 0xFFFFFFFFu) return false;
    return (flags & kMaskedBit) != 0;
}

void CPin::SetThreadMasked(bool b) {
    if (b) {
        flags |= kMaskedBit;
    } else {
        // Without this, a word left at 7 would still read as masked after bit 14 is cleared.
        if (Type() == kPinMaskedOld) SetType(kPinDirect);
        flags &= ~kMaskedBit;
    }
}

}  // namespace vemo
