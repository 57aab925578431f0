/*
 * Draws a layer's content on a device context in a fixed order, each part guarded by its switch.
 * The image, the canvas and the patterns appear only for the active layer. Transformations,
 * threads, fillers and tallies reach each element through its DrawInLayer.
 */
#include "model/layer_drawing.h"

#include <algorithm>
#include <cstdint>

#include "model/canvas.h"
#include "model/draw_bounds.h"
#include "model/layer.h"
#include "model/layer_operations.h"
#include "render/device_context.h"

namespace vemo {

namespace {

void DrawKind(const CLayer& layer, ElementKind kind, DeviceContext& dc, bool active,
              const ContentColors& colors) {
    // Walks every element of every LayerElement kind and keeps only the asked kind, so each call
    // scans all lists.
    layer.Elements().ForEachElement([&](ElementKind k, const LayerElement& e) {
        if (k == kind) e.DrawInLayer(dc, active, colors);
    });
}

}  // namespace

void DrawContent(const CLayer& layer, DeviceContext& dc, bool active, const ContentSwitches& sw,
                 const ContentColors& colors) {
    if (sw.transformations) DrawKind(layer, ElementKind::Transformation, dc, active, colors);
    // These three are drawn after the transformations and under the threads, fillers and tallies.
    if (active) {
        if (sw.image && layer.Image()) layer.Image()->Draw(dc, sw.imageMode);
        if (sw.canvas) DrawCanvas(layer, dc, colors.canvas);
        if (sw.patterns) DrawPatterns(layer, dc, colors.pattern);
    }
    if (sw.threads) DrawKind(layer, ElementKind::Thread, dc, active, colors);
    if (sw.fillers) DrawKind(layer, ElementKind::Filler, dc, active, colors);
    if (sw.tallies) DrawKind(layer, ElementKind::Tally, dc, active, colors);
}

void DrawPatterns(const CLayer& layer, DeviceContext& dc, ColorRef color,
                  std::span<const CVemoPattern* const> skip) {
    // An empty pattern list returns before any pen or brush is selected.
    if (layer.Patterns().empty()) return;
    const Pen oldPen = dc.SelectPen(Pen::Solid(2, color));
    const Brush oldBrush = dc.SelectBrush(Brush::Solid(color));
    for (const auto& p : layer.Patterns()) {
        // Skipped patterns are matched by address with a linear search of the span.
        if (std::find(skip.begin(), skip.end(), p.get()) == skip.end()) p->Draw(dc, false);
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void DrawCanvas(const CLayer& layer, DeviceContext& dc, ColorRef color) {
    const Canvas canvas = LayerCanvas(layer);
    if (canvas.density == 0) return;
    // Lines cut to the box start where it starts them, and a hairline's pixels follow its
    // start: the same cut in every band.
    const Box clip = RepaintBoxOf(dc);
    // Clamps a 64-bit box coordinate to the int32_t range before it reaches Canvas::Lines.
    const auto narrow = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const std::vector<Point> ends = canvas.Lines(
        {layer.PageWidth(), layer.PageHeight()},
        {narrow(clip.left), narrow(clip.top), narrow(clip.right), narrow(clip.bottom)});
    if (ends.empty()) return;
    const Pen old = dc.SelectPen(Pen::Solid(1, color));
    // The points come in start/end pairs; an unpaired last point is not drawn.
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        dc.MoveTo(ends[i]);
        dc.LineTo(ends[i + 1]);
    }
    dc.SelectPen(old);
}

}  // namespace vemo
