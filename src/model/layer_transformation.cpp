#include "model/layer_transformation.h"

#include <algorithm>

#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/layer.h"

namespace vemo {

std::unique_ptr<CTransformation> MakeTransformation(int kind, CLayer& layer, bool clip) {
    switch (kind) {
        case kCircularKind:
            return std::make_unique<CCircularTrans>(layer, clip);
        case kBezierKind:
            return std::make_unique<CBezierTrans>(layer, clip);
        case kAngularKind:
            return std::make_unique<CAngularTrans>(layer, clip);
        default:
            return nullptr;
    }
}

bool AddTransformation(CLayer& layer, int kind, bool clip) {
    const bool hasPins = std::any_of(layer.Threads().begin(), layer.Threads().end(),
                                     [](const auto& t) { return !t->IsEmpty(); });
    if (!hasPins) return false;
    std::unique_ptr<CTransformation> t = MakeTransformation(kind, layer, clip);
    if (!t) return false;
    layer.AddTransformation(std::move(t));
    return true;
}

void ApplyLayerTransformation(CLayer& layer) {
    CTransformation* t = layer.Transformation();
    if (t == nullptr) return;
    t->SetLayer(&layer);
    t->Restore();
    for (auto& thread : layer.Threads()) thread->ApplyTransformation(*t);
    layer.RemoveEmptyThreads();
}

void RemoveTransformation(CLayer& layer) {
    CTransformation* t = layer.Transformation();
    if (t == nullptr) return;
    t->SetLayer(&layer);
    t->Restore();
    layer.Transformations().clear();
}

}  // namespace vemo
