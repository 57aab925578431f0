/*
 * Turns the frame's placement into its settings text and back, and computes cascade slots for card
 * windows. Formatting and parsing share one ten-field comma format, so a formatted placement with
 * a non-empty normal rectangle parses back equal.
 */
#include "ui/window_placement.h"

#include <algorithm>
#include <cstdio>

namespace vemo {

std::string FormatWindowPos(const WindowPlacement& p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minX,
                  p.minY, p.maxX, p.maxY, p.normal.left, p.normal.top, p.normal.right,
                  p.normal.bottom);
    return buf;
}

std::optional<WindowPlacement> ParseWindowPos(const std::string& text) {
    WindowPlacement p;
    int left = 0, top = 0, right = 0, bottom = 0;
    const int n = std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &p.flags, &p.showCmd,
                              &p.minX, &p.minY, &p.maxX, &p.maxY, &left, &top, &right, &bottom);
    // A short or malformed text fails before the rectangle is checked.
    if (n != 10) return std::nullopt;
    p.normal = {left, top, right, bottom};
    if (right <= left || bottom <= top) return std::nullopt;
    return p;
}

Rect CascadeSlot(Size workspace, int index, Size wanted, Size minimum, int step) {
    const int32_t w = std::max(workspace.cx, 1), h = std::max(workspace.cy, 1);
    const int32_t minW = std::clamp(minimum.cx, 1, w), minH = std::clamp(minimum.cy, 1, h);
    step = std::max(step, 1);
    // Example: workspace 800 x 600, minimum 200 x 150, step 30 give min(20, 15) = 15, so 16
    // positions. Index 17 wraps to position 1, which is offset 30.
    const int positions = 1 + std::min((w - minW) / step, (h - minH) / step);
    const int32_t offset = (std::max(index, 0) % positions) * step;
    const int32_t cx = std::clamp(wanted.cx, minW, w - offset);
    const int32_t cy = std::clamp(wanted.cy, minH, h - offset);
    return {offset, offset, offset + cx, offset + cy};
}

}  // namespace vemo
