#pragma once

namespace vemo {

class CObject;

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

// A view of a document. `sender` is the view that made the change (null for the document);
// `object` is the element the hint is about, or null.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void OnUpdate(DocumentObserver* sender, int hint, const void* object) = 0;
};

}  // namespace vemo
