#pragma once

#include <cstddef>
#include <optional>

#include "model/pin.h"

namespace vemo {

class CVemoThread;
class LayerElement;

// Update hints: what changed, so a view repaints only that.
enum UpdateHint : int {
    HintRedrawAll = 0,
    HintThread = 1,
    HintPin = 2,
    HintReset = 3,
    HintPattern = 4,
    HintShowCanvas = 5,
    HintShowPatterns = 6,
    HintFiller = 7,
};

// A change notice: the kind of change and what it concerns.
struct ChangeNotice {
    UpdateHint kind = HintRedrawAll;
    // HintThread, HintPattern, HintFiller: the element whose drawing changed, or null. It is
    // read while the notice is delivered, so it may be a copy that holds the drawing before a
    // change.
    const LayerElement* element = nullptr;
    // HintThread: the drawing from this pin on changed (0: the whole thread).
    size_t firstPin = 0;
    // HintPin: the pin whose mark changed.
    std::optional<CPin> pin;

    ChangeNotice(UpdateHint k = HintRedrawAll, const LayerElement* e = nullptr)
        : kind(k), element(e) {}
    static ChangeNotice Pin(const CPin& p) {
        ChangeNotice n(HintPin);
        n.pin = p;
        return n;
    }
    // The last `pins` pins of t (its segments among them).
    static ChangeNotice ThreadEnd(const CVemoThread& t, size_t pins);
};

// A view of a document. `sender` is the view that made the change (null for the document).
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void OnUpdate(DocumentObserver* sender, const ChangeNotice& change) = 0;
};

}  // namespace vemo
