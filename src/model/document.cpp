/*
 * Holds the card: page geometry, a title template, up to eight layers, and the list of views
 * observing it. After edits to the layers, DocumentChanged, Undo or Redo call RebuildDerivedMarks,
 * take the undo snapshots and set the modified flag, and UpdateAllViews tells the other views.
 * Marks() builds the pin marks lazily from every layer. Serialize reads and writes the card
 * record, and OnDocumentLoaded must follow a load to drop empty threads and take the first
 * snapshots.
 */
#include "model/document.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "model/model_classes.h"
#include "model/point_ops.h"
#include "persistence/archive.h"

namespace vemo {

ChangeNotice ChangeNotice::ThreadEnd(const CVemoThread& t, size_t pins) {
    ChangeNotice n(HintThread, &t);
    // Gives the index of the first of the last `pins` pins, clamped so that a count above the
    // thread's length gives 0. For example, 10 pins and 3 give 7, while 10 pins and 20 give 0.
    n.firstPin = t.PinCount() - std::min(pins, t.PinCount());
    return n;
}

CVemoDoc::CVemoDoc() {
    OnNewDocument();
}

CVemoDoc::~CVemoDoc() = default;

void CVemoDoc::AddDefaultLayer() {
    layers_.push_back(std::make_unique<CLayer>(pageSize_.cx, pageSize_.cy));
}

void CVemoDoc::OnNewDocument() {
    DeleteContents();
    pageSize_ = {kA4Width, kA4Height};
    // The origin is the page's bottom-left corner, one page height below y = 0.
    origin_ = {0, -kA4Height};
    // A template expanded by TitleText: #F becomes the file name and #B the bobbin count.
    title_ = "#F - #B";
    titleOrientation_ = 1;
    reservedString_.clear();
    snapMode_ = SnapNone;
    layerVisibility_.fill(1);
    AddDefaultLayer();
    activeLayer_ = 0;
    RebuildDerivedMarks();
    // The first state of the single layer becomes its undo baseline.
    layers_[0]->TakeSnapshot();
    modified_ = false;
}

void CVemoDoc::DeleteContents() {
    layers_.clear();
    layersInFile_ = 0;
    RebuildDerivedMarks();
    activeLayer_ = 0;
}

// Record: DWORD 0 (version minor, skipped on reading), page size, origin, title, title
// orientation, reserved string, layer array.
void CVemoDoc::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDword(0);
        ar.WriteSize(pageSize_);
        ar.WritePoint(origin_);
        ar.WriteString(title_);
        ar.WriteLong(titleOrientation_);
        ar.WriteString(reservedString_);
        WriteObjectList(ar, layers_);
        return;
    }
    ar.ReadDword();
    pageSize_ = ar.ReadSize();
    origin_ = ar.ReadPoint();
    title_ = ar.ReadString();
    titleOrientation_ = ar.ReadLong();
    reservedString_ = ar.ReadString();
    layers_.clear();
    // Not checked against the bytes left: nothing is reserved by the count, and the loop ends
    // at eight layers or at the end of the stream.
    layersInFile_ = ar.ReadCount(0);
    // A card holds at most eight layers, so a larger count is damage (a layer count of 3 read
    // as 259): what could be read is kept, up to eight layers, and the caller reports the rest
    // (LayersInFile against LayerCount, and the bytes left in the archive).
    for (size_t i = 0; i < layersInFile_ && layers_.size() < kMaxLayers; ++i) {
        try {
            // A null reference adds no layer.
            if (auto layer = ar.ReadObjectOf<CLayer>()) layers_.push_back(std::move(layer));
        } catch (const ArchiveError&) {
            // A count of eight or less makes any fault fatal, and so does a fault with nothing
            // read yet. Only a larger count lets a fault end the loop and keep the layers read so
            // far: a count of 259 that fails after three layers keeps those three.
            if (layersInFile_ <= kMaxLayers || layers_.empty()) throw;
            break;
        }
    }
    if (layers_.empty()) throw ArchiveError(ArchiveErrorKind::kGeneric, "document without layers");
}

void CVemoDoc::OnDocumentLoaded() {
    activeLayer_ = 0;
    for (auto& layer : layers_) {
        layer->RemoveEmptyThreads();
        // Each layer's loaded state becomes its undo baseline, taken after its empty threads are
        // gone.
        layer->TakeSnapshot();
    }
    RebuildDerivedMarks();
    modified_ = false;
}

void CVemoDoc::DocumentChanged(ChangedLayers changed) {
    RebuildDerivedMarks();
    // kEvery snapshots all layers; any other value snapshots only the active layer.
    if (changed == ChangedLayers::kEvery) {
        for (auto& layer : layers_) layer->TakeSnapshot();
    } else {
        ActiveLayer().TakeSnapshot();
    }
    SetModifiedFlag(true);
}

bool CVemoDoc::Undo() {
    // Only the active layer's history is stepped; when there is nothing to undo, nothing changes
    // and false is returned.
    if (!ActiveLayer().Undo()) return false;
    RebuildDerivedMarks();
    SetModifiedFlag(true);
    return true;
}

bool CVemoDoc::Redo() {
    if (!ActiveLayer().Redo()) return false;
    RebuildDerivedMarks();
    SetModifiedFlag(true);
    return true;
}

const DerivedMarks& CVemoDoc::Marks() const {
    // Rebuilt on the first read after being marked stale. The reserve counts thread pins only, so
    // double picots and tally points may still grow the table. Index runs after every Enter, as
    // the grid requires.
    if (marksStale_) {
        derivedMarks_.Clear();
        derivedMarks_.Reserve(PinCount());
        for (const auto& layer : layers_) derivedMarks_.EnterLayer(*layer);
        derivedMarks_.Index();
        marksStale_ = false;
    }
    return derivedMarks_;
}

void CVemoDoc::UpdateAllViews(DocumentObserver* sender, const ChangeNotice& change) {
    // Copy: a view may close itself in response.
    const std::vector<DocumentObserver*> views = observers_;
    for (DocumentObserver* v : views) {
        if (v != sender) v->OnUpdate(sender, change);
    }
}

void CVemoDoc::AddObserver(DocumentObserver* v) {
    // A view already registered is not added twice, so it receives each notice once.
    if (std::find(observers_.begin(), observers_.end(), v) == observers_.end())
        observers_.push_back(v);
}

void CVemoDoc::RemoveObserver(DocumentObserver* v) {
    std::erase(observers_, v);
}

CLayer* CVemoDoc::AppendLayer(std::unique_ptr<CLayer> layer) {
    // A refused layer is destroyed along with the argument.
    if (!layer || LayerCount() >= kMaxLayers) return nullptr;
    layers_.push_back(std::move(layer));
    RebuildDerivedMarks();
    return layers_.back().get();
}

std::unique_ptr<CLayer> CVemoDoc::RemoveLayer(int i) {
    // The last layer cannot be removed, so a card always keeps at least one.
    if (i < 0 || i >= LayerCount() || LayerCount() <= 1) return nullptr;
    std::unique_ptr<CLayer> taken = std::move(layers_[i]);
    layers_.erase(layers_.begin() + i);
    // Keeps the same layer active when it lay after the removed one, and steps back when the
    // active layer was the last one and was removed: 3 layers, active 2, removing 2 gives active
    // 1.
    if (activeLayer_ > i || activeLayer_ >= LayerCount()) --activeLayer_;
    RebuildDerivedMarks();
    return taken;
}

void CVemoDoc::SetActiveLayerIndex(int i) {
    if (i >= 0 && i < LayerCount()) activeLayer_ = i;
}

void CVemoDoc::SetPageSize(Size s) {
    pageSize_ = s;
    // Negating INT32_MIN in 32 bits would overflow, so the value is negated in 64 bits and passed
    // through Saturate.
    origin_ = {0, Saturate(-int64_t{s.cy})};
}

int32_t CVemoDoc::BobbinCount() const {
    int64_t n = 0;
    for (const auto& layer : layers_) n += layer->BobbinCount();
    // Summed in 64 bits, then passed through Saturate.
    return Saturate(n);
}

size_t CVemoDoc::PinCount() const {
    size_t n = 0;
    for (const auto& layer : layers_) {
        for (const auto& t : layer->Threads()) n += t->PinCount();
    }
    return n;
}

Rect CVemoDoc::Extents() const {
    Rect r{pageSize_.cx, origin_.y, 0, 0};
    // Only thread pins widen the rectangle; tally points are not counted.
    for (const auto& layer : layers_) {
        for (const auto& t : layer->Threads()) {
            for (const CPin& p : t->Pins()) {
                r.left = std::min(r.left, p.x);
                r.right = std::max(r.right, p.x);
                r.top = std::max(r.top, p.y);
                r.bottom = std::min(r.bottom, p.y);
            }
        }
    }
    return r;
}

std::string CVemoDoc::TitleText() const {
    std::string text = title_;
    if (size_t f = text.find("#F"); f != std::string::npos) {
        std::string name = displayName_;
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The name is cut at the first ".vem" in any letter case, so "Rose.VEM" gives "Rose". Only
        // the first #F and the first #B are replaced.
        if (size_t v = lower.find(".vem"); v != std::string::npos) name.resize(v);
        text.replace(f, 2, name);
    }
    if (size_t b = text.find("#B"); b != std::string::npos) {
        char count[32];
        // For example, 12 bobbins give "12 fuseaux ".
        std::snprintf(count, sizeof count, "%d fuseaux ", BobbinCount());
        text.replace(b, 2, count);
    }
    return text;
}

}  // namespace vemo
