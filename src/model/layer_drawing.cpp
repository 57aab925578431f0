#include "model/layer_drawing.h"

#include <algorithm>
#include <cstdint>

#include "model/canvas.h"
#include "model/draw_bounds.h"
#include "model/layer.h"
#include "model/layer_operations.h"
#include "render/device_context.h"

namespace vemo {

void DrawContent(const CLayer& layer, DeviceContext& dc, bool active, const ContentSwitches& sw,
                 const ContentColors& colors) {
    // Transformations and patterns draw here once their element classes exist; until then a
    // layer holds none of them.
    if (active) {
        if (sw.image && layer.Image()) layer.Image()->Draw(dc, sw.imageMode);
        if (sw.canvas) DrawCanvas(layer, dc, colors.canvas);
        if (sw.patterns) DrawPatterns(layer, dc, colors.pattern);
    }
    if (sw.threads)
        for (const auto& thread : layer.Threads()) thread->Draw(dc, active, colors.disabled);
    if (sw.fillers)
        for (const auto& f : layer.Fillers()) f->Draw(dc, active, false, colors.disabled);
    if (sw.tallies)
        for (const auto& t : layer.Tallies()) t->Draw(dc, active, false, colors.disabled);
}

void DrawPatterns(const CLayer&, DeviceContext& dc, ColorRef color) {
    const Pen oldPen = dc.SelectPen(Pen::Solid(2, color));
    const Brush oldBrush = dc.SelectBrush(Brush::Solid(color));
    // Each pattern draws here, without handles, once pattern classes exist.
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void DrawCanvas(const CLayer& layer, DeviceContext& dc, ColorRef color) {
    const Canvas canvas = LayerCanvas(layer);
    if (canvas.density == 0) return;
    const Box clip = ClipBoxOf(dc);
    const auto narrow = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const std::vector<Point> ends = canvas.Lines(
        {layer.PageWidth(), layer.PageHeight()},
        {narrow(clip.left), narrow(clip.top), narrow(clip.right), narrow(clip.bottom)});
    if (ends.empty()) return;
    const Pen old = dc.SelectPen(Pen::Solid(1, color));
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        dc.MoveTo(ends[i]);
        dc.LineTo(ends[i + 1]);
    }
    dc.SelectPen(old);
}

}  // namespace vemo
