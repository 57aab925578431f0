#include "render/qt/ellipse_stamps.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace vemo {

QImage EllipseStamps::Render(const Kind& kind, int phaseX, int phaseY) {
    const StampShape& s = kind.shape;
    const int side = 2 * kind.margin + 1;
    QImage image(static_cast<int>(std::ceil(s.width)) + side,
                 static_cast<int>(std::ceil(s.height)) + side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (s.penWidth < 0)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(QColor::fromRgba(s.penColor), s.penWidth, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
    p.setBrush(s.filled ? QBrush(QColor::fromRgba(s.brushColor)) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRectF(kind.margin + double(phaseX) / kPhases,
                         kind.margin + double(phaseY) / kPhases, s.width, s.height));
    return image;
}

void EllipseStamps::Draw(QPainter& painter, QPointF topLeft, const StampShape& shape) {
    const Placed placed = Place(topLeft, shape);
    painter.drawImage(placed.at, *placed.image);
}

EllipseStamps::Placed EllipseStamps::Place(QPointF topLeft, const StampShape& shape) {
    if (last_ >= kinds_.size() || !(kinds_[last_].shape == shape)) {
        last_ = 0;
        while (last_ < kinds_.size() && !(kinds_[last_].shape == shape)) ++last_;
        if (last_ == kinds_.size()) {
            if (kinds_.size() == kMaxKinds) kinds_.clear();
            last_ = kinds_.size();
            Kind& k = kinds_.emplace_back();
            k.shape = shape;
            k.margin = static_cast<int>(std::ceil(std::max(shape.penWidth, 1.0) / 2)) + 1;
        }
    }
    Kind& kind = kinds_[last_];
    // The whole pixel and the nearest eighth of one.
    const double sx = std::round(topLeft.x() * kPhases);
    const double sy = std::round(topLeft.y() * kPhases);
    const double px = std::floor(sx / kPhases), py = std::floor(sy / kPhases);
    const int phaseX = static_cast<int>(sx - px * kPhases);
    const int phaseY = static_cast<int>(sy - py * kPhases);
    QImage& image = kind.phases[phaseY * kPhases + phaseX];
    if (image.isNull()) image = Render(kind, phaseX, phaseY);
    return {&image, QPoint(static_cast<int>(px) - kind.margin, static_cast<int>(py) - kind.margin)};
}

}  // namespace vemo
