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

CVemoFiller* CLayer::AddFiller(std::unique_ptr<CVemoFiller> element) {
    if (CPointEsprit* tally = AsTally(element.get())) {
        element.release();
        tallies_.emplace_back(tally);
        return tally;
    }
    fillers_.push_back(std::move(element));
    return fillers_.back().get();
}

bool CLayer::RemoveFiller(const CVemoFiller* element) {
    const auto same = [element](const auto& e) { return e.get() == element; };
    return std::erase_if(tallies_, same) + std::erase_if(fillers_, same) > 0;
}

bool CLayer::HoldsFiller(const CVemoFiller* element) const {
    const auto same = [element](const auto& e) { return e.get() == element; };
    return std::any_of(tallies_.begin(), tallies_.end(), same) ||
           std::any_of(fillers_.begin(), fillers_.end(), same);
}

CVemoFiller* CLayer::FillerAt(Point p) const {
    for (const auto& t : tallies_)
        if (t->PtInZone(p)) return t.get();
    for (const auto& f : fillers_)
        if (f->PtInZone(p)) return f.get();
    return nullptr;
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
    if (snapshots_.size() > kMaxSnapshots - 1) snapshots_.erase(snapshots_.begin());
    LayerSnapshot s;
    s.threads.reserve(threads_.size());
    for (const auto& t : threads_) s.threads.push_back(*t);
    s.fillers.reserve(fillers_.size());
    for (const auto& f : fillers_) s.fillers.push_back(f->Clone());
    s.tallies.reserve(tallies_.size());
    for (const auto& t : tallies_) s.tallies.push_back(t->CloneTally());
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
    fillers_.clear();
    for (const auto& f : s.fillers) fillers_.push_back(f->Clone());
    tallies_.clear();
    for (const auto& t : s.tallies) tallies_.push_back(t->CloneTally());
    transformations_.clear();
    for (const auto& t : s.transformations) AddTransformation(t->Clone());
    if (image_ && s.hasImage) image_->SetPlacement(s.imagePlacement);
    return true;
}

}  // namespace vemo
