#pragma once

#include <QColor>

#include "base/geometry.h"

namespace vemo {

// A stored colour reference for Qt's widgets and dialogs, and back (alpha is dropped).
inline QColor ToQColor(ColorRef c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
inline ColorRef FromQColor(const QColor& c) {
    return Rgb(c.red(), c.green(), c.blue());
}

}  // namespace vemo
