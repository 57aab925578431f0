/*
 * Stores, edits, hit-tests and keeps undo history for one layer whose elements are all owned by a
 * single LayerElements value. Serialize writes and reads the lists in record order, with the
 * background image behind a marker word. After a read, a copy, an append or a restore,
 * AdoptTransformations points every transformation back at this layer. TakeSnapshot clones the
 * whole element set after each change, and Undo and Redo move snapshots between the history and
 * the redo list, restoring from the newest history entry.
 */
#include "model/layer.h"

#include <algorithm>
#include <cstdlib>

#include "persistence/archive.h"

namespace vemo {

// Current schema 2, marked versionable; a read takes the stored schema and reads the
// transformation list only from schema 2 on.
VEMO_IMPLEMENT_SERIAL(CLayer, CObject, 2 | kVersionableSchema)

CLayer::~CLayer() = default;

// Record: threads, patterns, density, type, image marker [+ image], fillers, tallies,
// transformations (from schema 2 on).
void CLayer::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        WriteObjectList(ar, elements_.threads);
        WriteObjectList(ar, elements_.patterns);
        ar.WriteLong(outlineDensity_);
        ar.WriteLong(outlineType_);
        // A layer without an image writes 0 in place of the marker, so a reader finds the marker
        // value only when an image object follows.
        ar.WriteDword(image_ ? kImageMarker : 0);
        if (image_) ar.WriteObject(image_.get());
        WriteObjectList(ar, elements_.fillers);
        WriteObjectList(ar, elements_.tallies);
        WriteObjectList(ar, elements_.transformations);
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    ReadObjectList(ar, elements_.threads);
    ReadObjectList(ar, elements_.patterns);
    outlineDensity_ = ar.ReadLong();
    outlineType_ = ar.ReadLong();
    // Clearing first drops any image already held, so a record without the marker leaves the layer
    // with none; each SetImage also moves the serial on, so snapshots taken with the former image
    // no longer give it their placement.
    SetImage(nullptr);
    if (ar.ReadDword() == kImageMarker) SetImage(ar.ReadObjectOf<CImage>());
    ReadObjectList(ar, elements_.fillers);
    ReadObjectList(ar, elements_.tallies);
    // An older record has no transformation list, so the list is not read at all.
    if (schema >= 2) ReadObjectList(ar, elements_.transformations);
    // Read transformations do not yet name this layer; this sets it for each one in the list.
    AdoptTransformations();
}

CTransformation* CLayer::AddTransformation(std::unique_ptr<CTransformation> t) {
    t->SetLayer(this);
    elements_.transformations.push_back(std::move(t));
    return elements_.transformations.back().get();
}

namespace {

// Takes the element out of the list and hands it over; empty when the list does not hold it.
template <class T, class Held>
std::unique_ptr<T> TakeFrom(ElementList<T>& list, const Held* element) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == element) {
            std::unique_ptr<T> taken = std::move(*it);
            list.erase(it);
            return taken;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<CTransformation> CLayer::ReplaceTransformation(const CTransformation* old,
                                                               std::unique_ptr<CTransformation> t) {
    // The swap puts t in the same slot, so the list order is kept, and leaves the former element
    // in t to be returned.
    for (auto& slot : elements_.transformations) {
        if (slot.get() == old) {
            t->SetLayer(this);
            std::swap(slot, t);
            return t;
        }
    }
    return nullptr;
}

std::unique_ptr<CTransformation> CLayer::TakeTransformation(const CTransformation* t) {
    return TakeFrom(elements_.transformations, t);
}

void CLayer::AppendCopiesOf(const CLayer& source, bool (*take)(ElementKind)) {
    elements_.AppendCopiesOf(source.elements_, take);
    AdoptTransformations();
}

void CLayer::AppendElements(LayerElements elements) {
    elements_.Append(std::move(elements));
    AdoptTransformations();
}

void CLayer::RemoveDesign() {
    elements_.ForEachList([](ElementKind kind, auto& list) {
        if (IsDesignKind(kind)) list.clear();
    });
}

void CLayer::RemoveTransformations() {
    elements_.transformations.clear();
}

void CLayer::AdoptTransformations() {
    for (auto& t : elements_.transformations) t->SetLayer(this);
}

CVemoThread* CLayer::AddThread(std::unique_ptr<CVemoThread> thread) {
    elements_.threads.push_back(std::move(thread));
    return elements_.threads.back().get();
}

int CLayer::IndexOfThread(const CVemoThread* t) const {
    for (size_t i = 0; i < elements_.threads.size(); ++i) {
        if (elements_.threads[i].get() == t) return static_cast<int>(i);
    }
    return -1;
}

void CLayer::RemoveThread(const CVemoThread* t) {
    const int i = IndexOfThread(t);
    if (i >= 0) elements_.threads.erase(elements_.threads.begin() + i);
}

void CLayer::RemoveEmptyThreads() {
    std::erase_if(elements_.threads, [](const auto& t) { return t->IsEmpty(); });
}

bool CLayer::ReorderThreads(const std::vector<size_t>& order) {
    auto& threads = elements_.threads;
    // With equal sizes, indices that are all in range and all distinct form a permutation.
    // Example: threads A, B, C with order {2, 0, 1} become C, A, B; {0, 0, 1} is refused at the
    // second 0 before anything moves.
    if (order.size() != threads.size()) return false;
    std::vector<bool> seen(order.size());
    for (size_t i : order) {
        if (i >= order.size() || seen[i]) return false;
        seen[i] = true;
    }
    ElementList<CVemoThread> reordered;
    reordered.reserve(threads.size());
    for (size_t i : order) reordered.push_back(std::move(threads[i]));
    threads = std::move(reordered);
    return true;
}

namespace {

template <class T>
LayerElement* FirstHit(const ElementList<T>& list, Point p, const LayerElement* current) {
    const size_t n = list.size();
    size_t start = 0;
    if (current != nullptr) {
        // The scan runs to the end, so start follows the last entry equal to current; a current
        // not in the list leaves start at 0.
        for (size_t i = 0; i < n; ++i) {
            if (list[i].get() == current) start = i + 1;
        }
    }
    // Wraps from start round to start - 1, so current itself is tested last. Example: n = 4 with
    // current at index 2 tests 3, 0, 1, 2. An empty list skips the loop, so the modulo never
    // divides by zero.
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        if (list[i]->HitTest(p)) return list[i].get();
    }
    return nullptr;
}

}  // namespace

LayerElement* CLayer::ElementAt(ElementKind kind, Point p, const LayerElement* current) const {
    LayerElement* hit = nullptr;
    elements_.ForEachList([&](ElementKind k, const auto& list) {
        // Lists of plain objects are skipped at compile time; of the rest, only the list of the
        // asked kind is searched.
        if constexpr (HoldsLayerElements<decltype(list)>)
            if (k == kind) hit = FirstHit(list, p, current);
    });
    return hit;
}

CVemoThread* CLayer::ThreadAt(Point p, const CVemoThread* current) const {
    return static_cast<CVemoThread*>(ElementAt(ElementKind::Thread, p, current));
}

CVemoThread* CLayer::NextThread(const CVemoThread* t) const {
    const int i = IndexOfThread(t);
    if (i < 0 || static_cast<size_t>(i) + 1 >= elements_.threads.size()) return nullptr;
    return elements_.threads[i + 1].get();
}

CVemoThread* CLayer::PreviousThread(const CVemoThread* t) const {
    const int i = IndexOfThread(t);
    if (i <= 0) return nullptr;
    return elements_.threads[i - 1].get();
}

CVemoPattern* CLayer::AddPattern(std::unique_ptr<CVemoPattern> pattern) {
    elements_.patterns.push_back(std::move(pattern));
    return elements_.patterns.back().get();
}

std::unique_ptr<CVemoPattern> CLayer::TakePattern(const CVemoPattern* p) {
    return TakeFrom(elements_.patterns, p);
}

bool CLayer::HoldsPattern(const CVemoPattern* p) const {
    return std::any_of(Patterns().begin(), Patterns().end(),
                       [&](const auto& q) { return q.get() == p; });
}

CVemoPattern* CLayer::PatternAt(Point p) const {
    for (const auto& q : Patterns()) {
        if (q->HitTest(p, 10)) return q.get();
    }
    return nullptr;
}

CVemoFiller* CLayer::AddFiller(std::unique_ptr<CVemoFiller> element) {
    // A tally goes to the tally list instead: the unique_ptr gives up the object and the tally
    // list takes the pointer AsTally returned for it.
    if (CPointEsprit* tally = AsTally(element.get())) {
        element.release();
        elements_.tallies.emplace_back(tally);
        return tally;
    }
    elements_.fillers.push_back(std::move(element));
    return elements_.fillers.back().get();
}

bool CLayer::RemoveFiller(const CVemoFiller* element) {
    const auto same = [element](const auto& e) { return e.get() == element; };
    // Both lists are searched, since + does not short-circuit; true when either removed at least
    // one entry.
    return std::erase_if(elements_.tallies, same) + std::erase_if(elements_.fillers, same) > 0;
}

std::unique_ptr<CVemoFiller> CLayer::TakeFiller(const CVemoFiller* element) {
    if (std::unique_ptr<CPointEsprit> tally = TakeFrom(elements_.tallies, element)) return tally;
    return TakeFrom(elements_.fillers, element);
}

bool CLayer::HoldsFiller(const CVemoFiller* element) const {
    const auto same = [element](const auto& e) { return e.get() == element; };
    return std::any_of(Tallies().begin(), Tallies().end(), same) ||
           std::any_of(Fillers().begin(), Fillers().end(), same);
}

CVemoFiller* CLayer::FillerAt(Point p) const {
    // Tallies are tested before zones, so a tally over a zone takes the click.
    for (const auto& t : Tallies())
        if (t->PtInZone(p)) return t.get();
    for (const auto& f : Fillers())
        if (f->PtInZone(p)) return f.get();
    return nullptr;
}

int32_t CLayer::BobbinCount() const {
    int64_t n = 0;  // cannot overflow: at most 2^31 threads of at most 2^31 bobbins
    for (const auto& t : elements_.threads) n += t->Bobbins();
    return Saturate(n);
}

Rect CLayer::Extents() const {
    // Starts inverted, so the first non-empty thread sets every side; with none, left stays above
    // right. Example: a 2100 x 2970 page with one thread bounded by left 100, top -200, right 500,
    // bottom -800 gives exactly that rectangle. Only threads count.
    Rect r{pageWidth_, -pageHeight_, 0, pageHeight_};
    for (const auto& t : elements_.threads) {
        if (t->IsEmpty()) continue;
        const Rect b = t->GetBoundRect();  // kept by the thread: drawn titles ask at every paint
        r.left = std::min(r.left, b.left);
        r.right = std::max(r.right, b.right);
        r.top = std::max(r.top, b.top);
        r.bottom = std::min(r.bottom, b.bottom);
    }
    return r;
}

void CLayer::TakeSnapshot() {
    redo_.clear();
    // Drops the oldest snapshot once 50 are held, keeping the history at kMaxSnapshots at most.
    if (snapshots_.size() > kMaxSnapshots - 1) snapshots_.erase(snapshots_.begin());
    LayerSnapshot s;
    s.elements = elements_.Clone();
    s.hasImage = image_ != nullptr;
    s.imageSerial = imageSerial_;
    if (image_) s.imagePlacement = image_->Placement();
    snapshots_.push_back(std::move(s));
}

bool CLayer::Undo() {
    if (!CanUndo()) return false;
    // The newest snapshot is the current state; it moves to the redo list, and the one before it
    // becomes current and is restored.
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
    elements_ = s.elements.Clone();
    AdoptTransformations();
    // The image itself is never restored; a serial mismatch means it was set or replaced after the
    // snapshot, so its placement is left alone.
    if (image_ && s.hasImage && s.imageSerial == imageSerial_)
        image_->SetPlacement(s.imagePlacement);
}

}  // namespace vemo
