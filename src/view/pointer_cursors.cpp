/*
 * Maps each PointerShape to a QCursor. The six resize and arrow shapes come straight from Qt's
 * standard cursors. Every other shape is painted once by Draw into a 32 x 32 pixmap, as a vector
 * path stroked white and then black, and kept in a function-local map that later calls read from.
 * Draw gives the plain arrow for any shape it has no picture for, and that arrow is cached like
 * the drawn ones.
 */
#include "view/pointer_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace vemo {

namespace {

// 32 x 32 pictures in black with a white rim, so they show on the card and on dark images.
QPixmap Canvas() {
    // The pixmap starts with undefined contents, so it is filled transparent; without the fill the
    // area around the strokes would not be see-through.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    return pm;
}

void Stroke(QPainter& p, const QPainterPath& path) {
    // Antialiasing is off so every edge falls on whole pixels and stays sharp at cursor size.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The 3-pixel white pen goes down first and the 1-pixel black pen over it on the same path,
    // which leaves one pixel of white rim on each side of every black line.
    p.strokePath(path, QPen(Qt::white, 3));
    p.strokePath(path, QPen(Qt::black, 1));
}

QCursor Draw(PointerShape shape) {
    QPixmap pm = Canvas();
    QPainter p(&pm);
    QPainterPath path;
    // The hot spot is the centre, where the arms drawn at x = 15 and y = 15 cross; only the crop
    // corner moves it.
    QPoint hot(15, 15);
    switch (shape) {
        case PointerShape::PinInput:  // a cross hair with a pin head
            path.moveTo(15, 2);
            path.lineTo(15, 28);
            path.moveTo(2, 15);
            path.lineTo(28, 15);
            path.addEllipse(QPointF(15, 15), 4, 4);
            break;
        case PointerShape::Handle:  // a small square handle under a cross
            path.addRect(11, 11, 8, 8);
            path.moveTo(15, 3);
            path.lineTo(15, 9);
            path.moveTo(15, 21);
            path.lineTo(15, 27);
            path.moveTo(3, 15);
            path.lineTo(9, 15);
            path.moveTo(21, 15);
            path.lineTo(27, 15);
            break;
        case PointerShape::LineInput:  // a cross with a straight segment
            path.moveTo(15, 6);
            path.lineTo(15, 24);
            path.moveTo(6, 15);
            path.lineTo(24, 15);
            path.moveTo(18, 12);
            path.lineTo(29, 1);
            break;
        case PointerShape::BezierInput:  // a cross with a curve
            path.moveTo(15, 6);
            path.lineTo(15, 24);
            path.moveTo(6, 15);
            path.lineTo(24, 15);
            path.moveTo(18, 12);
            path.cubicTo(20, 0, 26, 14, 30, 2);
            break;
        case PointerShape::Move:  // four arrows
            path.moveTo(15, 2);
            path.lineTo(15, 28);
            path.moveTo(2, 15);
            path.lineTo(28, 15);
            path.moveTo(11, 6);
            path.lineTo(15, 2);
            path.lineTo(19, 6);
            path.moveTo(11, 24);
            path.lineTo(15, 28);
            path.lineTo(19, 24);
            path.moveTo(6, 11);
            path.lineTo(2, 15);
            path.lineTo(6, 19);
            path.moveTo(24, 11);
            path.lineTo(28, 15);
            path.lineTo(24, 19);
            break;
        case PointerShape::ConstrainedResize:  // a crop corner
            path.moveTo(8, 2);
            path.lineTo(8, 22);
            path.lineTo(28, 22);
            path.moveTo(2, 8);
            path.lineTo(22, 8);
            path.lineTo(22, 28);
            // (8, 8) is where the vertical stroke at x = 8 and the horizontal stroke at y = 8
            // cross.
            hot = QPoint(8, 8);
            break;
        case PointerShape::OutlinePoint:  // a cross with a small circle beside it
            path.moveTo(15, 4);
            path.lineTo(15, 26);
            path.moveTo(4, 15);
            path.lineTo(26, 15);
            path.addEllipse(QPointF(24, 6), 3, 3);
            break;
        default:
            return QCursor(Qt::ArrowCursor);
    }
    Stroke(p, path);
    // Painting on the pixmap is ended before the pixmap is handed to QCursor.
    p.end();
    return QCursor(pm, hot.x(), hot.y());
}

}  // namespace

QCursor CursorFor(PointerShape shape) {
    switch (shape) {
        // These six shapes use Qt's own cursors and never reach Draw or the cache.
        case PointerShape::Default:
            return QCursor(Qt::ArrowCursor);
        case PointerShape::SizeWE:
            return QCursor(Qt::SizeHorCursor);
        case PointerShape::SizeNS:
            return QCursor(Qt::SizeVerCursor);
        case PointerShape::SizeNWSE:
            return QCursor(Qt::SizeFDiagCursor);
        case PointerShape::SizeNESW:
            return QCursor(Qt::SizeBDiagCursor);
        case PointerShape::SizeAll:
            return QCursor(Qt::SizeAllCursor);
        default:
            break;
    }
    // Each shape is drawn at most once for the life of the program; later calls copy the stored
    // cursor.
    static std::map<PointerShape, QCursor> cache;
    auto it = cache.find(shape);
    if (it == cache.end()) it = cache.emplace(shape, Draw(shape)).first;
    return it->second;
}

}  // namespace vemo
