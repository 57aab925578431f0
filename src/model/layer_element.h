#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "persistence/object.h"

namespace vemo {

class DeviceContext;
struct ContentColors;

// What every element a layer holds (threads, patterns, fillers, tallies, transformations) can be
// asked by the operations that treat a layer as a whole: move on the page, turn and mirror,
// rescale, keep on page, duplicate, merge and the undo snapshots. Each kind adds its own
// operations in its family base; a layer operation only needs these.
class LayerElement : public CObject {
public:
    // A deep copy of the same class.
    virtual std::unique_ptr<LayerElement> CloneElement() const = 0;
    // Moves by (to - from), without attraction.
    virtual void Move(Point from, Point to) = 0;
    // Point operation `code` 0..5 about `centre` (5 turns by `degrees` in `direction`).
    virtual void ApplyPointOperation(int code, Point centre, int degrees, int direction) = 0;
    // Scales by multiplier / divisor about `centre`.
    virtual void Scale(int32_t divisor, int32_t multiplier, Point centre) = 0;
    // Left = smallest x, top = largest y, right = largest x, bottom = smallest y of what the
    // element places on the card; an element with no point returns an empty rectangle at 0.
    virtual Rect GetBoundRect() const = 0;

    // How the layer's drawing and hit testing reach an element; a kind that does not draw in
    // the layer's content (or cannot be clicked) keeps the defaults.
    // Draws the element as part of its layer's content; an inactive layer draws in the
    // disabled colour.
    virtual void DrawInLayer(DeviceContext& /*dc*/, bool /*active*/,
                             const ContentColors& /*colors*/) const {}
    // Whether a click at p hits the element (each kind's own tolerance).
    virtual bool HitTest(Point /*p*/) const { return false; }
};

}  // namespace vemo
