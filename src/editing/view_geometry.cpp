/*
 * Works out the parts of the editing view that need no window. Scroll sizes come from the
 * document's page and the active layer's canvas step, both mapped through the device context into
 * device pixels. A percentage snaps to the nearest entry of kZoomSteps. The pointer shape is
 * chosen from the edit mode and the hit results the caller collected. The functions share no
 * state; only the zoom snapping reads the zoom table.
 */
#include "editing/view_geometry.h"

#include <cstdlib>

#include "editing/edit_mode.h"
#include "editing/view_options.h"
#include "model/document.h"
#include "render/device_context.h"

namespace vemo {

namespace {

// A logical-to-device mapping whose axis runs the other way gives negative lengths, and the scroll
// bars take only positive ones.
Size Absolute(Size s) {
    return {std::abs(s.cx), std::abs(s.cy)};
}

}  // namespace

ScrollSizes ComputeScrollSizes(const DeviceContext& dc, const CVemoDoc& doc, Size client) {
    // ActiveLayer is read only when a layer exists; an empty document scrolls by 50 logical units.
    const int32_t step = doc.LayerCount() > 0 ? doc.ActiveLayer().CanvasDensity() : 50;
    return {Absolute(dc.LPtoDP(doc.PageSize())), client, Absolute(dc.LPtoDP(Size{step, step}))};
}

// Keeps the first step with the smallest distance, because the comparison is strict. For 85, step
// 100 is 15 away and step 71 is 14 away, so the result is index 3, 71. For 30, steps 25 and 35 are
// both 5 away, so index 0 is kept.
ZoomSnap NearestZoomStep(int percent) {
    ZoomSnap snap;
    int best = 800;
    bool found = false;
    for (int i = 0; i <= kMaxZoomIndex; ++i) {
        const int diff = std::abs(percent - kZoomSteps[i]);
        if (diff < best) {
            best = diff;
            snap.index = i;
            found = true;
        }
    }
    // The edit box keeps the percentage within 25..800, where some step is always nearer than
    // 800; a value beyond that goes to the nearer end instead of keeping a stale index.
    if (!found) snap.index = percent < kZoomSteps[0] ? 0 : kMaxZoomIndex;
    // The percent is read back from the table, so the result is always an exact step.
    snap.percent = kZoomSteps[snap.index];
    return snap;
}

// Any number outside 1..8, including 0 for no handle, gives the default pointer.
PointerShape SizingPointer(int handle) {
    switch (handle) {
        case 1:
        case 2:
            return PointerShape::SizeWE;
        case 3:
        case 4:
            return PointerShape::SizeNS;
        case 5:
        case 8:
            return PointerShape::SizeNWSE;
        case 6:
        case 7:
            return PointerShape::SizeNESW;
        default:
            return PointerShape::Default;
    }
}

// The mode decides first. Within a selecting mode, the handle test comes before the body test, so
// a handle lying over the shape shows the handle pointer. Unlisted modes, and hits that match
// nothing, fall through to Default.
PointerShape ChoosePointer(EditMode mode, const PointerHits& h) {
    switch (mode) {
        case EditMode::ThreadNew:
        case EditMode::ThreadInput:
            return PointerShape::PinInput;
        case EditMode::PatternSelect:
            if (h.onSelectedPatternHandle) return PointerShape::Handle;
            if (h.onSelectedPattern) return PointerShape::Move;
            break;
        case EditMode::PatternFirstEnd:
        case EditMode::PatternSecondEnd:
            return PointerShape::LineInput;
        case EditMode::PatternBezier:
            return PointerShape::BezierInput;
        case EditMode::Image:
            // With Shift held at the last move, all eight handles show the constrained-resize
            // pointer instead of their directional one.
            if (h.imageHandle >= 1 && h.imageHandle <= 8)
                return h.shiftAtLastMove ? PointerShape::ConstrainedResize
                                         : SizingPointer(h.imageHandle);
            if (h.insideImage) return PointerShape::SizeAll;
            break;
        case EditMode::FillerSelect:
            if (h.onFillerPoint) return PointerShape::Handle;
            if (h.insideFiller) return PointerShape::Move;
            break;
        case EditMode::FillerOutline:
        case EditMode::TallyPlace:
            return PointerShape::OutlinePoint;
        case EditMode::Transformation:
            if (h.transformationHandle >= 1 && h.transformationHandle <= 8)
                return SizingPointer(h.transformationHandle);
            if (h.onControlPoint) return PointerShape::Handle;
            break;
        default:
            break;
    }
    return PointerShape::Default;
}

}  // namespace vemo
