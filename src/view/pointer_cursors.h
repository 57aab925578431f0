#pragma once

#include <QCursor>

#include "editing/view_geometry.h"

namespace vemo {

// The pointer for a shape; the program's own pictures are drawn once and kept.
QCursor CursorFor(PointerShape shape);

}  // namespace vemo
