#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "model/derived_marks.h"
#include "model/document_observer.h"
#include "model/layer.h"
#include "model/snap_mode.h"

namespace vemo {

class Archive;

// A pricking card: the page, its title and one to eight layers.
class CVemoDoc {
public:
    static constexpr int kMaxLayers = 8;
    static constexpr int32_t kA4Width = 2100;
    static constexpr int32_t kA4Height = 2970;

    CVemoDoc();  // a new document: A4 portrait, one empty layer
    ~CVemoDoc();
    CVemoDoc(const CVemoDoc&) = delete;
    CVemoDoc& operator=(const CVemoDoc&) = delete;

    // The document record, first in the "Contents" stream. After loading, the caller runs
    // OnDocumentLoaded. A layer count beyond kMaxLayers is read as damage: at most eight
    // layers are kept, and a failure after the first whole layer ends the reading there.
    void Serialize(Archive& ar);
    // The layer count the last loaded record announced (0 for a document not read from a file).
    size_t LayersInFile() const { return layersInFile_; }
    // Back to the state of a new document.
    void OnNewDocument();
    // Deletes every layer (the array is left empty until a load or OnNewDocument fills it).
    void DeleteContents();
    // After a load: active layer 0, threads without pins dropped, a snapshot per layer,
    // derived marks rebuilt; not marked modified.
    void OnDocumentLoaded();

    // The step every edit ends with: derived marks, a snapshot of the active layer (of every
    // layer when the edit changed them all, so that no layer's history misses the change), the
    // modified mark. The caller then updates the views.
    enum class ChangedLayers { kActive, kEvery };
    void DocumentChanged(ChangedLayers changed = ChangedLayers::kActive);
    // The derived marks are rebuilt from the layers on their next use: a load or a burst of
    // changes pays for one rebuild, when the card is drawn or the pointer attracted.
    void RebuildDerivedMarks() { marksStale_ = true; }
    // Back to the active layer's previous snapshot, derived marks rebuilt, marked modified;
    // false, and nothing done, with fewer than 2 snapshots. The caller sends HintReset.
    bool Undo();
    // Forward again to the snapshot the last undo of the active layer left, as Undo does.
    bool Redo();
    void UpdateAllViews(DocumentObserver* sender, const ChangeNotice& change);
    void AddObserver(DocumentObserver* v);
    void RemoveObserver(DocumentObserver* v);
    const std::vector<DocumentObserver*>& Observers() const { return observers_; }

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool m = true) {
        modified_ = m;
        if (m) ++changeCount_;
    }
    // How many times the document was marked modified (every edit ends so): an unchanged
    // count means nothing changed, without serialising the document to find out.
    uint64_t ChangeCount() const { return changeCount_; }

    // The name shown for the document ("#F" in the title), e.g. "Carte1.vemo".
    const std::string& DisplayName() const { return displayName_; }
    void SetDisplayName(std::string name) { displayName_ = std::move(name); }

    // Layers: one to eight (none only between DeleteContents and the load that fills the
    // array), and the active index names one of them.
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    CLayer& Layer(int i) { return *layers_.at(i); }
    const CLayer& Layer(int i) const { return *layers_.at(i); }
    // For reading the array in order; the array itself changes only through the operations below.
    const std::vector<std::unique_ptr<CLayer>>& Layers() const { return layers_; }
    // Appends the layer after the others; the active layer stays. Null, and the layer dropped,
    // when the document already holds eight.
    [[nodiscard]] CLayer* AppendLayer(std::unique_ptr<CLayer> layer);
    // Takes layer i out and hands it over; empty, changing nothing, when i names no layer or
    // the last one left. The active index keeps naming the layer it named; when that one goes,
    // the layer that takes its place (the new last one when it was last). Derived marks are
    // rebuilt.
    std::unique_ptr<CLayer> RemoveLayer(int i);
    int ActiveLayerIndex() const { return activeLayer_; }
    void SetActiveLayerIndex(int i);
    CLayer& ActiveLayer() { return *layers_.at(activeLayer_); }
    const CLayer& ActiveLayer() const { return *layers_.at(activeLayer_); }
    bool IsLayerVisible(int i) const {
        return i >= 0 && i < kMaxLayers && layerVisibility_[i] != 0;
    }
    void SetLayerVisible(int i, bool v) {
        if (i >= 0 && i < kMaxLayers) layerVisibility_[i] = v ? 1 : 0;
    }

    // Page and title.
    Size PageSize() const { return pageSize_; }
    void SetPageSize(Size s);  // also moves the origin to (0, -height)
    Point Origin() const { return origin_; }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string t) { title_ = std::move(t); }
    int TitleOrientation() const { return titleOrientation_; }
    void SetTitleOrientation(int o) { titleOrientation_ = o; }
    const std::string& ReservedString() const { return reservedString_; }
    // The title with "#F" and "#B" replaced (first occurrence of each).
    std::string TitleText() const;

    vemo::SnapMode SnapMode() const { return snapMode_; }
    void SetSnapMode(vemo::SnapMode m) { snapMode_ = m; }

    const DerivedMarks& Marks() const;
    int32_t BobbinCount() const;
    size_t PinCount() const;
    // Left = smallest pin x (from page width), right = largest (from 0), top = largest y (from
    // -height), bottom = smallest y (from 0), over all layers.
    Rect Extents() const;

private:
    void AddDefaultLayer();

    int activeLayer_ = 0;
    std::string reservedString_;
    std::vector<std::unique_ptr<CLayer>> layers_;
    size_t layersInFile_ = 0;
    mutable DerivedMarks derivedMarks_;
    mutable bool marksStale_ = true;
    std::array<int, kMaxLayers> layerVisibility_{};
    int titleOrientation_ = 1;
    std::string title_ = "#F - #B";
    vemo::SnapMode snapMode_ = SnapNone;
    Point origin_{0, -kA4Height};
    Size pageSize_{kA4Width, kA4Height};

    bool modified_ = false;
    uint64_t changeCount_ = 0;
    std::string displayName_;
    std::vector<DocumentObserver*> observers_;
};

}  // namespace vemo
