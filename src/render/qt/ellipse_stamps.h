#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <array>
#include <cstddef>
#include <vector>

#include "render/qt/image_lines.h"

class QPainter;
class QPointF;

namespace vemo {

// A small ellipse as the raster engine would draw it, antialiased, in device pixels.
struct StampShape {
    double width = 0;  // of the ellipse's box
    double height = 0;
    double penWidth = 0;  // 0: one pixel (cosmetic); negative: no outline
    QRgb penColor = 0;
    bool filled = false;
    QRgb brushColor = 0;
    friend bool operator==(const StampShape&, const StampShape&) = default;
};

// Small ellipses (pin marks, the round ends of wide lines) copied from images prepared once per
// shape and sub-pixel position, instead of each stroked and filled as a path of Bezier curves.
// The position is kept to an eighth of a pixel on each axis, so a copy differs from a direct
// drawing only by antialiasing at the edge. Images are made on first use, so a repaint of a few
// pins prepares only what it draws.
class EllipseStamps {
public:
    // Larger boxes are drawn directly: few of them are on a card, and a stamp costs its area.
    static constexpr double kMaxSide = 64.0;
    static bool Fits(const StampShape& s) {
        return s.width > 0 && s.height > 0 && s.width <= kMaxSide && s.height <= kMaxSide;
    }

    // Draws `shape` with its box's top-left corner at `topLeft`. The painter's world transform
    // must map onto device pixels without scaling, and it must blend SourceOver.
    void Draw(QPainter& painter, QPointF topLeft, const StampShape& shape);

    // The image (premultiplied ARGB32; null when it inks nothing) to copy for `shape` with its
    // box's top-left corner at `topLeft`, and the whole pixel to copy it to. Valid until the
    // next call.
    struct Placed {
        const QImage* image;
        const ImageLines::StampPixels* pixels;  // of the image
        QPoint at;
    };
    Placed Place(QPointF topLeft, const StampShape& shape);

private:
    static constexpr int kPhaseBits = 3;
    static constexpr int kPhases = 1 << kPhaseBits;  // sub-pixel positions per axis
    // The drawn pixels of one sub-pixel position, cut to those with any ink (a stamp is copied
    // pixel by pixel, and a small disc's margins are most of its square).
    struct Phase {
        QImage image;  // null when nothing is inked
        ImageLines::StampPixels pixels;
        QPoint offset;  // of its top-left pixel within the square drawn
        bool made = false;
    };
    struct Kind {
        StampShape shape;
        int margin = 0;  // pixels around the box, for the outline and the antialiasing
        std::array<Phase, kPhases * kPhases> phases;
    };
    static Phase Render(const Kind& kind, int phaseX, int phaseY);
    static int64_t NearestEighth(double v);

    // A handful on any card; bounded against a hostile file that sizes every mark differently.
    static constexpr size_t kMaxKinds = 32;
    std::vector<Kind> kinds_;
    size_t last_ = 0;
};

}  // namespace vemo
