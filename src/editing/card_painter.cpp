/*
 * Paints a lace card into a DeviceContext for the screen and for printing, and works out what a
 * change needs repainted. PrepareCardDC maps document units, with y growing upwards, onto device
 * units from the zoom step and the device's caps. DrawCard then draws the page border, layers,
 * title, pin marks, selected patterns and the element in progress, and DrawOverlays adds the
 * inverted rings and rubber bands. OverlayRects and RegionForHint give the boxes a caller must
 * repaint so no part of an old drawing is left behind. DrawItem and DrawItemContent draw the
 * layers into a given device rectangle without the screen-only marks.
 */
#include "editing/card_painter.h"

#include <optional>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "editing/edit_mode.h"
#include "model/document.h"
#include "model/document_drawing.h"
#include "model/filler.h"
#include "model/layer_drawing.h"
#include "model/pattern.h"
#include "model/point_ops.h"
#include "model/thread.h"

namespace vemo {

namespace {

// Ring radius and pen width of the current-pin mark; OverlayRects adds them together so its box
// covers the pen.
constexpr int32_t kCurrentPinRing = 30;
constexpr int32_t kCurrentPinPen = 5;
constexpr int32_t kAttractionRing = 20;
constexpr int32_t kPageBorderPen = 20;

// Every pattern mode but the rubber band (24).
bool IsPatternMode(EditMode mode) {
    switch (mode) {
        case EditMode::PatternSelect:
        case EditMode::PatternFirstEnd:
        case EditMode::PatternSecondEnd:
        case EditMode::PatternBezier:
        case EditMode::PatternHandleDrag:
        case EditMode::PatternDrag:
            return true;
        default:
            return false;
    }
}

// The number of zoom steps; PrepareCardDC clamps zoomIndex to it.
constexpr int kZoomStepCount = static_cast<int>(std::size(kZoomSteps));

// Saturates a 64-bit result into int32, so a large radius or a coordinate near the limits is
// clamped rather than wrapped.
int32_t Narrow(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Top is the larger y, as document rectangles are kept.
Rect RectAround(Point c, int64_t r) {
    r = std::abs(r);
    // For example, c = (100, 50) and r = 10 give {90, 60, 110, 40}.
    return {Narrow(c.x - r), Narrow(c.y + r), Narrow(c.x + r), Narrow(c.y - r)};
}

Rect RectSpanning(Point a, Point b, int64_t grow) {
    grow = std::abs(grow);
    return {Narrow(std::min<int64_t>(a.x, b.x) - grow), Narrow(std::max<int64_t>(a.y, b.y) + grow),
            Narrow(std::max<int64_t>(a.x, b.x) + grow), Narrow(std::min<int64_t>(a.y, b.y) - grow)};
}

void Circle(DeviceContext& dc, Point c, int32_t r) {
    dc.Ellipse({c.x - r, c.y + r, c.x + r, c.y - r});
}

ContentColors ContentColorsOf(const ColorSet& colors) {
    return {colors.canvasColor, colors.patternColor, colors.transformationColor,
            colors.disabledColor};
}

SnapMode SnapModeOf(const CVemoDoc& doc, const CardViewState& state) {
    // The view's own snap mode, when set, overrides the document's.
    return state.snapMode.value_or(doc.SnapMode());
}

// Device units per millimetre on one axis as a fraction: the device's pixels over its
// millimetres, or its logical resolution over 25.4 when it reports no size.
int64_t Extent(int64_t units, int32_t pixels, int32_t mm, int32_t logPixels, int zoom, int sign) {
    int64_t e = 0;
    // Dividing by 10 mm, or by 254 per inch in the fallback, treats a document unit as a tenth of
    // a millimetre; e.g. 2100 units at 96 dpi give 2100 * 96 / 254 = 793. The sign -1 flips the y
    // axis.
    if (mm > 0 && pixels > 0)
        e = units * pixels / (sign * 10 * int64_t{mm});
    else
        e = units * (logPixels > 0 ? logPixels : 96) / (sign * 254);
    // The zoom is a percentage applied afterwards: 793 at 50 gives 396.
    e = e * zoom / 100;
    // A zero extent cannot serve as a mapping, so at least one unit with the axis's sign is kept.
    if (e == 0) e = sign;
    return e;
}

}  // namespace

DrawSwitches ComputeDrawSwitches(const CardViewState& state, const DisplayOptions& display,
                                 const PrintOptions& print) {
    const EditMode mode = state.editMode;
    DrawSwitches s;
    // On paper the print options decide, and transformations and the image are never printed.
    if (state.isPrinting) {
        s.threads = print.printThreads;
        s.fillers = print.printFillers && mode != EditMode::FillerOutline;
        s.tallies = print.printTallies;
        s.patterns = print.printPatterns;
        s.image = false;
        s.canvas = print.printCanvas;
        s.transformations = false;
        s.activeLayerOnly = print.activeLayerOnly != 0;
    } else {
        s.threads = true;
        s.fillers = mode != EditMode::FillerOutline;
        s.tallies = true;
        // In a pattern mode the layers' patterns are left out here; DrawCard draws the active
        // layer's patterns itself, with the selection.
        s.patterns = display.showPatterns && !IsPatternMode(mode);
        s.image = display.showImage;
        s.canvas = display.showCanvas;
        s.transformations = mode == EditMode::Transformation;
        s.activeLayerOnly = false;
    }
    s.imageMode = mode == EditMode::Image;
    return s;
}

Size CardViewportExtent(Size page, const DeviceCaps& caps, int zoomPercent) {
    return {Narrow(Extent(page.cx, caps.horizontalPixels, caps.horizontalSizeMm, caps.logPixelsX,
                          zoomPercent, 1)),
            Narrow(Extent(page.cy, caps.verticalPixels, caps.verticalSizeMm, caps.logPixelsY,
                          zoomPercent, -1))};
}

Size MappedPageSize(const CVemoDoc& doc) {
    return {std::max(doc.PageSize().cx, 1), std::max(doc.PageSize().cy, 1)};
}

void PrepareCardDC(DeviceContext& dc, const CVemoDoc& doc, const CardViewState& state) {
    // Printing always uses 100 %.
    const int zoom =
        state.isPrinting ? 100 : kZoomSteps[std::clamp(state.zoomIndex, 0, kZoomStepCount - 1)];
    const Size page = MappedPageSize(doc);
    // Scrolling moves the viewport origin the opposite way; a printout starts at the page corner.
    dc.SetViewportOrg(state.isPrinting ? Point{0, 0}
                                       : Point{-state.scrollPosition.x, -state.scrollPosition.y});
    dc.SetWindowOrg({0, 0});
    dc.SetWindowExt(page);
    dc.SetViewportExt(CardViewportExtent(page, dc.Caps(), zoom));
}

void DrawCard(DeviceContext& dc, const CVemoDoc& doc, const CardViewState& state,
              const ColorSet& colors, const DisplayOptions& display, const PrintOptions& print) {
    const Rect clip = dc.GetWrittenBox();
    const DrawSwitches sw = ComputeDrawSwitches(state, display, print);
    const bool screen = !state.isPrinting;

    // Drawn before the layers, so they paint over the highlight.
    if (screen && state.currentThread) state.currentThread->DrawHighlight(dc);

    if (screen) {
        const Pen oldPen = dc.SelectPen(Pen::Solid(kPageBorderPen, colors.pageBorderColor));
        const Brush oldBrush = dc.SelectBrush(kNullBrush);
        // The page runs from y = 0 down to -cy because document y grows upwards.
        dc.Rectangle({0, 0, doc.PageSize().cx, -doc.PageSize().cy});
        dc.SelectPen(oldPen);
        dc.SelectBrush(oldBrush);
    }

    ContentSwitches content;
    content.threads = sw.threads;
    content.fillers = sw.fillers;
    content.tallies = sw.tallies;
    content.patterns = sw.patterns;
    content.image = sw.image;
    content.transformations = sw.transformations;
    content.canvas = sw.canvas;
    content.imageMode = sw.imageMode;
    DrawLayers(doc, dc, state.isPrinting, content, sw.activeLayerOnly, ContentColorsOf(colors));
    DrawTitle(doc, dc);
    DrawPinMarks(doc, dc, clip);

    // ActiveLayer() is asked only when the document has a layer.
    if (screen && IsPatternMode(state.editMode) && display.showPatterns && doc.LayerCount() > 0)
        DrawPatterns(doc.ActiveLayer(), dc, colors.patternColor, state.selection);
    if (screen && !state.selection.empty()) {
        const Pen oldPen = dc.SelectPen(Pen::Solid(2, colors.activePatternColor));
        const Brush oldBrush = dc.SelectBrush(Brush::Solid(colors.activePatternColor));
        // The selected patterns are drawn again on top, in the active colour.
        for (const CVemoPattern* p : state.selection) p->Draw(dc, true);
        dc.SelectPen(oldPen);
        dc.SelectBrush(oldBrush);
    }
    // The element in progress: its outline while a zone is drawn, else itself with handles.
    if (screen && state.elementInProgress) {
        if (state.editMode == EditMode::FillerOutline)
            state.elementInProgress->DrawOutline(dc);
        else
            state.elementInProgress->Draw(dc, true, true, colors.disabledColor);
    }
}

void DrawOverlays(DeviceContext& dc, const CVemoDoc& doc, const CardViewState& state,
                  const ColorSet& colors) {
    // None of these marks appear on paper.
    if (state.isPrinting) return;
    const Pen oldPen = dc.SelectPen(Pen::Solid(kCurrentPinPen, colors.selectedPinColor));
    const Brush oldBrush = dc.SelectBrush(kNullBrush);
    if (state.currentPin) Circle(dc, state.currentPin->Position(), kCurrentPinRing);

    // With an inverting raster operation, drawing the same figure twice restores the pixels, so
    // the rings and bands can be erased by drawing them again.
    dc.SetRop2Not(true);
    dc.SelectPen(kBlackPen);
    if (SnapModeOf(doc, state) != SnapNone) Circle(dc, state.cursorPoint, kAttractionRing);
    if (state.editMode == EditMode::ThreadInput && state.currentThread &&
        !state.currentThread->IsEmpty()) {
        // While a thread is entered, a rubber line runs from its last pin to the cursor.
        dc.MoveTo(state.currentThread->Pins().back().Position());
        dc.LineTo(state.cursorPoint);
    }
    if (state.band == CardViewState::Band::Line) {
        dc.MoveTo(state.bandFrom);
        dc.LineTo(state.cursorPoint);
    } else if (state.band == CardViewState::Band::Rectangle) {
        dc.SelectPen(Pen::Dotted(1, Rgb(0, 0, 0)));
        dc.Rectangle(
            {state.bandFrom.x, state.bandFrom.y, state.cursorPoint.x, state.cursorPoint.y});
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void OnDraw(DeviceContext& dc, const CVemoDoc& doc, const CardViewState& state,
            const ColorSet& colors, const DisplayOptions& display, const PrintOptions& print) {
    DrawCard(dc, doc, state, colors, display, print);
    DrawOverlays(dc, doc, state, colors);
}

// The boxes match what DrawOverlays draws: the current-pin ring plus its pen, the attraction ring,
// the rubber line's span, and the band grown by 2.
std::vector<Rect> OverlayRects(const CVemoDoc& doc, const CardViewState& state) {
    std::vector<Rect> rects;
    if (state.isPrinting) return rects;
    if (state.currentPin)
        rects.push_back(RectAround(state.currentPin->Position(), kCurrentPinRing + kCurrentPinPen));
    if (SnapModeOf(doc, state) != SnapNone)
        rects.push_back(RectAround(state.cursorPoint, kAttractionRing));
    if (state.editMode == EditMode::ThreadInput && state.currentThread &&
        !state.currentThread->IsEmpty())
        rects.push_back(
            RectSpanning(state.currentThread->Pins().back().Position(), state.cursorPoint, 0));
    if (state.band != CardViewState::Band::None)
        rects.push_back(RectSpanning(state.bandFrom, state.cursorPoint, 2));
    return rects;
}

// Hint 1 grows each segment's box by half its length + 10. What a thread draws reaches
// further around a large pin (its arcs, ladder rails and mark have the pin's radius, up to 83)
// and across a point d'esprit, so the growth is at least that reach: otherwise a repaint would
// leave pieces of the old drawing behind. A thread of one pin repaints its pin's mark.
HintRegion RegionForHint(const ChangeNotice& change) {
    HintRegion region;
    switch (change.kind) {
        case HintThread: {
            const auto* thread = dynamic_cast<const CVemoThread*>(change.element);
            if (!thread || change.firstPin >= thread->PinCount()) break;
            const std::vector<CPin>& pins = thread->Pins();
            const size_t first = change.firstPin;
            // When the first changed pin is the last one, only its mark needs repainting.
            if (pins.size() - first == 1) {
                region.rects.push_back(
                    RectAround(pins[first].Position(), int64_t{pins[first].Radius()} + 10));
                break;
            }
            region.rects.reserve(pins.size() - first - 1);
            for (size_t i = first + 1; i < pins.size(); ++i) {
                const CPin& a = pins[i - 1];
                const CPin& b = pins[i];
                const int64_t length = SegmentLength(a.Position(), b.Position());
                // The reach uses the larger radius of the segment's two pins.
                int64_t reach = std::max(std::abs(a.Radius()), std::abs(b.Radius())) + 10;
                if (b.Type() == kPinEspritLink) {
                    // A point d'esprit link widens the reach by 10 * length / |2 * (40 - r)|; e.g.
                    // r = 30 and length 200 give k = 20 and 100 more. Radius 40 makes k zero and
                    // is skipped to avoid dividing by zero.
                    const int64_t k = std::abs((40 - int64_t{b.Radius()}) * 2);
                    if (k != 0) reach += 10 * length / k;
                }
                region.rects.push_back(
                    RectSpanning(a.Position(), b.Position(), std::max(length / 2 + 10, reach)));
            }
            break;
        }
        case HintPin: {
            // Half-side 40, or the pin's mark when that is larger.
            const std::optional<CPin>& pin = change.pin;
            if (!pin) break;
            // For example, radius 50 gives a half-side of 54, and radius 20 keeps 40.
            region.rects.push_back(
                RectAround(pin->Position(), std::max<int64_t>(40, std::abs(pin->Radius()) + 4)));
            break;
        }
        case HintPattern: {
            // The bounds grown by 20, and by the reach of the 5-pixel marks and handle squares
            // round the points, which at 25 % is about 55 units: less would leave them behind.
            constexpr int64_t kMarkReach = 60;
            const auto* pattern = dynamic_cast<const CVemoPattern*>(change.element);
            if (!pattern) break;
            const Rect b = pattern->GetBoundRect();
            region.rects.push_back(
                RectSpanning({b.left, b.top}, {b.right, b.bottom}, 20 + kMarkReach));
            break;
        }
        case HintFiller: {
            // The bounds grown by 20, and by the reach of the handle squares round the points
            // (5 pixels: about 55 units at 25 %), as for patterns.
            constexpr int64_t kHandleReach = 60;
            const auto* filler = dynamic_cast<const CVemoFiller*>(change.element);
            if (!filler) break;
            const Rect b = filler->GetBoundRect();
            region.rects.push_back(
                RectSpanning({b.left, b.top}, {b.right, b.bottom}, 20 + kHandleReach));
            break;
        }
        default:
            // Any other hint repaints the whole window.
            region.wholeWindow = true;
            break;
    }
    return region;
}

Size ItemExtent(const CVemoDoc& doc) {
    // Ten times the page size, saturated to int32.
    return {Narrow(int64_t{doc.PageSize().cx} * 10), Narrow(int64_t{doc.PageSize().cy} * 10)};
}

void DrawItem(DeviceContext& dc, const CVemoDoc& doc, const Rect& deviceRect,
              const ColorSet& colors) {
    const Size page = MappedPageSize(doc);
    const int32_t width = deviceRect.right - deviceRect.left;
    const int32_t height = deviceRect.bottom - deviceRect.top;
    dc.SetWindowOrg({0, 0});
    dc.SetWindowExt(page);
    dc.SetViewportOrg({deviceRect.left, deviceRect.top});
    // The height is negated so y grows upwards, and a zero width or height becomes 1 so the
    // extents stay nonzero.
    dc.SetViewportExt({width != 0 ? width : 1, height != 0 ? -height : -1});
    DrawItemContent(dc, doc, colors);
}

void DrawItemContent(DeviceContext& dc, const CVemoDoc& doc, const ColorSet& colors) {
    ContentSwitches content;  // threads, fillers and tallies
    // Drawn as for printing, which leaves out the screen-only content, and with every layer rather
    // than the active one alone.
    DrawLayers(doc, dc, true, content, false, ContentColorsOf(colors));
    DrawPinMarks(doc, dc, dc.GetWrittenBox());
    DrawTitle(doc, dc);
}

}  // namespace vemo
