/*
 * Draws a sample of what each transformation kind does. MapOfKind builds a map of that kind with
 * fixed parameters over one fixed strip. TransformationPicture pushes a grid of thread lines and
 * pins through the map's MapPoint, gathers their screen bounds, then scales and centres everything
 * into a pixmap of the requested size. Because every picture bends the same strip, the pictures
 * can be compared side by side.
 */
#include "dialogs/transformation_pictures.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <memory>
#include <vector>

#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"

namespace vemo {

namespace {

// The strip in document units (y up), its threads on a grid of kColumns x kRows pins.
constexpr Rect kStrip{0, 0, 800, -400};
// The pins sit on a 9 x 5 grid spread evenly over the strip by GridPoint.
constexpr int kColumns = 9;
constexpr int kRows = 5;

// Any other kind, including -1, gets the base transformation, which leaves the strip straight.
std::unique_ptr<CTransformation> MapOfKind(int kind) {
    std::unique_ptr<CTransformation> t;
    switch (kind) {
        case kCircularKind: {
            auto c = std::make_unique<CCircularTrans>();
            c->SetCentre({400, -1000});
            c->SetRadii(400, 900);
            c->SetAngles(130, 50);
            t = std::move(c);
            break;
        }
        case kBezierKind: {
            auto b = std::make_unique<CBezierTrans>();
            (void)b->SetPolygons({{0, 0}, {-250, -200}, {0, -400}},
                                 {{800, 100}, {500, -200}, {800, -500}});
            t = std::move(b);
            break;
        }
        case kAngularKind: {
            auto a = std::make_unique<CAngularTrans>();
            a->SetCentre({0, -400});
            a->SetAngle(60);
            a->SetRadii(400, 600);
            t = std::move(a);
            break;
        }
        default:
            t = std::make_unique<CTransformation>();  // the identity
            break;
    }
    (void)t->SetInitialRect(kStrip);
    return t;
}

Point GridPoint(int column, int row) {
    // Integer arithmetic: column 4 gives x = 800 * 4 / 8 = 400, row 2 gives y = -400 * 2 / 4 =
    // -200.
    return {kStrip.left + (kStrip.right - kStrip.left) * column / (kColumns - 1),
            kStrip.top + (kStrip.bottom - kStrip.top) * row / (kRows - 1)};
}

}  // namespace

QPixmap TransformationPicture(int kind, int width, int height) {
    const std::unique_ptr<CTransformation> map = MapOfKind(kind);
    // The threads and pins, mapped; then fitted into the picture with a margin.
    std::vector<QPolygonF> threads;
    QRectF bounds;
    auto add = [&](QPolygonF& line, Point p) {
        const Point q = map->MapPoint(p);
        // Document y grows upwards, so it is negated for the screen.
        const QPointF f(q.x, -double(q.y));  // y down on the screen
        line << f;
        // Each point adds a 1 x 1 box; the first point starts the bounds, later ones widen them.
        bounds = bounds.isNull() ? QRectF(f, QSizeF(1, 1)) : bounds.united(QRectF(f, QSizeF(1, 1)));
    };
    // The rows run across the strip in fine steps so that a bent row shows its curve.
    for (int row = 0; row < kRows; ++row) {
        QPolygonF line;
        // Four steps per gap between columns: 33 points per row, 25 units apart (800 / 32).
        for (int k = 0; k <= 4 * (kColumns - 1); ++k) {
            const Point a = GridPoint(0, row);
            add(line, {a.x + (kStrip.right - kStrip.left) * k / (4 * (kColumns - 1)), a.y});
        }
        threads.push_back(line);
    }
    for (int column = 0; column < kColumns; ++column) {
        QPolygonF line;
        // Likewise 17 points per column, 25 units apart (400 / 16).
        for (int k = 0; k <= 4 * (kRows - 1); ++k) {
            const Point a = GridPoint(column, 0);
            add(line, {a.x, a.y + (kStrip.bottom - kStrip.top) * k / (4 * (kRows - 1))});
        }
        threads.push_back(line);
    }

    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double margin = 6;
    // The smaller of the two scales keeps the whole drawing inside both sides with a 6-pixel
    // margin.
    const double scale =
        std::min((width - 2 * margin) / bounds.width(), (height - 2 * margin) / bounds.height());
    // Read from the last call up: the bounds centre moves to the origin, is scaled, then lands on
    // the picture's centre.
    p.translate(width / 2.0, height / 2.0);
    p.scale(scale, scale);
    p.translate(-bounds.center());
    // Dividing by the scale keeps the pen 1.5 pixels wide whatever the scale.
    p.setPen(QPen(Qt::darkGray, 1.5 / scale));
    for (const QPolygonF& line : threads) p.drawPolyline(line);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // The pins are the plain grid points, mapped again without the finer steps.
            const Point q = map->MapPoint(GridPoint(column, row));
            p.drawEllipse(QPointF(q.x, -double(q.y)), 2.5 / scale, 2.5 / scale);
        }
    return picture;
}

}  // namespace vemo
