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
    image_.reset();
    if (ar.ReadDword() == kImageMarker) image_ = ar.ReadObjectOf<CImage>();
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

CVemoPattern* CLayer::AddPattern(std::unique_ptr<CVemoPattern> pattern) {
    patterns_.push_back(std::move(pattern));
    return patterns_.back().get();
}

std::unique_ptr<CVemoPattern> CLayer::TakePattern(const CVemoPattern* p) {
    for (auto it = patterns_.begin(); it != patterns_.end(); ++it) {
        if (it->get() == p) {
            std::unique_ptr<CVemoPattern> taken = std::move(*it);
            patterns_.erase(it);
            return taken;
        }
    }
    return nullptr;
}

bool CLayer::HoldsPattern(const CVemoPattern* p) const {
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [&](const auto& q) { return q.get() == p; });
}

CVemoPattern* CLayer::PatternAt(Point p) const {
    for (const auto& q : patterns_) {
        if (q->HitTest(p, 10)) return q.get();
    }
    return nullptr;
}

int32_t CLayer::BobbinCount() const {
    int32_t n = 0;
    for (const auto& t : threads_) n += t->Bobbins();
    return n;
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
    if (snapshots_.size() > kMaxSnapshots - 1) snapshots_.erase(snapshots_.begin());
    LayerSnapshot s;
    s.threads.reserve(threads_.size());
    for (const auto& t : threads_) s.threads.push_back(*t);
    s.patterns.reserve(patterns_.size());
    for (const auto& p : patterns_) s.patterns.push_back(p->Clone());
    for (const auto& t : transformations_) s.transformations.push_back(t->Clone());
    s.hasImage = image_ != nullptr;
    if (image_) s.imagePlacement = image_->Placement();
    snapshots_.push_back(std::move(s));
}

bool CLayer::Undo() {
    if (snapshots_.size() < 2) return false;
    snapshots_.pop_back();
    const LayerSnapshot& s = snapshots_.back();
    threads_.clear();
    threads_.reserve(s.threads.size());
    for (const CVemoThread& t : s.threads) threads_.push_back(std::make_unique<CVemoThread>(t));
    patterns_.clear();
    patterns_.reserve(s.patterns.size());
    for (const auto& p : s.patterns) patterns_.push_back(p->Clone());
    transformations_.clear();
    for (const auto& t : s.transformations) AddTransformation(t->Clone());
    if (image_ && s.hasImage) image_->SetPlacement(s.imagePlacement);
    return true;
}

}  // namespace vemo
