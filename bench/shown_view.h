#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace vemo {

// Shows `view` at width x height and waits (at most a second) until its window is exposed, so
// that the repaints a benchmark times really draw.
inline void ShowExposed(QWidget& view, int width, int height) {
    view.resize(width, height);
    view.show();
    for (int i = 0; i < 100 && !(view.windowHandle() && view.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace vemo
