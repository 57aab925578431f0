#pragma once

#include <QPixmap>

namespace vemo {

// The add dialog's picture of a kind (TransformationKind: 0 circular, 1 Bezier, 2 angular): a
// strip of ground with its threads, bent by a map of that kind; -1 (no kind chosen) shows the
// strip straight. Drawn by the maps themselves, so each picture is what the kind does.
QPixmap TransformationPicture(int kind, int width, int height);

}  // namespace vemo
