#pragma once

#include "ui/command_ids.h"

namespace vemo {

// The arrow keys nudge a mode's selection by one device pixel (up is +y on the card). True
// when `id` was an arrow key.
template <class Mode>
bool NudgeByArrowKey(Mode& mode, int id) {
    switch (id) {
        case IdKeyLeft:
            mode.Nudge(-1, 0);
            return true;
        case IdKeyRight:
            mode.Nudge(1, 0);
            return true;
        case IdKeyUp:
            mode.Nudge(0, 1);
            return true;
        case IdKeyDown:
            mode.Nudge(0, -1);
            return true;
        default:
            return false;
    }
}

}  // namespace vemo
