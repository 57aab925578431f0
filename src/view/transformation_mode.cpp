#include "view/transformation_mode.h"

#include "editing/edit_mode.h"
#include "model/document.h"
#include "model/transformation.h"
#include "render/device_context.h"

namespace vemo {

bool TransformationMode::Drag(Point p) {
    if (!Dragging()) return false;
    editor_.Drag(p);
    return mode_ == ModeTransformationControlPoint;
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
    if (mode_ == ModeTransformationHandle)
        t->DrawRect(dc);
    else
        t->DrawEditFrame(dc);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetRop2Not(oldRop);
}

}  // namespace vemo
