#pragma once

#include <QIcon>
#include <QString>

namespace vemo {

// The toolbar pictures (16 x 15, as the bars were designed), drawn by the program itself.
// An unknown name gives a plain frame, so a missing picture shows instead of an empty button.
QIcon ToolbarIcon(const QString& name);

// The program's own picture (a pricking with a thread), at any size.
QPixmap ApplicationPicture(int size);

}  // namespace vemo
