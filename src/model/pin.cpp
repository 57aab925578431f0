#include "model/pin.h"

namespace vemo {

bool CPin::IsThreadMasked() const {
    if (flags == kPinMaskedOld) return true;
    if (flags == 0xFFFFFFFFu) return false;
    return (flags & kMaskedBit) != 0;
}

void CPin::SetThreadMasked(bool b) {
    if (b) {
        flags |= kMaskedBit;
    } else {
        if (Type() == kPinMaskedOld) SetType(kPinDirect);
        flags &= ~kMaskedBit;
    }
}

}  // namespace vemo
