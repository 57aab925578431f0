/*
 * Draws the nine pin-type pictures with QPainter in a 32 x 32 design box, which PinTypePicture
 * scales to the requested size. Each picture has a blue thread path and one or two red pin dots,
 * drawn after the thread so they sit on top of it. DrawPicture dispatches by type. The left-hand
 * types 2 and 4 reuse the right-hand drawings under a horizontal mirror, and any other type draws
 * nothing.
 */
#include "dialogs/pin_type_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vemo {

namespace {

// Drawn in a 32 x 32 box, y downwards.
const QColor kThreadColour(30, 70, 170);
const QColor kPinColour(190, 30, 30);

QPointF OnCircle(QPointF c, double r, double degrees) {
    // The sine is subtracted because y grows downwards, so positive angles still turn
    // counter-clockwise on screen. For example, 90 degrees from (17, 16) at r 5.5 gives (17,
    // 10.5).
    const double a = degrees * M_PI / 180.0;
    return {c.x() + r * std::cos(a), c.y() - r * std::sin(a)};
}

// The thread comes from `from`, turns clockwise (on screen) around the pin from the angle
// `start` by `sweep` degrees (negative: clockwise) and leaves to `to`.
QPainterPath AroundPin(QPointF from, QPointF pin, double r, double start, double sweep,
                       QPointF to) {
    QPainterPath path(from);
    // The thread runs straight to the arc's starting point first, so the arc joins it without a
    // jump.
    path.lineTo(OnCircle(pin, r, start));
    // arcTo counts degrees the same way as OnCircle, positive counter-clockwise, so the arc starts
    // exactly at that point.
    path.arcTo(QRectF(pin.x() - r, pin.y() - r, 2 * r, 2 * r), start, sweep);
    path.lineTo(to);
    return path;
}

void DrawPin(QPainter& p, QPointF c) {
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(kPinColour);
    p.drawEllipse(c, 3.0, 3.0);
    // The brush is cleared because drawPath would otherwise fill the later thread paths.
    p.setBrush(Qt::NoBrush);
}

QPen ThreadPen() {
    return QPen(kThreadColour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawPassRight(QPainter& p) {
    const QPointF pin(17, 16);
    p.setPen(ThreadPen());
    // Starting at 100 degrees and sweeping -200 ends at -100, so the thread wraps the right side
    // of the pin from just above it to just below.
    p.drawPath(AroundPin({4, 3}, pin, 5.5, 100, -200, {4, 29}));
    DrawPin(p, pin);
}

void DrawPicotRight(QPainter& p) {
    const QPointF pin(21, 16);
    p.setPen(ThreadPen());
    p.drawLine(QPointF(10, 2), QPointF(10, 30));
    // The picot: a loop out of the thread around the pin, closed where it leaves the thread.
    p.drawPath(AroundPin({10, 16}, pin, 5.5, 150, -300, {10, 16}));
    DrawPin(p, pin);
}

void DrawLink(QPainter& p) {
    const QPointF a(7, 7), b(25, 25);
    QPainterPath leaf(a);
    // The two quadratic curves bow to opposite sides and close into a leaf between the two pins.
    // It is filled at alpha 60 of 255.
    leaf.quadTo(QPointF(26, 4), b);
    leaf.quadTo(QPointF(6, 28), a);
    QColor fill = kThreadColour;
    fill.setAlpha(60);
    p.setPen(QPen(kThreadColour, 1.6));
    p.setBrush(fill);
    p.drawPath(leaf);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kThreadColour, 0.8));
    p.drawLine(a, b);
    DrawPin(p, a);
    DrawPin(p, b);
}

void DrawMasked(QPainter& p) {
    const QPointF pin(17, 16);
    // The incoming part is a grey dotted line, and the outgoing part is the normal thread.
    p.setPen(QPen(QColor(150, 150, 150), 1.6, Qt::DotLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 3), pin);
    p.setPen(ThreadPen());
    p.drawLine(pin, QPointF(4, 29));
    DrawPin(p, pin);
}

void DrawPicture(QPainter& p, int type) {
    switch (type) {
        case 0: {
            const QPointF pin(18, 16);
            p.setPen(ThreadPen());
            p.drawPolyline(QPolygonF({QPointF(4, 3), pin, QPointF(4, 29)}));
            DrawPin(p, pin);
            break;
        }
        case 1:
            DrawPassRight(p);
            break;
        case 3:
            DrawPicotRight(p);
            break;
        case 2:
        case 4:
            // The left-hand types are the mirror images of the right-hand ones.
            p.translate(32, 0);
            p.scale(-1, 1);
            type == 2 ? DrawPassRight(p) : DrawPicotRight(p);
            break;
        case 5: {
            const QPointF right(25, 16), left(7, 16);
            p.setPen(ThreadPen());
            p.drawLine(QPointF(16, 2), QPointF(16, 30));
            // There are two picot loops on the vertical thread. The right one sweeps clockwise
            // from 150 degrees and the left one counter-clockwise from 30 degrees, the mirror of
            // it.
            p.drawPath(AroundPin({16, 16}, right, 4.5, 150, -300, {16, 16}));
            p.drawPath(AroundPin({16, 16}, left, 4.5, 30, 300, {16, 16}));
            DrawPin(p, right);
            DrawPin(p, left);
            break;
        }
        case 6:
            DrawLink(p);
            break;
        case 7:
            DrawMasked(p);
            break;
        case 8: {
            // A whole turn around the pin; the thread crosses itself as it leaves.
            const QPointF pin(17, 15);
            p.setPen(ThreadPen());
            // Starting at 135 and sweeping -330 leaves the pin at 165 degrees.
            p.drawPath(AroundPin({3, 4}, pin, 5.5, 135, -330, {3, 29}));
            DrawPin(p, pin);
            break;
        }
        default:
            break;
    }
}

}  // namespace

QPixmap PinTypePicture(int type, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by size / 32 lets every drawing use 32-unit coordinates. At 16 pixels, each unit is
    // half a pixel.
    p.scale(size / 32.0, size / 32.0);
    DrawPicture(p, type);
    return pixmap;
}

QIcon PinTypeIcon(int type) {
    QIcon icon;
    // Both sizes are added so the icon has a picture drawn at each size instead of one scaled by
    // the icon.
    icon.addPixmap(PinTypePicture(type, 16));
    icon.addPixmap(PinTypePicture(type, 32));
    return icon;
}

}  // namespace vemo
