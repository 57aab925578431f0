#pragma once

#include <Qt>

#include "editing/pointer_input.h"

namespace vemo {

// The modifier keys of a Qt event, for the editors.
inline KeyModifiers FromQt(Qt::KeyboardModifiers m) {
    return KeyModifiers{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier)};
}

}  // namespace vemo
