/*
 * Moves, turns and rescales a whole layer, snaps points, and adds, copies, deletes and merges the
 * document's layers. Turning and rescaling apply one operation to every element around a point
 * taken from the layer's extents, then call KeepLayerOnPage and AlignLayerToCanvas in that order,
 * both of which move everything through TranslateLayer. Point attraction picks the canvas grid,
 * the nearest remarkable point or the point itself by the document's snap mode. An added layer
 * becomes the active one.
 */
#include "model/layer_operations.h"

#include <unordered_map>

#include "model/document.h"
#include "model/layer.h"
#include "model/point_ops.h"

namespace vemo {

Canvas LayerCanvas(const CLayer& layer, Point origin) {
    return Canvas{layer.CanvasType(), layer.CanvasDensity(), origin};
}

Canvas LayerCanvas(const CLayer& layer) {
    // The page spans x from 0 to its width and y from 0 down to minus its height, so this origin
    // is the page's lower-left corner.
    return LayerCanvas(layer, Point{0, -layer.PageHeight()});
}

namespace {

// fn(element) for every element of every kind: what moves, turns and rescales with the layer.
template <class Fn>
void ForEachElement(CLayer& layer, Fn&& fn) {
    layer.ForEachElement([&](ElementKind, LayerElement& e) { fn(e); });
}

}  // namespace

void TranslateLayer(CLayer& layer, Point from, Point to) {
    ForEachElement(layer, [&](LayerElement& e) { e.Move(from, to); });
    if (layer.Image()) layer.Image()->Move(from, to);
}

void TurnLayer(CLayer& layer, int choice, int degrees, int direction) {
    const Rect e = layer.Extents();
    // Sums in 64 bits, since adding two int32 coordinates can overflow.
    const Point centre{Saturate((int64_t(e.left) + e.right) / 2),
                       Saturate((int64_t(e.top) + e.bottom) / 2)};
    ForEachElement(
        layer, [&](LayerElement& e) { e.ApplyPointOperation(choice, centre, degrees, direction); });
    KeepLayerOnPage(layer);
    AlignLayerToCanvas(layer);
}

void RescaleLayer(CLayer& layer, int32_t oldDensity, int32_t newDensity) {
    if (oldDensity <= 0 || newDensity <= 0) return;
    const Rect e = layer.Extents();
    // The extents' left-top corner stays in place while the rest scales by newDensity /
    // oldDensity; for example, going from 50 to 100 moves a pin 200 units right of that corner to
    // 400.
    const Point reference{e.left, e.top};
    ForEachElement(layer, [&](LayerElement& e) { e.Scale(oldDensity, newDensity, reference); });
    if (layer.Image()) layer.Image()->Scale(oldDensity, newDensity, reference);
    KeepLayerOnPage(layer);
    AlignLayerToCanvas(layer);
}

// Extents taken once, before any move; in 64 bits, as a file may hold any values.
void KeepLayerOnPage(CLayer& layer) {
    const Rect e = layer.Extents();
    const int64_t L = e.left, R = e.right, T = e.top, B = e.bottom;
    const int64_t d = layer.CanvasDensity();
    const int64_t W = layer.PageWidth(), H = layer.PageHeight();
    auto move = [&](int64_t dx, int64_t dy) {
        TranslateLayer(layer, {0, 0}, {Saturate(dx), Saturate(dy)});
    };
    // Each move applies only when the layer's width (or height) is under the page's, and puts the
    // offending edge one density inside the page. Example: width 2100, density 50, left -30, right
    // 1000 moves right by 80, so left becomes 50.
    if (L < 0 && R - L < W) move(d - L, 0);
    if (R > W && R - L < W) move(W - d - R, 0);
    if (B < -H && T - B < H) move(0, d - H - B);
    if (T > 0 && T - B < H) move(0, -(d + T));
}

void AlignLayerToCanvas(CLayer& layer) {
    const Canvas canvas = LayerCanvas(layer);
    std::unordered_map<uint64_t, int> counts;
    Point best{0, 0};
    int bestCount = 0;
    for (const auto& t : layer.Threads()) {
        for (const CPin& p : t->Pins()) {
            const Point a = canvas.Attract(p.Position());
            const Point offset{Saturate(int64_t(a.x) - p.x), Saturate(int64_t(a.y) - p.y)};
            // Packs x into the high 32 bits and y into the low ones, so each distinct offset has
            // its own key, negatives included.
            const uint64_t key = (uint64_t(uint32_t(offset.x)) << 32) | uint32_t(offset.y);
            const int c = ++counts[key];
            // Strictly greater, so on a tie the offset that reached the count first keeps the
            // lead. Example: pin offsets (5, -3), (0, 2), (5, -3) move the layer by (5, -3).
            if (c > bestCount) {
                bestCount = c;
                best = offset;
            }
        }
    }
    // A layer with no pins is not moved.
    if (bestCount > 0) TranslateLayer(layer, {0, 0}, best);
}

Point AttractToRemarkablePoint(const CVemoDoc& doc, Point p) {
    // Only points nearer than 2000000 units (200 m) count; none gives the page corner. The
    // pattern pins of the active layer come first and win ties.
    Point best{0, 0};
    int32_t bestDistance = 2000000;
    for (const auto& pattern : doc.ActiveLayer().Patterns()) {
        for (Point q : pattern->Points()) {
            const int32_t d = SegmentLength(q, p);
            if (d < bestDistance) {
                bestDistance = d;
                best = q;
            }
        }
    }
    for (const CPin& m : doc.Marks().Marks()) {
        const int32_t d = SegmentLength(m.Position(), p);
        if (d < bestDistance) {
            bestDistance = d;
            best = m.Position();
        }
    }
    return best;
}

Point AttractPoint(const CVemoDoc& doc, Point p) {
    switch (doc.SnapMode()) {
        case SnapCanvas:
            // Canvas snapping measures from the document's origin, not the page corner LayerCanvas
            // uses by default.
            return LayerCanvas(doc.ActiveLayer(), doc.Origin()).Attract(p);
        case SnapRemarkable:
            return AttractToRemarkablePoint(doc, p);
        case SnapNone:
            break;
    }
    return p;
}

bool AddLayer(CVemoDoc& doc, std::unique_ptr<CLayer> layer) {
    if (!doc.AppendLayer(std::move(layer))) return false;
    doc.SetActiveLayerIndex(doc.LayerCount() - 1);
    return true;
}

bool AddNewLayer(CVemoDoc& doc) {
    return AddLayer(doc, std::make_unique<CLayer>(doc.PageSize().cx, doc.PageSize().cy));
}

bool DuplicateActiveLayer(CVemoDoc& doc) {
    // Checked before the copy is built; AddLayer still reports a refused append.
    if (doc.LayerCount() >= CVemoDoc::kMaxLayers) return false;
    const CLayer& source = doc.ActiveLayer();
    auto copy = std::make_unique<CLayer>(source.PageWidth(), source.PageHeight());
    copy->SetCanvasType(source.CanvasType());
    copy->SetCanvasDensity(source.CanvasDensity());
    // Copies every kind, transformations included, which AppendCopiesOf makes the copy's own; the
    // image and the undo history are not copied.
    copy->AppendCopiesOf(source, [](ElementKind) { return true; });
    return AddLayer(doc, std::move(copy));
}

bool DeleteActiveLayer(CVemoDoc& doc) {
    if (!doc.RemoveLayer(doc.ActiveLayerIndex())) return false;
    doc.SetModifiedFlag(true);
    return true;
}

bool CanMergeActiveLayer(const CVemoDoc& doc) {
    return doc.LayerCount() >= 2 && doc.ActiveLayerIndex() > 0;
}

bool MergeActiveLayer(CVemoDoc& doc) {
    if (!CanMergeActiveLayer(doc)) return false;
    const int active = doc.ActiveLayerIndex();
    CLayer& source = doc.Layer(active);
    CLayer& target = doc.Layer(active - 1);
    // Only design kinds are copied down, so the source's transformations go with it at the removal
    // below.
    target.AppendCopiesOf(source, IsDesignKind);
    // The merged layer's history must hold the merge, or its next undo would drop it.
    target.TakeSnapshot();
    doc.RemoveLayer(active);
    doc.SetModifiedFlag(true);
    return true;
}

}  // namespace vemo
