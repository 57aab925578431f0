#include "view/transformation_mode.h"

#include <algorithm>

#include "editing/edit_mode.h"
#include "model/document.h"
#include "model/layer.h"
#include "model/point_ops.h"
#include "model/transformation.h"
#include "render/device_context.h"

namespace vemo {

namespace {

// What the layer's content draws on the card: the bounds of its elements (not its
// transformation, which the card leaves out during the drag), grown by the widest arc or mark
// a pin draws around itself and the widest pen.
Rect DrawnBounds(const CLayer& layer) {
    bool any = false;
    Rect r;
    int64_t reach = 0;
    layer.Elements().ForEachElement([&](ElementKind kind, const LayerElement& e) {
        if (kind == ElementKind::Transformation) return;
        const Rect b = e.GetBoundRect();
        r = any ? Rect{std::min(r.left, b.left), std::max(r.top, b.top), std::max(r.right, b.right),
                       std::min(r.bottom, b.bottom)}
                : b;
        any = true;
    });
    if (!any) return {};
    for (const auto& t : layer.Threads())
        for (const CPin& p : t->Pins()) reach = std::max<int64_t>(reach, p.Radius());
    reach += 20;  // pens, hatches and a device pixel of rounding
    return {Saturate(r.left - reach), Saturate(r.top + reach), Saturate(r.right + reach),
            Saturate(r.bottom - reach)};
}

}  // namespace

std::vector<Rect> TransformationMode::Drag(Point p) {
    if (!Dragging()) return {};
    const CTransformation* t = editor_.Transformation();
    if (mode_ != EditMode::TransformationControlPoint || t == nullptr || t->Layer() == nullptr) {
        editor_.Drag(p);
        return {};
    }
    // Only where the content was and now is needs drawing again: the rest of the card stays.
    const CLayer& layer = *t->Layer();
    std::vector<Rect> changed{DrawnBounds(layer)};
    editor_.Drag(p);
    doc_.RebuildDerivedMarks();  // the pin marks follow the rebuilt threads
    changed.push_back(DrawnBounds(layer));
    return changed;
}

void TransformationMode::Apply(const EditEffects& fx) {
    if (!fx.documentChanged) return;
    doc_.DocumentChanged();
    doc_.UpdateAllViews(nullptr, fx.hint);
}

PointerHits TransformationMode::Hits(Point p) const {
    PointerHits hits;
    if (const CTransformation* t = editor_.Transformation()) {
        hits.transformationHandle = t->HitTestRectHandle(p);
        hits.onControlPoint = t->IsOnControlPoint(p);
    }
    return hits;
}

void TransformationMode::DrawFrame(DeviceContext& dc) const {
    const CTransformation* t = Dragging() ? editor_.Transformation() : nullptr;
    if (t == nullptr) return;
    const bool oldRop = dc.SetRop2Not(true);
    const Pen oldPen = dc.SelectPen(kBlackPen);
    const Brush oldBrush = dc.SelectBrush(kNullBrush);
    if (mode_ == EditMode::TransformationHandle)
        t->DrawRect(dc);
    else
        t->DrawEditFrame(dc);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetRop2Not(oldRop);
}

}  // namespace vemo
