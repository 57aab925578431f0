#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "model/filler.h"
#include "model/image.h"
#include "model/tally.h"
#include "model/thread.h"
#include "model/transformation.h"
#include "persistence/object.h"

namespace vemo {

// Copy of a layer's content, taken by every change, oldest first in the layer's history.
struct LayerSnapshot {
    std::vector<CVemoThread> threads;
    std::vector<std::unique_ptr<CVemoFiller>> fillers;
    std::vector<std::unique_ptr<CPointEsprit>> tallies;
    std::vector<std::unique_ptr<CTransformation>> transformations;
    bool hasImage = false;
    Rect imagePlacement;
    std::string description;
};

// One layer ("calque"): the drawn elements, an optional background image and the canvas.
class CLayer : public CObject {
    VEMO_DECLARE_SERIAL(CLayer)
public:
    static constexpr int kMaxSnapshots = 50;
    // The image marker of the record: present when equal, absent otherwise.
    static constexpr uint32_t kImageMarker = 0xA5A5A5A5u;

    CLayer() = default;
    CLayer(int32_t pageWidth, int32_t pageHeight) : pageWidth_(pageWidth), pageHeight_(pageHeight) {}
    ~CLayer() override;

    void Serialize(Archive& ar) override;

    // Element lists. Patterns and transformations are held as plain objects until their element
    // classes exist; no file can bring them in before then. The tallies list holds tallies
    // (with monograms and texts) and nothing else, whatever type code an element carries.
    std::vector<std::unique_ptr<CVemoThread>>& Threads() { return threads_; }
    const std::vector<std::unique_ptr<CVemoThread>>& Threads() const { return threads_; }
    std::vector<std::unique_ptr<CObject>>& Patterns() { return patterns_; }
    const std::vector<std::unique_ptr<CObject>>& Patterns() const { return patterns_; }
    std::vector<std::unique_ptr<CVemoFiller>>& Fillers() { return fillers_; }
    const std::vector<std::unique_ptr<CVemoFiller>>& Fillers() const { return fillers_; }
    std::vector<std::unique_ptr<CPointEsprit>>& Tallies() { return tallies_; }
    const std::vector<std::unique_ptr<CPointEsprit>>& Tallies() const { return tallies_; }
    std::vector<std::unique_ptr<CTransformation>>& Transformations() { return transformations_; }
    const std::vector<std::unique_ptr<CTransformation>>& Transformations() const {
        return transformations_;
    }
    // The transformation the layer operations use (the first), or null.
    CTransformation* Transformation() const {
        return transformations_.empty() ? nullptr : transformations_.front().get();
    }
    // Appends t and makes this layer its layer (a copy still names the layer it came from).
    CTransformation* AddTransformation(std::unique_ptr<CTransformation> t);

    CImage* Image() { return image_.get(); }
    const CImage* Image() const { return image_.get(); }
    void SetImage(std::unique_ptr<CImage> image) { image_ = std::move(image); }

    int32_t CanvasType() const { return outlineType_; }
    void SetCanvasType(int32_t t) { outlineType_ = t; }
    int32_t CanvasDensity() const { return outlineDensity_; }
    void SetCanvasDensity(int32_t d) { outlineDensity_ = d; }
    int32_t PageWidth() const { return pageWidth_; }
    int32_t PageHeight() const { return pageHeight_; }

    CVemoThread* AddThread(std::unique_ptr<CVemoThread> thread);
    // Index of t in the thread list, or -1.
    int IndexOfThread(const CVemoThread* t) const;
    void RemoveThread(const CVemoThread* t);
    // Drops the threads that have no pin.
    void RemoveEmptyThreads();

    // The first thread with a pin within 10 units of p; with `current`, the search starts after
    // it and wraps to the head.
    CVemoThread* ThreadAt(Point p, const CVemoThread* current = nullptr) const;
    // Neighbours in the list; `ok` false when t was already the last (first) one, which is then
    // returned.
    CVemoThread* NextThread(const CVemoThread* t, bool* ok = nullptr) const;
    CVemoThread* PreviousThread(const CVemoThread* t, bool* ok = nullptr) const;

    // Appends a zone or tally to the list its class belongs to (a CPointEsprit to the tallies,
    // any other zone to the fillers).
    CVemoFiller* AddFiller(std::unique_ptr<CVemoFiller> element);
    // Removes the element from whichever list holds it; false when none does.
    bool RemoveFiller(const CVemoFiller* element);
    bool HoldsFiller(const CVemoFiller* element) const;
    // The first tally, then the first zone, whose own hit test holds p.
    CVemoFiller* FillerAt(Point p) const;
    bool HasFillers() const { return !fillers_.empty() || !tallies_.empty(); }

    int32_t BobbinCount() const;
    // Over all pins: left = smallest x (from page width), right = largest x (from 0),
    // top = largest y (from -page height), bottom = smallest y (from +page height).
    Rect Extents() const;

    // Undo history.
    void TakeSnapshot();
    size_t SnapshotCount() const { return snapshots_.size(); }
    // Restores the state before the last change; false when fewer than 2 snapshots.
    bool Undo();

private:
    std::unique_ptr<CImage> image_;
    int32_t outlineType_ = 0;
    int32_t outlineDensity_ = 50;
    int32_t pageWidth_ = 2100;
    int32_t pageHeight_ = 2970;
    std::vector<std::unique_ptr<CObject>> patterns_;
    std::vector<std::unique_ptr<CVemoThread>> threads_;
    std::vector<std::unique_ptr<CVemoFiller>> fillers_;
    std::vector<LayerSnapshot> snapshots_;
    std::vector<std::unique_ptr<CPointEsprit>> tallies_;
    std::vector<std::unique_ptr<CTransformation>> transformations_;
};

}  // namespace vemo
