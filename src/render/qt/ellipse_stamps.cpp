#include "render/qt/ellipse_stamps.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace vemo {

EllipseStamps::Phase EllipseStamps::Render(const Kind& kind, int phaseX, int phaseY) {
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
    p.end();
    // A clear pixel leaves what it is copied over as it was: only the inked ones are kept.
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0) inked |= QRect(x, y, 1, 1);
    }
    Phase phase;
    phase.made = true;
    if (!inked.isEmpty()) {
        // Widened with clear pixels to whole groups of four, which are copied together.
        inked.setWidth((inked.width() + 3) / 4 * 4);
        phase.image = image.copy(inked);  // clear where it reaches past the image
        phase.pixels = ImageLines::StampPixelsOf(phase.image);
        phase.offset = inked.topLeft();
    }
    return phase;
}

// std::round(v * 8), halves away from zero, without the library call (marks are placed by the
// hundred thousand). The callers skip positions far off the device; any other (or not a
// number) is placed a hundred million pixels away, where it draws nothing.
int64_t EllipseStamps::NearestEighth(double v) {
    constexpr double kFar = 8e8;
    double eighths = v * kPhases;
    if (!(std::abs(eighths) < kFar)) eighths = kFar;
    const auto whole = static_cast<int64_t>(eighths);          // towards zero
    const double rest = eighths - static_cast<double>(whole);  // exact
    // Without branches: marks fall at any fraction, and a mispredicted one costs more.
    return whole + static_cast<int64_t>(rest >= 0.5) - static_cast<int64_t>(rest <= -0.5);
}

void EllipseStamps::Draw(QPainter& painter, QPointF topLeft, const StampShape& shape) {
    const Placed placed = Place(topLeft, shape);
    if (!placed.image->isNull()) painter.drawImage(placed.at, *placed.image);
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
    // The nearest eighth of a pixel, as a whole pixel (rounded down) and an eighth within it.
    const int64_t sx = NearestEighth(topLeft.x()), sy = NearestEighth(topLeft.y());
    const int phaseX = static_cast<int>(sx & (kPhases - 1));
    const int phaseY = static_cast<int>(sy & (kPhases - 1));
    Phase& phase = kind.phases[phaseY * kPhases + phaseX];
    if (!phase.made) phase = Render(kind, phaseX, phaseY);
    return {&phase.image, &phase.pixels,
            QPoint(static_cast<int>(sx >> kPhaseBits) - kind.margin,
                   static_cast<int>(sy >> kPhaseBits) - kind.margin) +
                phase.offset};
}

}  // namespace vemo
