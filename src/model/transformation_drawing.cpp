// How a transformation draws itself: all in one colour, the transformation colour.
#include <vector>

#include "model/layer_drawing.h"
#include "model/transformation.h"
#include "render/device_context.h"

namespace vemo {

// Draws a transformation in one colour. Draw outlines the rectangle with a dotted pen, then draws
// its eight handles and the source threads (as an inactive layer draws them). Last it hands the
// kind a thick pen for its frame and a thinner one for its control points, then restores the
// caller's pen and brush. DrawInLayer routes to Draw with the content's transformation colour.
// DrawImage fills the mapped outline of the rectangle, built by passing points of its left and
// right sides through MapPoint, with a cross hatch.
void CTransformation::DrawRect(DeviceContext& dc) const {
    dc.Rectangle(rect_);
}

// A square of side 2s centred on p; for s = 10 at (100, -50) it spans x 90..110 and y -60..-40.
void CTransformation::DrawHandle(DeviceContext& dc, Point p, int32_t s) {
    dc.Rectangle({p.x - s, p.y - s, p.x + s, p.y + s});
}

void CTransformation::Draw(DeviceContext& dc, ColorRef color) const {
    const Pen oldPen = dc.SelectPen(Pen::Dotted(1, color));
    const Brush oldBrush = dc.SelectBrush(kNullBrush);
    DrawRect(dc);

    dc.SelectPen(Pen::Solid(1, color));
    // Midpoints are summed in 64 bits so that two extreme coordinates cannot overflow.
    const int32_t m = static_cast<int32_t>((int64_t(rect_.top) + rect_.bottom) / 2);
    const int32_t c = static_cast<int32_t>((int64_t(rect_.left) + rect_.right) / 2);
    for (const Point p :
         {Point{rect_.left, rect_.top}, Point{rect_.left, rect_.bottom},
          Point{rect_.right, rect_.top}, Point{rect_.right, rect_.bottom}, Point{rect_.left, m},
          Point{rect_.right, m}, Point{c, rect_.top}, Point{c, rect_.bottom}})
        DrawHandle(dc, p, kRectHandleSize);

    // The source threads, as an inactive layer draws its threads, in the same colour.
    for (const auto& t : SourceThreads()) t->Draw(dc, false, color);

    // The frame gets a pen of width 8 and the control points one of width 4, both in the same
    // colour.
    dc.SelectPen(Pen::Solid(8, color));
    dc.SelectBrush(kNullBrush);
    DrawFrame(dc);
    dc.SelectPen(Pen::Solid(4, color));
    DrawControlPoints(dc);

    // Puts back what was selected on entry, leaving the caller's device context as it found it.
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void CTransformation::DrawInLayer(DeviceContext& dc, bool, const ContentColors& colors) const {
    Draw(dc, colors.transformation);
}

void CTransformation::DrawEditFrame(DeviceContext& dc) const {
    DrawFrame(dc);
    DrawControlPoints(dc);
    DrawImage(dc);
}

void CTransformation::DrawImage(DeviceContext& dc) const {
    const Brush oldBrush = dc.SelectBrush(Brush::Hatched(HatchStyle::DiagCross, 0x000000));
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    // Indices 0..10 run down the left side from top to bottom and 21..11 run down the right side,
    // so the polygon goes from (left, bottom) at 10 to (right, bottom) at 11 and closes from
    // (right, top) at 21 back to 0.
    std::vector<Point> outline(22);
    for (int k = 0; k <= 10; ++k) {
        // Eleven evenly spaced heights in 64-bit arithmetic; with top 0, bottom -1000 and k = 3
        // this gives y = -300.
        const int32_t y =
            static_cast<int32_t>(rect_.top + (int64_t(rect_.bottom) - rect_.top) * k / 10);
        outline[k] = MapPoint({rect_.left, y});
        outline[21 - k] = MapPoint({rect_.right, y});
    }
    dc.Polygon(outline);
    dc.SetBkMode(oldMode);
    dc.SelectBrush(oldBrush);
}

}  // namespace vemo
