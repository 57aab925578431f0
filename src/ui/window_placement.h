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

}  // namespace vemo
