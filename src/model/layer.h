#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "model/image.h"
#include "model/layer_elements.h"
#include "model/thread.h"
#include "model/transformation.h"
#include "persistence/object.h"

namespace vemo {

// Copy of a layer's content, taken by every change, oldest first in the layer's history.
struct LayerSnapshot {
    LayerElements elements;
    bool hasImage = false;
    // The image the placement belongs to (CLayer::ImageSerial); another image never takes it.
    uint64_t imageSerial = 0;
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
    CLayer(int32_t pageWidth, int32_t pageHeight)
        : pageWidth_(pageWidth), pageHeight_(pageHeight) {}
    ~CLayer() override;

    void Serialize(Archive& ar) override;

    // The element lists by kind (layer_elements.h lists the kinds), for reading: a list changes
    // only through the layer's operations below. An element itself may be changed through them.
    const LayerElements& Elements() const { return elements_; }
    const auto& Threads() const { return elements_.threads; }
    const auto& Patterns() const { return elements_.patterns; }
    const auto& Fillers() const { return elements_.fillers; }
    const auto& Tallies() const { return elements_.tallies; }
    const auto& Transformations() const { return elements_.transformations; }
    // fn(kind, element) for every element, to change it; the lists stay as they are.
    template <class Fn>
    void ForEachElement(Fn&& fn) {
        elements_.ForEachElement(fn);
    }
    // Moves the elements to the end of this layer's lists, kind by kind; the transformations
    // become this layer's.
    void AppendElements(LayerElements elements);
    // Removes every element of the design kinds (all but the transformations).
    void RemoveDesign();
    void RemoveTransformations();
    // The transformation the layer operations use (the first), or null.
    CTransformation* Transformation() const {
        return elements_.transformations.empty() ? nullptr
                                                 : elements_.transformations.front().get();
    }
    // Appends t and makes this layer its layer (a copy still names the layer it came from).
    CTransformation* AddTransformation(std::unique_ptr<CTransformation> t);
    // Puts t, made this layer's, in the place of `old` and hands `old` over; empty, and t
    // dropped, when old is not in the list.
    std::unique_ptr<CTransformation> ReplaceTransformation(const CTransformation* old,
                                                           std::unique_ptr<CTransformation> t);
    // Takes t out of the list and hands it over; empty when t is not in it.
    std::unique_ptr<CTransformation> TakeTransformation(const CTransformation* t);
    // Appends copies of the source's elements of the kinds `take` accepts, each made by the
    // element's own copy operation; the copied transformations become this layer's.
    void AppendCopiesOf(const CLayer& source, bool (*take)(ElementKind));

    CImage* Image() { return image_.get(); }
    const CImage* Image() const { return image_.get(); }
    void SetImage(std::unique_ptr<CImage> image) {
        image_ = std::move(image);
        ++imageSerial_;
    }
    // Changes with every image set, replaced or removed.
    uint64_t ImageSerial() const { return imageSerial_; }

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
    // Puts the threads in a new order: order[k] is the index of the thread that goes to place k.
    // Refused (false, nothing changed) when order is not a permutation of the indices.
    bool ReorderThreads(const std::vector<size_t>& order);

    // The first element of `kind`, in list order, that a click at p hits; with `current`, the
    // search starts after it and wraps to the head.
    LayerElement* ElementAt(ElementKind kind, Point p, const LayerElement* current = nullptr) const;
    // The first thread with a pin within 10 units of p; with `current`, as ElementAt.
    CVemoThread* ThreadAt(Point p, const CVemoThread* current = nullptr) const;
    // Neighbours in the list; null when t is the last (first) one or not in the list.
    CVemoThread* NextThread(const CVemoThread* t) const;
    CVemoThread* PreviousThread(const CVemoThread* t) const;

    CVemoPattern* AddPattern(std::unique_ptr<CVemoPattern> pattern);
    // Takes p out of the pattern list and hands it over; empty when p is not in it.
    std::unique_ptr<CVemoPattern> TakePattern(const CVemoPattern* p);
    bool HoldsPattern(const CVemoPattern* p) const;
    // The first pattern with one of its pin positions within 10 units of p on both axes.
    CVemoPattern* PatternAt(Point p) const;
    // Appends a zone or tally to the list its class belongs to (a CPointEsprit to the tallies,
    // any other zone to the fillers).
    CVemoFiller* AddFiller(std::unique_ptr<CVemoFiller> element);
    // Removes the element from whichever list holds it; false when none does.
    bool RemoveFiller(const CVemoFiller* element);
    // Takes the element out of whichever list holds it and hands it over; empty when none does.
    std::unique_ptr<CVemoFiller> TakeFiller(const CVemoFiller* element);
    bool HoldsFiller(const CVemoFiller* element) const;
    // The first tally, then the first zone, whose own hit test holds p.
    CVemoFiller* FillerAt(Point p) const;
    bool HasFillers() const { return !Fillers().empty() || !Tallies().empty(); }

    int32_t BobbinCount() const;
    // Over all pins: left = smallest x (from page width), right = largest x (from 0),
    // top = largest y (from -page height), bottom = smallest y (from +page height).
    Rect Extents() const;

    // Undo history. Each change appends a snapshot of the state after it, so the newest one
    // is the current state; a snapshot that undo removes waits for redo until the next change.
    void TakeSnapshot();
    size_t SnapshotCount() const { return snapshots_.size(); }
    bool CanUndo() const { return snapshots_.size() >= 2; }
    bool CanRedo() const { return !redo_.empty(); }
    // Restores the state before the last change; false when fewer than 2 snapshots.
    bool Undo();
    // Restores the state the last undo left; false when there is none.
    bool Redo();

private:
    // Makes this layer the layer of its transformations (after a read, a copy or an undo).
    void AdoptTransformations();
    // The layer's elements become copies of the snapshot's; the image keeps its picture and
    // takes the snapshot's placement only when it is the image the snapshot was taken with.
    void RestoreFrom(const LayerSnapshot& s);

    std::unique_ptr<CImage> image_;
    uint64_t imageSerial_ = 0;
    int32_t outlineType_ = 0;
    int32_t outlineDensity_ = 50;
    int32_t pageWidth_ = 2100;
    int32_t pageHeight_ = 2970;
    LayerElements elements_;
    std::vector<LayerSnapshot> snapshots_;
    std::vector<LayerSnapshot> redo_;  // newest undone last
};

}  // namespace vemo
