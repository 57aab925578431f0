#pragma once

#include <optional>
#include <string>

#include "base/geometry.h"

namespace vemo {

// The frame's placement as kept in "Settings"/"WindowPos":
// "flags,showCmd,minX,minY,maxX,maxY,left,top,right,bottom" (pixels; right and bottom
// exclusive).
struct WindowPlacement {
    static constexpr unsigned kRestoreToMaximized = 2;
    static constexpr unsigned kShowNormal = 1;
    static constexpr unsigned kShowMaximized = 3;

    unsigned flags = 0;
    unsigned showCmd = kShowNormal;
    int minX = -1;
    int minY = -1;
    int maxX = -1;
    int maxY = -1;
    Rect normal;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

std::string FormatWindowPos(const WindowPlacement& p);
// Empty unless all ten numbers can be read and the normal rectangle has a positive size
// (a zero or inverted one would make a window that cannot be seen or grabbed).
std::optional<WindowPlacement> ParseWindowPos(const std::string& text);

// Where a card's window goes in a workspace of `workspace` pixels: the cascade position `index`
// from the top-left corner, `step` pixels further down and right per position, starting over
// at the corner when a window of `minimum` size would no longer fit. Its size is `wanted` (the
// whole page at the view's zoom), at least `minimum`, and never beyond the workspace: a window
// is never mostly outside it. A workspace smaller than `minimum` gets windows its own size.
Rect CascadeSlot(Size workspace, int index, Size wanted, Size minimum, int step);

}  // namespace vemo
