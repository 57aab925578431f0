/*
 * Runs image editing for one view: presses, drags and releases go to the ImageEditor, which
 * changes the active layer's image and switches the mode between ImageResize and ImageMove, so the
 * mode itself is the drag state. While a drag runs, FrameRects gives the strips to repaint and
 * DrawFrame inverts the image outline over the cached card. Only the release and the deletion
 * carry out the document-changed step and update every view.
 */
#include "view/image_mode.h"

#include <algorithm>

#include "editing/edit_mode.h"
#include "model/document.h"
#include "render/device_context.h"
#include "view/qt_input.h"

namespace vemo {

bool ImageMode::Dragging() const {
    return mode_ == EditMode::ImageResize || mode_ == EditMode::ImageMove;
}

bool ImageMode::Press(Point p, Qt::KeyboardModifiers modifiers) {
    return editor_.ButtonDown(p, FromQt(modifiers));
}

void ImageMode::Drag(Point p) {
    if (Dragging()) editor_.Drag(p);
}

void ImageMode::Release(Point p) {
    if (Dragging()) Apply(editor_.ButtonUp(p));
}

void ImageMode::DeleteImage() {
    Apply(editor_.DeleteImage());
}

void ImageMode::Apply(const EditEffects& fx) {
    // Only documentChanged is acted on here; the other effects of a step are not carried out.
    if (!fx.documentChanged) return;
    doc_.DocumentChanged();
    doc_.UpdateAllViews(nullptr, fx.hint);
}

PointerHits ImageMode::Hits(Point p, bool shiftAtLastMove) const {
    PointerHits hits;
    const CImage* image = doc_.LayerCount() > 0 ? doc_.ActiveLayer().Image() : nullptr;
    if (image == nullptr) return hits;
    hits.imageHandle = image->HitTestHandle(p);
    hits.insideImage = image->PtInImage(p);
    hits.shiftAtLastMove = shiftAtLastMove;
    return hits;
}

std::vector<Rect> ImageMode::FrameRects() const {
    const CImage* image = Dragging() ? doc_.ActiveLayer().Image() : nullptr;
    if (image == nullptr) return {};
    const Rect& p = image->Placement();  // a drag may turn it inside out
    // Normalised so that l < r and b < t with y up: a placement with left 100 and right 40 gives l
    // 40 and r 100.
    const int32_t l = std::min(p.left, p.right), r = std::max(p.left, p.right);
    const int32_t t = std::max(p.top, p.bottom), b = std::min(p.top, p.bottom);
    // A strip along each side rather than the whole rectangle: a pointer move repaints only
    // what the old and the new frame cover.
    return {{l - 1, t + 1, l + 1, b - 1},
            {r - 1, t + 1, r + 1, b - 1},
            {l - 1, t + 1, r + 1, t - 1},
            {l - 1, b + 1, r + 1, b - 1}};
}

void ImageMode::DrawFrame(DeviceContext& dc) const {
    const CImage* image = Dragging() ? doc_.ActiveLayer().Image() : nullptr;
    if (image == nullptr) return;
    // Each setting is saved and restored in reverse order, so the DC is left as it was; drawing
    // the same outline again with NOT erases it.
    const bool oldRop = dc.SetRop2Not(true);
    const Pen oldPen = dc.SelectPen(kBlackPen);
    const Brush oldBrush = dc.SelectBrush(kNullBrush);
    dc.Rectangle(image->Placement());
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetRop2Not(oldRop);
}

}  // namespace vemo
