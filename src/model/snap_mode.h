#pragma once

namespace vemo {

// Where the pointer is drawn to; the codes are the order of the "Attraction" menu.
enum SnapMode : int {
    SnapNone = 1,
    SnapCanvas = 2,      // the active layer's canvas points
    SnapRemarkable = 3,  // pattern pins and the derived marks
};

}  // namespace vemo
