/*
 * Draws a zone onto a device context: a white polygon blanks what lies under it, then the inset
 * band is drawn over it, with optional pin handles on top. A thick black outline and the handle
 * squares are drawn separately. Each method restores the pen and brush it replaced before
 * returning.
 */
#include "model/filler.h"
#include "model/layer_drawing.h"
#include "render/device_context.h"

namespace vemo {

void CVemoFiller::Draw(DeviceContext& dc, bool active, bool showHandles,
                       ColorRef disabledColor) const {
    // Black when active, otherwise the caller's disabled colour; it serves both the band's 2-unit
    // edge and, for kFillerMat zones, the band's fill.
    const ColorRef colour = active ? 0x000000 : disabledColor;
    const Pen oldPen = dc.SelectPen(kNullPen);
    const Brush oldBrush = dc.SelectBrush(kWhiteBrush);
    // With fewer than two pins nothing is filled, but the handles are still drawn when asked.
    if (points_.size() > 1) {
        // The white polygon blanks what lies under the zone; the band is the visible zone.
        dc.Polygon(Positions());
        dc.SelectPen(Pen::Solid(2, colour));
        dc.SelectBrush(type_ == kFillerMat ? Brush::Solid(colour) : kWhiteBrush);
        dc.Polygon(InsetBand(points_, kBandInset));
    }
    if (showHandles) DrawHandles(dc);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void CVemoFiller::DrawInLayer(DeviceContext& dc, bool active, const ContentColors& colors) const {
    Draw(dc, active, false, colors.disabled);
}

void CVemoFiller::DrawOutline(DeviceContext& dc) const {
    if (points_.size() < 2) return;
    const Pen old = dc.SelectPen(Pen::Solid(8, 0x000000));
    dc.Polyline(Positions());
    dc.SelectPen(old);
}

void CVemoFiller::DrawHandles(DeviceContext& dc) const {
    for (const CPin& p : points_) DrawHandle(dc, p.Position());
}

void CVemoFiller::DrawHandle(DeviceContext& dc, Point p) const {
    // Half-size of the handle square: 5 device units converted to logical units, with abs keeping
    // it positive whatever sign the mapping gives.
    const int32_t s = std::abs(dc.DPtoLP(Size{5, 5}).cx);
    const Pen oldPen = dc.SelectPen(kBlackPen);
    const Brush oldBrush = dc.SelectBrush(kWhiteBrush);
    dc.Rectangle({p.x - s, p.y - s, p.x + s, p.y + s});
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

}  // namespace vemo
