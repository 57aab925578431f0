#include "model/transformation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/layer.h"
#include "model/layer_elements.h"
#include "model/layer_transformation.h"
#include "model/point_ops.h"
#include "persistence/archive.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CTransformation, CObject, 2 | kVersionableSchema)

namespace {

// Left <= right and top >= bottom (y upwards), each side at least one unit from its opposite.
Rect Normalised(Rect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top < r.bottom) std::swap(r.top, r.bottom);
    if (r.left == r.right) r.right == INT32_MAX ? --r.left : ++r.right;
    if (r.top == r.bottom) r.top == INT32_MAX ? --r.bottom : ++r.top;
    return r;
}

// `value` kept on its side of `opposite` (the side given by `below`) and at least one unit away.
int32_t KeepApart(int32_t value, int32_t opposite, bool below) {
    if (below) return opposite == INT32_MIN ? value : std::min(value, opposite - 1);
    return opposite == INT32_MAX ? value : std::max(value, opposite + 1);
}

}  // namespace

Point PointAtAngle(Point c, int32_t degrees, int32_t r) {
    return Polar(c, kPi * degrees / 180.0, r);
}

int32_t AngleTo(Point c, Point q) {
    return Trunc(std::atan2(double(q.y) - c.y, double(q.x) - c.x) * 180.0 / kPi);
}

CTransformation::CTransformation() : source_(std::make_unique<LayerElements>()) {}

CTransformation::CTransformation(CLayer& layer, bool clip)
    : layer_(&layer), clip_(clip), source_(std::make_unique<LayerElements>()) {
    Rect e = layer.Extents();
    const int32_t d = layer.CanvasDensity();
    const int32_t w = layer.PageWidth();
    const int32_t h = layer.PageHeight();
    if (e.left < 0) e.left = d;
    if (e.top > 0) e.top = Saturate(-int64_t(d));
    if (e.right > w) e.right = Saturate(int64_t(w) - d);
    if (e.bottom < -int64_t(h)) e.bottom = Saturate(int64_t(d) - h);
    // Clamping, or a layer without pins, can leave the rectangle inverted or flat: a fresh map
    // is the identity only on a rectangle the right way up.
    rect_ = Normalised(e);
    source_->AppendCopiesOf(layer.Elements(), IsDesignKind);
}

CTransformation::CTransformation(const CTransformation& other)
    : LayerElement(other),
      layer_(other.layer_),
      rect_(other.rect_),
      clip_(other.clip_),
      source_(std::make_unique<LayerElements>(other.source_->Clone())) {}

CTransformation::~CTransformation() = default;

std::unique_ptr<CTransformation> CTransformation::Clone() const {
    return std::make_unique<CTransformation>(*this);
}

// Record: a back-reference to the layer, the rectangle (left, top, right, bottom), the clip
// flag (from schema 2 on), the source threads, patterns, fillers and tallies; then the kind's
// parameters.
void CTransformation::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteBackReference(layer_);
        ar.WriteRect(rect_);
        ar.WriteLong(clip_ ? 1 : 0);
        WriteObjectList(ar, source_->threads);
        WriteObjectList(ar, source_->patterns);
        WriteObjectList(ar, source_->fillers);
        WriteObjectList(ar, source_->tallies);
    } else {
        const uint32_t schema = ar.GetObjectSchema();
        layer_ = static_cast<CLayer*>(ar.ReadBackReference(&CLayer::kClass));
        rect_ = ar.ReadRect();
        clip_ = schema >= 2 ? ar.ReadLong() != 0 : false;  // schema 1 has no clip flag
        ReadObjectList(ar, source_->threads);
        ReadObjectList(ar, source_->patterns);
        ReadObjectList(ar, source_->fillers);
        ReadObjectList(ar, source_->tallies);
    }
    SerializeParameters(ar);
}

const CTransformation::ThreadList& CTransformation::SourceThreads() const {
    return source_->threads;
}
CVemoThread* CTransformation::AddSourceThread(std::unique_ptr<CVemoThread> thread) {
    source_->threads.push_back(std::move(thread));
    return source_->threads.back().get();
}
const CTransformation::PatternList& CTransformation::SourcePatterns() const {
    return source_->patterns;
}
const CTransformation::FillerList& CTransformation::SourceFillers() const {
    return source_->fillers;
}
const CTransformation::TallyList& CTransformation::SourceTallies() const {
    return source_->tallies;
}

bool CTransformation::SetInitialRect(const Rect& r) {
    if (r.left == r.right || r.top == r.bottom) return false;
    rect_ = r;
    return true;
}

// --- moving with the layer ------------------------------------------------------------------

void CTransformation::Move(Point from, Point to) {
    source_->ForEachElement([&](ElementKind, LayerElement& e) { e.Move(from, to); });
    const Point a = Translate({rect_.left, rect_.top}, from, to);
    const Point b = Translate({rect_.right, rect_.bottom}, from, to);
    rect_ = {a.x, a.y, b.x, b.y};
    MoveParameters(from, to);
}

void CTransformation::ApplyPointOperation(int code, Point centre, int degrees, int direction) {
    if (TurnImage(code, centre, degrees, direction)) {
        // The image is mirrored but the source is not: its pins change sides as the visible
        // ones did. (A zone's outline needs nothing: mapping it through a map that turns it
        // over reverses it.)
        if (code == kMirrorVertical || code == kMirrorHorizontal)
            for (auto& t : source_->threads) t->SwapSides();
        return;
    }
    // The kind cannot turn its image: the content turns before the map instead.
    source_->ForEachElement([&](ElementKind, LayerElement& e) {
        e.ApplyPointOperation(code, centre, degrees, direction);
    });
    const Point a =
        vemo::ApplyPointOperation({rect_.left, rect_.top}, code, centre, degrees, direction);
    const Point b =
        vemo::ApplyPointOperation({rect_.right, rect_.bottom}, code, centre, degrees, direction);
    rect_ = Normalised({a.x, a.y, b.x, b.y});
}

void CTransformation::Scale(int32_t divisor, int32_t multiplier, Point centre) {
    source_->ForEachElement(
        [&](ElementKind, LayerElement& e) { e.Scale(divisor, multiplier, centre); });
    const Point a = ScalePoint({rect_.left, rect_.top}, divisor, multiplier, centre);
    const Point b = ScalePoint({rect_.right, rect_.bottom}, divisor, multiplier, centre);
    rect_ = {a.x, a.y, b.x, b.y};
    if (!HasArea()) rect_ = Normalised(rect_);
    ScaleParameters(divisor, multiplier, centre);
}

Rect CTransformation::GetBoundRect() const {
    return {std::min(rect_.left, rect_.right), std::max(rect_.top, rect_.bottom),
            std::max(rect_.left, rect_.right), std::min(rect_.top, rect_.bottom)};
}

// --- rectangle handles ----------------------------------------------------------------------

bool CTransformation::IsNearPoint(Point h, Point p) {
    return std::abs(int64_t(p.x) - h.x) <= 10 && std::abs(int64_t(p.y) - h.y) <= 10;
}

bool CTransformation::IsNearHandle(Point h, Point p) {
    return std::abs(int64_t(p.x) - h.x) <= 20 && std::abs(int64_t(p.y) - h.y) <= 20;
}

int CTransformation::HitTestRectHandle(Point p) const {
    const int32_t m = static_cast<int32_t>((int64_t(rect_.top) + rect_.bottom) / 2);
    const int32_t c = static_cast<int32_t>((int64_t(rect_.left) + rect_.right) / 2);
    const struct {
        int handle;
        Point at;
    } handles[] = {
        {1, {rect_.left, m}},
        {2, {rect_.right, m}},
        {3, {c, rect_.top}},
        {4, {c, rect_.bottom}},
        {5, {rect_.left, rect_.top}},
        {7, {rect_.right, rect_.top}},
        {6, {rect_.left, rect_.bottom}},
        {8, {rect_.right, rect_.bottom}},
    };
    for (const auto& h : handles) {
        if (IsNearPoint(h.at, p)) return h.handle;
    }
    return 0;
}

void CTransformation::MoveRectHandle(int handle, Point p) {
    // Each moved side stays on its own side of the opposite one: an inverted rectangle would
    // turn the image inside out, a flat one has no map.
    const bool leftBelow = rect_.left <= rect_.right;
    const bool bottomBelow = rect_.bottom <= rect_.top;
    const bool moveLeft = handle == 1 || handle == 5 || handle == 6;
    const bool moveRight = handle == 2 || handle == 7 || handle == 8;
    const bool moveTop = handle == 3 || handle == 5 || handle == 7;
    const bool moveBottom = handle == 4 || handle == 6 || handle == 8;
    if (moveLeft) rect_.left = KeepApart(p.x, rect_.right, leftBelow);
    if (moveRight) rect_.right = KeepApart(p.x, rect_.left, !leftBelow);
    if (moveTop) rect_.top = KeepApart(p.y, rect_.bottom, !bottomBelow);
    if (moveBottom) rect_.bottom = KeepApart(p.y, rect_.top, bottomBelow);
}

// --- control points -------------------------------------------------------------------------

void CTransformation::MoveControlPoint(int, Point) {
    Rebuild();
}

void CTransformation::AddControlPoint(Point) {
    Rebuild();
}

bool CTransformation::DeleteControlPoint(Point) {
    Rebuild();
    return true;
}

void CTransformation::Rebuild() const {
    if (layer_ != nullptr) ApplyLayerTransformation(*layer_);
}

// --- source content -------------------------------------------------------------------------

void CTransformation::ClearLayer() const {
    if (layer_ == nullptr) return;
    layer_->RemoveDesign();
}

void CTransformation::Restore() const {
    if (layer_ == nullptr) return;
    ClearLayer();
    LayerElements copies;
    copies.AppendCopiesOf(*source_, IsDesignKind);
    layer_->AppendElements(std::move(copies));
}

}  // namespace vemo
