#include "model/document_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/document.h"
#include "model/draw_bounds.h"
#include "model/image.h"
#include "model/layer.h"
#include "model/point_ops.h"
#include "model/thread.h"

namespace vemo {

void DrawLayers(const CVemoDoc& doc, DeviceContext& dc, bool isPrinting, const ContentSwitches& sw,
                bool activeLayerOnly, const ContentColors& colors) {
    const int active = doc.ActiveLayerIndex();
    // A document between DeleteContents and its reload has no layer to draw.
    if (active < 0 || active >= doc.LayerCount()) return;
    if (!activeLayerOnly) {
        for (int i = 0; i < doc.LayerCount(); ++i)
            if (i != active && doc.IsLayerVisible(i))
                DrawContent(doc.Layer(i), dc, isPrinting, sw, colors);
    }
    DrawContent(doc.Layer(active), dc, true, sw, colors);
}

// From the extents of every layer: left from the page width, right from 0, top from the
// origin's y (the page bottom), bottom from 0. An empty card thus puts its title outside the
// page, as the program always has.
Point TitleAnchor(const CVemoDoc& doc) {
    int32_t left = doc.PageSize().cx, right = 0, top = doc.Origin().y, bottom = 0;
    for (const auto& layer : doc.Layers()) {
        const Rect e = layer->Extents();
        left = std::min(left, e.left);
        right = std::max(right, e.right);
        top = std::max(top, e.top);
        bottom = std::min(bottom, e.bottom);
    }
    // Offsets in 64 bits: a file may put pins at the ends of the coordinate range.
    const auto at = [](int32_t x, int dx, int32_t y, int dy) {
        return Point{Saturate(int64_t{x} + dx), Saturate(int64_t{y} + dy)};
    };
    switch (doc.TitleOrientation()) {
        case 0:
            return at(left, 200, top, 100);
        case 2:
            return at(right, -200, bottom, -100);
        case 3:
            return at(left, -100, bottom, 200);
        default:
            return at(right, 100, top, -200);
    }
}

Font TitleFont(int orientation) {
    int32_t escapement = 900;
    switch (orientation) {
        case 0:
            escapement = 0;
            break;
        case 2:
            escapement = 1800;
            break;
        case 3:
            escapement = -900;
            break;
        default:
            break;
    }
    Font font;
    font.height = 50;
    font.escapement = escapement;
    font.orientation = escapement;
    font.weight = 500;
    font.faceName = "Times New Roman";
    return font;
}

void DrawTitle(const CVemoDoc& doc, DeviceContext& dc) {
    const Font old = dc.SelectFont(TitleFont(doc.TitleOrientation()));
    dc.TextOut(TitleAnchor(doc), doc.TitleText());
    dc.SelectFont(old);
}

namespace {

void Disc(DeviceContext& dc, Point c, int32_t r) {
    dc.Ellipse({c.x - r, c.y + r, c.x + r, c.y - r});
}

}  // namespace

int32_t PinMarkRadius(const CPin& mark) {
    return IsRingedMark(mark) ? mark.Radius() : 6;
}

void DrawPinMarks(const CVemoDoc& doc, DeviceContext& dc, const Rect& clip) {
    // A mark is drawn when any of its disc reaches the clip box, not only its centre: a
    // repaint of a strip must redraw the part of each disc that lies in it.
    const Size px = dc.DPtoLP(Size{2, 2});
    const Box box = Grown(BoxOfRect(clip), std::max(std::abs(px.cx), std::abs(px.cy)) + 1);
    const DerivedMarks& derived = doc.Marks();
    const std::vector<CPin>& marks = derived.Marks();
    std::vector<const CPin*> visible;
    const auto take = [&](const CPin& mark) {
        // A negative radius (a stored file) draws the disc of its size.
        const int64_t reach = std::max(std::abs(int64_t{PinMarkRadius(mark)}), int64_t{2}) + 1;
        if (BoxesMeet(BoxAround(mark.Position(), reach), box)) visible.push_back(&mark);
    };
    // Only the marks whose disc may reach the box: on a large card most lie elsewhere.
    const int64_t largestReach = std::max<int64_t>(derived.LargestRadius(), 6) + 1;
    if (const auto near = derived.Near(Grown(box, largestReach)))
        for (const uint32_t i : *near) take(marks[i]);
    else
        for (const CPin& mark : marks) take(mark);
    if (visible.empty()) return;

    const Pen oldPen = dc.SelectPen(kNullPen);
    const Brush oldBrush = dc.SelectBrush(kWhiteBrush);
    const Pen ring = Pen::Solid(2, 0);
    const size_t firstRinged = derived.FirstRinged();
    for (const CPin* mark : visible) {
        if (IsRingedMark(*mark)) {
            dc.SelectPen(ring);
            Disc(dc, mark->Position(), mark->Radius());
            dc.SelectPen(kWhitePen);
        } else {
            // A ringed mark leaves the white pen to the plain marks after it, also when it
            // lies outside the repaint: a strip repainted shows what the whole card shows.
            if (static_cast<size_t>(mark - marks.data()) > firstRinged &&
                dc.CurrentPen() != kWhitePen)
                dc.SelectPen(kWhitePen);
            Disc(dc, mark->Position(), 6);
        }
    }
    dc.SelectPen(kBlackPen);
    dc.SelectBrush(kBlackBrush);
    for (const CPin* mark : visible) Disc(dc, mark->Position(), 2);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

bool PrepareSharedDrawing(const CVemoDoc& doc) {
    for (const auto& layer : doc.Layers()) {
        // A picture is decoded on its first drawing, and Qt steps a scaled picture's pixels
        // from where the clip starts it: drawn in bands, its rows would not be the same.
        if (const CImage* image = layer->Image(); image && image->HasPicture()) return false;
    }
    (void)doc.Marks();
    for (const auto& layer : doc.Layers())
        for (const auto& thread : layer->Threads()) (void)thread->DrawnReach();
    return true;
}

}  // namespace vemo
