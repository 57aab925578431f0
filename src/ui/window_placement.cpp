#include "ui/window_placement.h"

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
    if (n != 10) return std::nullopt;
    p.normal = {left, top, right, bottom};
    if (right <= left || bottom <= top) return std::nullopt;
    return p;
}

}  // namespace vemo
