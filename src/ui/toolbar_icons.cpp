/*
 * Paints toolbar icons in code rather than loading images. ToolbarIcon renders a name twice, at
 * one and two device pixels per unit, into a 16×15 logical box, and Draw picks the drawing by
 * comparing the name against fixed strings, falling back to an empty frame. Shared helpers for
 * pins, arrows, threads, lettering, bars, mirrors and a pointer keep the icons alike, and
 * ApplicationPicture draws a separate 64-unit picture scaled to any size.
 */
#include "ui/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace vemo {

namespace {

// Shared palette: ink outlines, thread and pattern strokes, paper and fill colours reused across
// the icons.
const QColor kInk(30, 30, 30);
const QColor kThread(150, 40, 30);
const QColor kPattern(220, 80, 80);
const QColor kPaper(255, 255, 250);
const QColor kFill(120, 160, 210);

// A white disc of radius r with an ink ring, plus a centre dot fixed at 0.6 whatever r is.
void Pin(QPainter& p, QPointF c, double r = 1.8) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.setBrush(kInk);
    p.drawEllipse(c, 0.6, 0.6);
}

// Draws the shaft, then two barbs of length 3.5 at a±0.52 rad subtracted from the tip so they
// point back. From (0,0) to (10,0): a is 0 and the barbs end near (6.96,−1.74) and (6.96,1.74).
void Arrow(QPainter& p, QPointF from, QPointF to, QColor c = kInk) {
    p.setPen(QPen(c, 1.3));
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (double s : {2.6, -2.6})
        p.drawLine(to, to - QPointF(std::cos(a + s / 5) * 3.5, std::sin(a + s / 5) * 3.5));
}

// A sheet with its top-right corner cut from (10,1.5) to (12.5,4); the .5 coordinates put 1-unit
// pens on pixel centres at scale 1.
void Page(QPainter& p, const QColor& fill = kPaper) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    QPolygonF sheet({{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 13.5}, {3.5, 13.5}});
    p.drawPolygon(sheet);
}

// Centres the text in the whole 16×15 box, so it lands over whatever the caller drew; Qt picks a
// substitute when the family is missing.
void Letter(QPainter& p, const QString& s, QColor c = kInk, int px = 8) {
    QFont f("Liberation Sans");
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(0, 0, 16, 15), Qt::AlignCenter, s);
}

void ThreadThrough(QPainter& p, QPointF a, QPointF b, QColor c = kThread) {
    p.setPen(QPen(c, 1.5));
    p.drawLine(a, b);
}

// Lens centred at (6.5,6.5) with radius 4.5; the handle starts at (9.8,9.8), just outside the rim
// at about (9.68,9.68). The minus bar is always drawn, the vertical bar only for plus.
void Magnifier(QPainter& p, bool plus) {
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.drawLine(QPointF(9.8, 9.8), QPointF(14, 14));
    p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    if (plus) p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
}

// Edge-aligned bars touch the reference line: with atEnd, 4.5+9 and 8.5+5 both reach 13.5. Centred
// bars share the middle line instead, 3.5+9/2 and 5.5+5/2 both giving 8, and ignore atEnd.
void Bars(QPainter& p, bool vertical, bool atEnd, bool centred) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFill);
    if (!vertical) {
        const double x = atEnd ? 13.5 : 2.5;
        if (centred) {
            p.drawRect(QRectF(3.5, 3, 9, 3));
            p.drawRect(QRectF(5.5, 9, 5, 3));
            p.drawLine(QPointF(8, 1), QPointF(8, 14));
        } else {
            p.drawLine(QPointF(x, 1), QPointF(x, 14));
            p.drawRect(atEnd ? QRectF(4.5, 3, 9, 3) : QRectF(2.5, 3, 9, 3));
            p.drawRect(atEnd ? QRectF(8.5, 9, 5, 3) : QRectF(2.5, 9, 5, 3));
        }
    } else {
        // Same scheme vertically: atEnd bars span 4–13 and 8–13 to end on y 13; centred ones share
        // y 7.5.
        const double y = atEnd ? 13 : 1.5;
        if (centred) {
            p.drawRect(QRectF(3, 3, 3, 9));
            p.drawRect(QRectF(9, 5, 3, 5));
            p.drawLine(QPointF(1, 7.5), QPointF(15, 7.5));
        } else {
            p.drawLine(QPointF(1, y), QPointF(15, y));
            p.drawRect(atEnd ? QRectF(3, 4, 3, 9) : QRectF(3, 1.5, 3, 9));
            p.drawRect(atEnd ? QRectF(9, 8, 3, 5) : QRectF(9, 1.5, 3, 5));
        }
    }
}

// A dashed axis with a filled shape and its white reflection. Vertically the triangles mirror
// about x 8 (6.5↔9.5, 1.5↔14.5); horizontally about y 7.5 (6↔9, 1.5↔13.5).
void Mirror(QPainter& p, bool vertical) {
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    if (vertical)
        p.drawLine(QPointF(8, 0.5), QPointF(8, 14.5));
    else
        p.drawLine(QPointF(0.5, 7.5), QPointF(15.5, 7.5));
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFill);
    if (vertical) {
        p.drawPolygon(QPolygonF({{6.5, 3}, {6.5, 12}, {1.5, 12}}));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{9.5, 3}, {9.5, 12}, {14.5, 12}}));
    } else {
        p.drawPolygon(QPolygonF({{2, 6}, {13, 6}, {2, 1.5}}));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{2, 9}, {13, 9}, {2, 13.5}}));
    }
}

// A pointer with its tip at (8,5), outlined by a thin white pen.
void Cursor(QPainter& p, QColor c = kInk) {
    p.setPen(QPen(Qt::white, 0.8));
    p.setBrush(c);
    p.drawPolygon(QPolygonF(
        {{8, 5}, {8, 14.5}, {10.3, 12.3}, {12, 15}, {13.3, 14.3}, {11.7, 11.6}, {14.5, 11.3}}));
}

// The type comes from the last character of a pin name. Most cases fall through to the pin drawn
// at c; cases 5 and 6 return early to place their own pins, and an unhandled type gets only the
// centre pin.
void DrawPinType(QPainter& p, int type) {
    const QPointF c(8, 7.5);
    switch (type) {
        case 0:
            ThreadThrough(p, {1, 14}, c);
            ThreadThrough(p, c, {15, 14});
            break;
        case 1:
            ThreadThrough(p, {11, 14}, {11, 1});
            break;
        case 2:
            ThreadThrough(p, {5, 14}, {5, 1});
            break;
        case 3:
        // 3 and 4 differ only in which side the thread passes, x 5 or 11; both add a ring of
        // radius 3.2 round the centre.
        case 4: {
            const double x = type == 3 ? 5 : 11;
            ThreadThrough(p, {x, 14}, {x, 1});
            p.setPen(QPen(kThread, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 3.2, 3.2);
            break;
        }
        case 5:
            ThreadThrough(p, {8, 14}, {8, 1});
            p.setPen(QPen(kThread, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(3.5, 7.5), 2.5, 2.5);
            p.drawEllipse(QPointF(12.5, 7.5), 2.5, 2.5);
            Pin(p, {3.5, 7.5}, 1.2);
            Pin(p, {12.5, 7.5}, 1.2);
            return;
        case 6:
            Pin(p, {3, 11});
            p.setPen(QPen(kThread, 1.2));
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(4 + i * 2.5, 9 - i), QPointF(6 + i * 2.5, 11 - i));
            Pin(p, {13, 4});
            return;
        case 7:
            p.setPen(QPen(kThread, 1.5, Qt::DotLine));
            p.drawLine(QPointF(1, 14), c);
            break;
        case 8:
            ThreadThrough(p, {3, 14}, {3, 1});
            ThreadThrough(p, {13, 14}, {13, 1});
            p.setPen(QPen(kThread, 1.5));
            p.setBrush(Qt::NoBrush);
            // Qt arc angles are in sixteenths of a degree: 0 to 180×16 is the upper half of the
            // ellipse.
            p.drawArc(QRectF(3, 3, 10, 9), 0, 180 * 16);
            break;
    }
    Pin(p, c);
}

// Shapes chosen by full name; any other name starting with tally gets a figure of two quadratic
// curves between (4,2) and (4,13).
void Tally(QPainter& p, const QString& shape) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(60, 60, 60));
    if (shape == "tallybutton")
        p.drawEllipse(QPointF(8, 7.5), 4.5, 4.5);
    else if (shape == "tallyoval")
        p.drawEllipse(QPointF(8, 7.5), 6.5, 3.5);
    else if (shape == "tallytriangle")
        p.drawPolygon(QPolygonF({{8, 1.5}, {14, 13}, {2, 13}}));
    else if (shape == "tallysquare")
        p.drawRect(QRectF(3, 2.5, 10, 10));
    else if (shape == "tallylozenge")
        p.drawPolygon(QPolygonF({{8, 1}, {14, 7.5}, {8, 14}, {2, 7.5}}));
    else {
        QPainterPath path;
        path.moveTo(4, 2);
        path.quadTo(16, 7.5, 4, 13);
        path.quadTo(11, 7.5, 4, 2);
        p.drawPath(path);
    }
}

// Tests run in order and the first match wins; names are matched exactly except the pin-digit,
// tally and layer prefixes.
void Draw(QPainter& p, const QString& n) {
    if (n == "new") {
        Page(p);
    } else if (n == "open") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(
            QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
        p.setBrush(QColor(250, 225, 130));
        p.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
    } else if (n == "save") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(70, 90, 160));
        p.drawRect(QRectF(1.5, 1.5, 12, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 7, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 9, 7, 4.5));
    } else if (n == "cut") {
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(4, 1), QPointF(10, 10));
        p.drawLine(QPointF(12, 1), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 11.5), 2.3, 2.3);
        p.drawEllipse(QPointF(11.5, 11.5), 2.3, 2.3);
    } else if (n == "copy") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 1.5, 8, 9));
        p.drawRect(QRectF(6.5, 4.5, 8, 9));
    } else if (n == "paste") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(QRectF(1.5, 2.5, 10, 11));
        p.setBrush(kPaper);
        p.drawRect(QRectF(6.5, 5.5, 8, 9));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(4, 1, 5, 3));
    } else if (n == "image") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(190, 220, 250));
        p.drawRect(QRectF(1.5, 2.5, 13, 10));
        p.setBrush(QColor(80, 150, 80));
        p.drawPolygon(QPolygonF({{2, 12}, {6, 6}, {9, 10}, {11, 8}, {14, 12}}));
    } else if (n == "zoomin" || n == "zoomout") {
        Magnifier(p, n == "zoomin");
    } else if (n == "print") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(1.5, 6.5, 13, 5));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 3));
    } else if (n == "about") {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(250, 240, 170));
        p.drawEllipse(QPointF(8, 7.5), 6.5, 6.5);
        Letter(p, "?", kInk, 10);
    } else if (n == "help") {
        Letter(p, "?", QColor(40, 60, 160), 11);
        // Shifts the pointer so its tip moves from (8,5) to (2,3), beside the question mark.
        p.translate(-6, -2);
        Cursor(p);
    } else if (n.startsWith("pin") && n.size() == 4 && n[3].isDigit()) {
        DrawPinType(p, n.right(1).toInt());
    } else if (n == "pinprev" || n == "pinnext") {
        ThreadThrough(p, {2, 13}, {14, 2});
        Pin(p, {4.5, 11});
        Pin(p, {11.5, 4.5});
        if (n == "pinnext")
            Arrow(p, {4, 4}, {9, 1});
        else
            Arrow(p, {9, 13}, {3, 14.5});
    } else if (n == "pinmodify") {
        Pin(p, {6, 7.5}, 3);
        p.setPen(QPen(QColor(200, 130, 40), 2));
        p.drawLine(QPointF(9, 13), QPointF(14, 5));
    } else if (n == "threadnew") {
        ThreadThrough(p, {2, 13}, {10, 4});
        Pin(p, {2.5, 12.5});
        Pin(p, {9.5, 4.5});
        Letter(p, "+", QColor(40, 120, 40), 10);
    } else if (n == "threadprev" || n == "threadnext") {
        ThreadThrough(p, {5, 14}, {5, 1}, QColor(200, 160, 150));
        ThreadThrough(p, {11, 14}, {11, 1});
        // The arrow runs left to right for threadnext and right to left for threadprev.
        Arrow(p, n == "threadnext" ? QPointF(2, 7.5) : QPointF(14, 7.5),
              n == "threadnext" ? QPointF(14, 7.5) : QPointF(2, 7.5), QColor(40, 60, 160));
    } else if (n == "continue") {
        ThreadThrough(p, {1, 13}, {8, 6});
        Pin(p, {8, 6});
        p.setPen(QPen(kThread, 1, Qt::DotLine));
        p.drawLine(QPointF(8, 6), QPointF(15, 1));
    } else if (n == "repeatstart" || n == "repeatpin") {
        p.setPen(QPen(kThread, 1.3));
        p.drawPolyline(QPolygonF({{1, 13}, {4, 8}, {7, 13}}));
        p.setPen(QPen(kThread, 1.3, Qt::DotLine));
        p.drawPolyline(QPolygonF({{7, 13}, {10, 8}, {13, 13}}));
        // The pin marks where copying starts: the first point (1.5,12.5) for repeatstart, the peak
        // (4,8) for repeatpin.
        Pin(p, n == "repeatstart" ? QPointF(1.5, 12.5) : QPointF(4, 8));
        Arrow(p, {3, 3}, {13, 3}, QColor(40, 60, 160));
    } else if (n == "deleteall" || n == "deletefrompin" || n == "patterndelete" ||
               n == "fillerdelete") {
        // These four share the red cross at the lower right, drawn last so it lies over the
        // thread, pattern stroke or filler box.
        if (n == "deleteall" || n == "deletefrompin") ThreadThrough(p, {2, 13}, {14, 2});
        if (n == "deletefrompin") Pin(p, {8, 7.5});
        if (n == "patterndelete") {
            p.setPen(QPen(kPattern, 2));
            p.drawLine(QPointF(2, 13), QPointF(14, 2));
        }
        if (n == "fillerdelete") {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kFill);
            p.drawRect(QRectF(2.5, 2.5, 11, 10));
        }
        p.setPen(QPen(QColor(200, 30, 30), 1.8));
        p.drawLine(QPointF(9, 9), QPointF(15, 14.5));
        p.drawLine(QPointF(15, 9), QPointF(9, 14.5));
    } else if (n == "extendall") {
        // Three threads at x 3, 8 and 13, each solid from y 14 to 7 and dotted above.
        for (double x : {3.0, 8.0, 13.0}) {
            ThreadThrough(p, {x, 14}, {x, 7});
            p.setPen(QPen(kThread, 1.3, Qt::DotLine));
            p.drawLine(QPointF(x, 7), QPointF(x, 1));
        }
    } else if (n == "sort") {
        Letter(p, "1 2 3", kInk, 6);
        Arrow(p, {2, 13}, {14, 13}, QColor(40, 60, 160));
    } else if (n == "threadmodify" || n == "patternmodify" || n == "fillermodify") {
        // The three modify names share the orange stroke from (8,14) to (15,6), drawn after their
        // own shape.
        if (n == "threadmodify") ThreadThrough(p, {2, 13}, {10, 2});
        if (n == "patternmodify") {
            p.setPen(QPen(kPattern, 2));
            p.drawLine(QPointF(2, 13), QPointF(10, 2));
        }
        if (n == "fillermodify") {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kFill);
            p.drawRect(QRectF(1.5, 1.5, 9, 9));
        }
        p.setPen(QPen(QColor(200, 130, 40), 2.2));
        p.drawLine(QPointF(8, 14), QPointF(15, 6));
    } else if (n == "threadselect" || n == "patternselect" || n == "fillerselect" ||
               n == "transmode") {
        // The four select names each end with the pointer drawn over their shape.
        if (n == "threadselect") ThreadThrough(p, {1, 10}, {15, 2});
        if (n == "patternselect") {
            p.setPen(QPen(kPattern, 2));
            p.drawLine(QPointF(1, 10), QPointF(15, 2));
        }
        if (n == "fillerselect") {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kFill);
            p.drawRect(QRectF(1.5, 1.5, 10, 8));
        }
        if (n == "transmode") {
            p.setPen(QPen(QColor(0, 128, 0), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(1.5, 1.5, 11, 9));
            // An arc of 140° starting at 200°, given in sixteenths as Qt expects, over the
            // rectangle.
            p.drawArc(QRectF(2, -3, 10, 10), 200 * 16, 140 * 16);
        }
        Cursor(p);
    } else if (n == "line") {
        p.setPen(QPen(kPattern, 1.6));
        p.drawLine(QPointF(2, 13), QPointF(14, 2));
        // Pins at t 0, 0.5 and 1 along the line: (2,13), (8,7.5) and (14,2).
        for (double t : {0.0, 0.5, 1.0}) Pin(p, QPointF(2 + 12 * t, 13 - 11 * t), 1.4);
    } else if (n == "arc") {
        p.setPen(QPen(kPattern, 1.6));
        p.setBrush(Qt::NoBrush);
        // The ellipse is centred at (8,12), below the middle, so the 10° to 170° span rises from
        // about y 10.4 to its top at y 3.
        p.drawArc(QRectF(1.5, 3, 13, 18), 10 * 16, 160 * 16);
    } else if (n == "bezier") {
        QPainterPath path;
        path.moveTo(1.5, 12);
        path.cubicTo(4, 0, 11, 15, 14.5, 3);
        p.setPen(QPen(kPattern, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    } else if (n == "group" || n == "ungroup") {
        // A solid frame for group, dashed for ungroup, around the same line and arc.
        p.setPen(QPen(kInk, 1, n == "group" ? Qt::SolidLine : Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 15, 14));
        p.setPen(QPen(kPattern, 1.6));
        p.drawLine(QPointF(3, 11), QPointF(7, 3));
        p.drawArc(QRectF(7, 4, 7, 9), 0, 180 * 16);
    } else if (n == "alignleft")
        Bars(p, false, false, false);
    else if (n == "alignright")
        Bars(p, false, true, false);
    else if (n == "aligntop")
        Bars(p, true, false, false);
    else if (n == "alignbottom")
        Bars(p, true, true, false);
    else if (n == "centreh")
        Bars(p, false, false, true);
    else if (n == "centrev")
        Bars(p, true, false, true);
    else if (n == "mirrorv")
        Mirror(p, true);
    else if (n == "mirrorh")
        Mirror(p, false);
    else if (n == "rotate") {
        p.setPen(QPen(kInk, 1.3));
        p.setBrush(Qt::NoBrush);
        // Three quarters of a circle, counter-clockwise from the top round to the right side; the
        // arrow on the top edge points right.
        p.drawArc(QRectF(2, 2, 11, 11), 90 * 16, 270 * 16);
        Arrow(p, {7.5, 2}, {10.5, 2});
        Letter(p, "90", kInk, 5);
    } else if (n == "mat" || n == "grille") {
        p.setPen(QPen(kInk, 1));
        // mat fills with the fill colour, grille with an ink cross-hatch, on the same outline.
        p.setBrush(n == "mat" ? QBrush(kFill) : QBrush(kInk, Qt::DiagCrossPattern));
        p.drawPolygon(QPolygonF({{1.5, 4}, {9, 1.5}, {14.5, 7}, {10, 13.5}, {2, 12}}));
    } else if (n.startsWith("tally")) {
        Tally(p, n);
    } else if (n == "text") {
        QFont f("Liberation Serif");
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(0, 0, 16, 15), Qt::AlignCenter, "T");
    } else if (n.startsWith("layer")) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(235, 235, 210));
        p.drawPolygon(QPolygonF({{1, 10}, {8, 6.5}, {15, 10}, {8, 13.5}}));
        p.setBrush(QColor(250, 250, 235));
        p.drawPolygon(QPolygonF({{1, 6}, {8, 2.5}, {15, 6}, {8, 9.5}}));
        // The label is whatever follows layer, so layer2 is marked 2.
        Letter(p, n.mid(5), QColor(40, 60, 160), 8);
    } else {
        // Any unknown name gets this plain frame instead of an empty icon.
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 13, 12));
    }
}

}  // namespace

QIcon ToolbarIcon(const QString& name) {
    QIcon icon;
    // Each pass paints the same 16×15 design into a pixmap scale times larger, so scale 2 gives
    // 32×30.
    for (int scale : {1, 2}) {
        QPixmap pm(16 * scale, 15 * scale);
        pm.fill(Qt::transparent);
        {
            // The painter lives in this block so painting has finished before the ratio is set and
            // the pixmap is added to the icon.
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(scale, scale);
            Draw(p, name);
        }
        // Ratio 2 makes the 32×30 pixmap count as 16×15 logical pixels, so QIcon can offer it on
        // high-density screens.
        pm.setDevicePixelRatio(scale);
        icon.addPixmap(pm);
    }
    return icon;
}

QPixmap ApplicationPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The design uses 64 units: size 32 gives s 0.5, size 128 gives 2.
    const double s = size / 64.0;
    p.scale(s, s);
    // A card with a torchon ground: two threads crossing over a lattice of pins.
    p.setPen(QPen(QColor(120, 90, 40), 2));
    p.setBrush(QColor(245, 225, 170));
    p.drawRoundedRect(QRectF(6, 3, 52, 58), 4, 4);
    p.setPen(QPen(QColor(150, 40, 30), 2.5));
    // The first two and last two polylines meet at (24,22), (44,22), (24,42) and (44,42), and the
    // middle pair share (14,32) and (34,32).
    p.drawPolyline(QPolygonF({{14, 12}, {24, 22}, {34, 12}, {44, 22}, {50, 16}}));
    p.drawPolyline(QPolygonF({{14, 32}, {24, 22}, {34, 32}, {44, 22}}));
    p.drawPolyline(QPolygonF({{14, 52}, {24, 42}, {34, 52}, {44, 42}, {50, 48}}));
    p.drawPolyline(QPolygonF({{14, 32}, {24, 42}, {34, 32}, {44, 42}}));
    for (int y = 12; y <= 52; y += 10)
        for (int x = 14; x <= 44; x += 10)
            if (((x - 14) / 10 + (y - 12) / 10) % 2 == 0) {
                p.setPen(QPen(Qt::black, 1.5));
                p.setBrush(Qt::white);
                p.drawEllipse(QPointF(x, y), 3, 3);
                p.setBrush(Qt::black);
                p.drawEllipse(QPointF(x, y), 1, 1);
            }
    return pm;
}

}  // namespace vemo
