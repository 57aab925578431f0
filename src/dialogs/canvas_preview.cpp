#include "dialogs/canvas_preview.h"

#include <QPainter>
#include <QScreen>

#include "model/canvas.h"

namespace vemo {

namespace {
constexpr double kUnitsPerInch = 254.0;  // 0.1 mm units

// Some virtual screens report no physical size; take the logical resolution then.
double PhysicalDpi(const QWidget* w, bool across) {
    const QScreen* s = w->screen();
    double dpi = 0;
    if (s) dpi = across ? s->physicalDotsPerInchX() : s->physicalDotsPerInchY();
    if (!(dpi > 1)) dpi = across ? w->logicalDpiX() : w->logicalDpiY();
    return dpi;
}
}  // namespace

CanvasPreview::CanvasPreview(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 90);
}

void CanvasPreview::SetCanvas(int type, int density) {
    type_ = type;
    density_ = density;
    update();
}

void CanvasPreview::SetColour(const QColor& colour) {
    colour_ = colour;
    update();
}

double CanvasPreview::PixelsPerUnitX() const {
    return PhysicalDpi(this, true) / kUnitsPerInch;
}
double CanvasPreview::PixelsPerUnitY() const {
    return PhysicalDpi(this, false) / kUnitsPerInch;
}

void CanvasPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::darkGray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const double sx = PixelsPerUnitX();
    const double sy = PixelsPerUnitY();
    // A density being typed may be 0, negative or absurd: no lines then.
    if (density_ <= 0 || density_ > kMaxDensity) return;
    // The preview is a page of its own, its bottom-left corner the lattice origin.
    const int32_t w = static_cast<int32_t>(width() / sx) + 1;
    const int32_t h = static_cast<int32_t>(height() / sy) + 1;
    Canvas canvas;
    canvas.type = type_;
    canvas.density = density_;
    canvas.origin = {0, -h};
    const std::vector<Point> lines = canvas.Lines({w, h}, {0, 0, w, -h});
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour_, 1));
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        p.drawLine(QPointF(lines[i].x * sx, -lines[i].y * sy),
                   QPointF(lines[i + 1].x * sx, -lines[i + 1].y * sy));
}

}  // namespace vemo
