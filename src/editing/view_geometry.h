#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "editing/edit_mode.h"

// The arithmetic of the editing view that needs no window: scroll sizes, zoom limits, the
// choice of the pointer shape and the zoom snapping of the options page.
namespace vemo {

class CVemoDoc;
class DeviceContext;

// Device-pixel sizes handed to the scroll bars.
struct ScrollSizes {
    Size total;  // the page
    Size page;   // the client area
    Size line;   // one canvas step
    friend bool operator==(const ScrollSizes&, const ScrollSizes&) = default;
};

// `dc` carries the view's mapping. The line step is the active layer's canvas step, or 50
// when the document has no layer.
ScrollSizes ComputeScrollSizes(const DeviceContext& dc, const CVemoDoc& doc, Size client);

inline constexpr int kMaxZoomIndex = 10;
constexpr bool CanZoomIn(int zoomIndex) {
    return zoomIndex < kMaxZoomIndex;
}
constexpr bool CanZoomOut(int zoomIndex) {
    return zoomIndex > 0;
}

// The zoom step nearest a percentage (a later step wins only when strictly nearer).
struct ZoomSnap {
    int index = 4;
    int percent = 100;
};
ZoomSnap NearestZoomStep(int percent);
// The page size of the options page's scale slider.
constexpr int ScaleSliderPageStep(int percent) {
    return percent * 292 / 1000;
}

// Pointer shapes over the card. The numbered ones are drawn by the program.
enum class PointerShape {
    Default,
    PinInput,           // 142
    Handle,             // 153
    LineInput,          // 154
    BezierInput,        // 155
    Move,               // 163
    ConstrainedResize,  // 164
    OutlinePoint,       // 168
    SizeWE,
    SizeNS,
    SizeNWSE,
    SizeNESW,
    SizeAll,
};

// What lies under the pointer (converted without attraction), as the mode's hit tests found
// it. Everything false or 0 when the element does not exist.
struct PointerHits {
    bool onSelectedPatternHandle = false;  // exactly one pattern selected, on one of its handles
    bool onSelectedPattern = false;
    int imageHandle = 0;  // 1..8, 0 for none
    bool insideImage = false;
    bool shiftAtLastMove = false;
    bool onFillerPoint = false;  // an outline point of the current filler
    bool insideFiller = false;
    int transformationHandle = 0;  // 1..8, 0 for none
    bool onControlPoint = false;
};

PointerShape ChoosePointer(EditMode mode, const PointerHits& hits);
// The sizing pointer of a rectangle handle: 1, 2 west-east; 3, 4 north-south; 5, 8
// north-west/south-east; 6, 7 north-east/south-west.
PointerShape SizingPointer(int handle);

}  // namespace vemo
