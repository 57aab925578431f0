#include "model/tally.h"
#include "render/device_context.h"

namespace vemo {

// The closed shape in two passes, a 6-unit white eraser band then the 2-unit outline, both
// over a white fill; the hatches in a 1-unit pen.
void CPointEsprit::Draw(DeviceContext& dc, bool active, bool showHandles,
                        ColorRef disabledColor) const {
    TallyFigure figure;
    if (!Figure(figure)) return;
    const ColorRef colour = active ? 0x000000 : disabledColor;
    const Pen outlinePen = Pen::Solid(2, colour);
    const Pen eraserPen = Pen::Solid(6, 0xFFFFFF);
    const Pen oldPen = dc.SelectPen(eraserPen);
    const Brush oldBrush = dc.SelectBrush(kWhiteBrush);
    if (figure.isCircle) {
        dc.Ellipse(figure.circle);
        dc.SelectPen(outlinePen);
        dc.Ellipse(figure.circle);
    } else {
        dc.Polyline(figure.outline);
        dc.SelectPen(outlinePen);
        dc.Polygon(figure.outline);
    }
    dc.SelectPen(Pen::Solid(1, colour));
    for (const auto& [from, to] : figure.hatches) {
        dc.MoveTo(from);
        dc.LineTo(to);
    }
    if (showHandles) DrawHandles(dc);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

}  // namespace vemo
