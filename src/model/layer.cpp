#include "model/layer.h"

#include <algorithm>
#include <cstdlib>

#include "persistence/archive.h"

namespace vemo {

VEMO_IMPLEMENT_SERIAL(CLayer, CObject, 2 | kVersionableSchema)

CLayer::~CLayer() = default;

// Record: threads, patterns, density, type, image marker [+ image], fillers, tallies,
// transformations (from schema 2 on).
void CLayer::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        WriteObjectList(ar, threads_);
        WriteObjectList(ar, patterns_);
        ar.WriteLong(outlineDensity_);
        ar.WriteLong(outlineType_);
        ar.WriteDword(image_ ? kImageMarker : 0);
        if (image_) ar.WriteObject(image_.get());
        WriteObjectList(ar, fillers_);
        WriteObjectList(ar, tallies_);
        WriteObjectList(ar, transformations_);
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    ReadObjectList(ar, threads_);
    ReadObjectList(ar, patterns_);
    outlineDensity_ = ar.ReadLong();
    outlineType_ = ar.ReadLong();
    SetImage(nullptr);
    if (ar.ReadDword() == kImageMarker) SetImage(ar.ReadObjectOf<CImage>());
    ReadObjectList(ar, fillers_);
    ReadObjectList(ar, tallies_);
    if (schema >= 2) ReadObjectList(ar, transformations_);
    for (auto& t : transformations_) t->SetLayer(this);
}

CTransformation* CLayer::AddTransformation(std::unique_ptr<CTransformation> t) {
    t->SetLayer(this);
    transformations_.push_back(std::move(t));
    return transformations_.back().get();
}

CVemoThread* CLayer::AddThread(std::unique_ptr<CVemoThread> thread) {
    threads_.push_back(std::move(thread));
    return threads_.back().get();
}

int CLayer::IndexOfThread(const CVemoThread* t) const {
    for (size_t i = 0; i < threads_.size(); ++i) {
        if (threads_[i].get() == t) return static_cast<int>(i);
    }
    return -1;
}

void CLayer::RemoveThread(const CVemoThread* t) {
    const int i = IndexOfThread(t);
    if (i >= 0) threads_.erase(threads_.begin() + i);
}

void CLayer::RemoveEmptyThreads() {
    std::erase_if(threads_, [](const auto& t) { return t->IsEmpty(); });
}

CVemoThread* CLayer::ThreadAt(Point p, const CVemoThread* current) const {
    const size_t n = threads_.size();
    size_t start = 0;
    if (current != nullptr) {
        const int i = IndexOfThread(current);
        if (i >= 0) start = static_cast<size_t>(i) + 1;
    }
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        if (threads_[i]->IndexNear(p) >= 0) return threads_[i].get();
    }
    return nullptr;
}

CVemoThread* CLayer::NextThread(const CVemoThread* t, bool* ok) const {
    if (threads_.empty()) return nullptr;
    const int i = IndexOfThread(t);
    const bool found = i >= 0 && static_cast<size_t>(i) + 1 < threads_.size();
    if (ok) *ok = found;
    return found ? threads_[i + 1].get() : threads_.back().get();
}

CVemoThread* CLayer::PreviousThread(const CVemoThread* t, bool* ok) const {
    if (threads_.empty()) return nullptr;
    const int i = IndexOfThread(t);
    const bool found = i > 0;
    if (ok) *ok = found;
    return found ? threads_[i - 1].get() : threads_.front().get();
}

int32_t CLayer::BobbinCount() const {
    int64_t n = 0;  // cannot overflow: at most 2^31 threads of at most 2^31 bobbins
    for (const auto& t : threads_) n += t->Bobbins();
    return Saturate(n);
}

Rect CLayer::Extents() const {
    Rect r{pageWidth_, -pageHeight_, 0, pageHeight_};
    for (const auto& t : threads_) {
        for (const CPin& p : t->Pins()) {
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
            r.top = std::max(r.top, p.y);
            r.bottom = std::min(r.bottom, p.y);
        }
    }
    return r;
}

void CLayer::TakeSnapshot() {
    redo_.clear();
    if (snapshots_.size() > kMaxSnapshots - 1) snapshots_.erase(snapshots_.begin());
    LayerSnapshot s;
    s.threads.reserve(threads_.size());
    for (const auto& t : threads_) s.threads.push_back(*t);
    for (const auto& t : transformations_) s.transformations.push_back(t->Clone());
    s.hasImage = image_ != nullptr;
    s.imageSerial = imageSerial_;
    if (image_) s.imagePlacement = image_->Placement();
    snapshots_.push_back(std::move(s));
}

bool CLayer::Undo() {
    if (!CanUndo()) return false;
    redo_.push_back(std::move(snapshots_.back()));
    snapshots_.pop_back();
    RestoreFrom(snapshots_.back());
    return true;
}

bool CLayer::Redo() {
    if (!CanRedo()) return false;
    snapshots_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    RestoreFrom(snapshots_.back());
    return true;
}

void CLayer::RestoreFrom(const LayerSnapshot& s) {
    threads_.clear();
    threads_.reserve(s.threads.size());
    for (const CVemoThread& t : s.threads) threads_.push_back(std::make_unique<CVemoThread>(t));
    transformations_.clear();
    for (const auto& t : s.transformations) AddTransformation(t->Clone());
    if (image_ && s.hasImage && s.imageSerial == imageSerial_) image_->SetPlacement(s.imagePlacement);
}

}  // namespace vemo
