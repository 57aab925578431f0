#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "editing/edit_mode.h"
#include "editing/view_options.h"
#include "model/document_observer.h"
#include "model/pin.h"
#include "model/snap_mode.h"
#include "render/device_context.h"

// How a view draws a card, without Qt: the mapping, the draw order and its switches, the
// pointer overlays, the regions the update hints repaint, and the embedded-item drawing. The
// Qt view fills a CardViewState from its editing state and calls these from its paint.
namespace vemo {

class CObject;
class CVemoFiller;
class CVemoDoc;
class CVemoPattern;
class CVemoThread;

// The editing state of a view as drawing reads it.
struct CardViewState {
    bool isPrinting = false;
    EditMode editMode = EditMode::ThreadSelect;
    int zoomIndex = kDefaultZoomIndex;  // into kZoomSteps; printing is always at 100 %
    Point scrollPosition{0, 0};         // device pixels; ignored when printing
    const CVemoThread* currentThread = nullptr;
    std::optional<CPin> currentPin;  // none: no ring
    Point cursorPoint{-100, 100};
    std::optional<SnapMode> snapMode;  // none: the document's
    // The zone, tally, monogram or text being drawn, placed or edited (the current filler).
    const CVemoFiller* elementInProgress = nullptr;
    // The selected patterns (a pattern being created among them), drawn with their handles.
    std::vector<const CVemoPattern*> selection;
    // The rubber band of the pattern modes, from bandFrom to the cursor: a line (the second end
    // of a new line or arc, the next control point of a Bezier) or the dotted selection
    // rectangle. An overlay, drawn with R2_NOT.
    enum class Band { None, Line, Rectangle } band = Band::None;
    Point bandFrom;
};

// What each drawing step shows, from the view state and the switches.
struct DrawSwitches {
    bool threads = true;
    bool fillers = true;
    bool tallies = true;
    bool patterns = true;
    bool image = true;
    bool canvas = true;
    bool transformations = false;
    bool activeLayerOnly = false;
    bool imageMode = false;
    friend bool operator==(const DrawSwitches&, const DrawSwitches&) = default;
};

DrawSwitches ComputeDrawSwitches(const CardViewState& state, const DisplayOptions& display,
                                 const PrintOptions& print);

// The viewport extent of the view's mapping for a page, a device and a zoom percentage:
//   x = ((cx * HORZRES) / (10 * HORZSIZE)) * zoom / 100, y the same with -10 * VERTSIZE,
// integer divisions in that order. A device reporting no millimetres is measured by its
// logical resolution instead; a component that would be 0 becomes 1 (or -1).
Size CardViewportExtent(Size page, const DeviceCaps& caps, int zoomPercent);

// The page size a mapping uses: a side of 0 or less (a hostile file) counts as 1.
Size MappedPageSize(const CVemoDoc& doc);

// OnPrepareDC: window extent = page size, viewport extent as above with the zoom step of
// state.zoomIndex (100 % when printing, whatever the view's zoom), viewport origin = minus the
// scroll position (0, 0 when printing).
void PrepareCardDC(DeviceContext& dc, const CVemoDoc& doc, const CardViewState& state);

// Steps 1 to 8 of OnDraw: highlight of the current thread, page border, layers, title, pin
// marks, the patterns of the pattern modes, the selection and the element in progress. Takes
// the clip box from `dc`. Everything a cached card holds.
void DrawCard(DeviceContext& dc, const CVemoDoc& doc, const CardViewState& state,
              const ColorSet& colors, const DisplayOptions& display, const PrintOptions& print);

// Step 9 (screen only; nothing when printing): the ring of the current pin, then with R2_NOT
// the attraction ring (unless the attraction is "none") and in mode 12 the rubber band from the
// current thread's last pin to the cursor, and the pattern modes' rubber band. Leaves R2_NOT
// on, as OnDraw does.
void DrawOverlays(DeviceContext& dc, const CVemoDoc& doc, const CardViewState& state,
                  const ColorSet& colors);

// The whole of OnDraw: DrawCard, then DrawOverlays.
void OnDraw(DeviceContext& dc, const CVemoDoc& doc, const CardViewState& state,
            const ColorSet& colors, const DisplayOptions& display, const PrintOptions& print);

// Document rectangles (top = larger y) that the overlays of `state` cover, pens included:
// what a view repaints over its cached card when the pointer or the current pin moves.
std::vector<Rect> OverlayRects(const CVemoDoc& doc, const CardViewState& state);

// The part of the window an update hint invalidates, in document units (top = larger y). The
// view converts each rectangle with LPtoDP. Hints 3, 5 and 6 also change the view's state
// (reset, showCanvas, showPatterns): the view does that itself.
struct HintRegion {
    bool wholeWindow = false;
    std::vector<Rect> rects;  // empty and not wholeWindow: nothing to repaint
};
// A thread's change repaints its segments from `firstPin` on; a pin its mark; a pattern its
// bounds grown by 20 and the reach of its marks; a filler its bounds grown by 20 (no element:
// nothing); others the whole window.
HintRegion RegionForHint(const ChangeNotice& change);

// The embedded item: its extent in 0.01 mm (page size x 10), and its drawing with the page
// mapped onto `deviceRect` (device units, y down): threads, fillers and tallies of the visible
// layers (the active one last), then the pin marks, then the title, as on paper.
Size ItemExtent(const CVemoDoc& doc);
void DrawItem(DeviceContext& dc, const CVemoDoc& doc, const Rect& deviceRect,
              const ColorSet& colors = {});
// The same drawing on a context whose mapping the caller has set.
void DrawItemContent(DeviceContext& dc, const CVemoDoc& doc, const ColorSet& colors = {});

}  // namespace vemo
