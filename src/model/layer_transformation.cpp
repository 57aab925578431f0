/*
 * Creates a layer's transformation, applies it, and removes it. MakeTransformation picks one of
 * three transformation classes by kind. AddTransformation refuses a layer whose threads all lack
 * pins. Applying and removing both bind the first transformation to the layer and put its source
 * content back first. Applying then maps threads, pattern defining points, fillers and tallies
 * through it, and drops threads left empty. Removing deletes every transformation.
 */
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
    // A layer counts as having pins when at least one thread is not empty; with no threads, or
    // only empty ones, nothing is added.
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
    // The transformation is pointed at this layer before Restore, so every rebuild starts from the
    // source content and not from the result of an earlier mapping.
    t->SetLayer(&layer);
    t->Restore();
    for (auto& thread : layer.Threads()) thread->ApplyTransformation(*t);
    // Patterns map only their defining points through the transformation and recompute their pins
    // from them.
    const auto map = [t](Point p) { return t->MapPoint(p); };
    for (auto& pattern : layer.Patterns()) pattern->MapDefiningPoints(map);
    // A map that turns an outline over (radius 2 below radius 1, a negative slant, Qn left of
    // Pn) reverses it, so the band stays inside.
    for (auto& filler : layer.Fillers()) filler->ApplyTransformation(*t);
    for (auto& tally : layer.Tallies()) tally->ApplyTransformation(*t);
    // Clipping can leave a thread with no pin, and that thread is dropped from the visible content
    // here.
    layer.RemoveEmptyThreads();
}

void RemoveTransformation(CLayer& layer) {
    CTransformation* t = layer.Transformation();
    if (t == nullptr) return;
    t->SetLayer(&layer);
    t->Restore();
    // The content was restored above, so deleting the transformations leaves the layer as it was
    // before any mapping.
    layer.RemoveTransformations();
}

}  // namespace vemo
