/*
 * Drives image mode and its two drags for the active layer's image, through the mode value shared
 * with the caller. ButtonDown saves the placement and source rectangles and picks a handle resize
 * or a move, Drag updates the image from them at each pointer step, and ButtonUp applies the last
 * step and returns to image mode as one document change.
 */
#include "editing/image_editor.h"

#include "editing/edit_mode.h"
#include "model/document.h"

namespace vemo {

CImage* ImageEditor::Image() const {
    return doc_.ActiveLayer().Image();
}

bool ImageEditor::ButtonDown(Point p, KeyModifiers keys) {
    CImage* image = Image();
    if (mode_ != EditMode::Image || image == nullptr) return false;
    // Saved before the hit test so that every Drag step of a resize can start again from the
    // rectangles as they were at the press.
    startPlacement_ = image->Placement();
    startSource_ = image->Source();
    handle_ = image->HitTestHandle(p);
    // A handle number of 0 means no handle was hit; only then is the inside of the image tried for
    // a move.
    if (handle_ != 0) {
        mode_ = EditMode::ImageResize;
        // Ctrl is tested first, so Ctrl+Shift keeps proportions rather than cropping.
        handleDrag_ = keys.control ? HandleDrag::KeepProportions
                      : keys.shift ? HandleDrag::Crop
                                   : HandleDrag::Resize;
        return true;
    }
    if (image->PtInImage(p)) {
        mode_ = EditMode::ImageMove;
        dragStart_ = p;
        return true;
    }
    return false;
}

void ImageEditor::Drag(Point p) {
    CImage* image = Image();
    if (image == nullptr) return;
    if (mode_ == EditMode::ImageResize) {
        // Every step starts again from the rectangles of the button-down.
        image->SetPlacement(startPlacement_);
        image->SetSource(startSource_);
        if (handleDrag_ == HandleDrag::Crop)
            image->CropByHandle(handle_, p, startPlacement_, startSource_);
        else
            image->ResizeByHandle(handle_, p, handleDrag_ == HandleDrag::KeepProportions,
                                  startPlacement_);
    } else if (mode_ == EditMode::ImageMove) {
        // A move is incremental: each step moves by the distance since the previous step, then
        // makes the current point the next start.
        image->Move(dragStart_, p);
        dragStart_ = p;
    }
}

EditEffects ImageEditor::ButtonUp(Point p) {
    EditEffects fx;
    if (mode_ != EditMode::ImageResize && mode_ != EditMode::ImageMove) return fx;
    // The release point is applied as a last drag step before the mode returns to 41, so a release
    // away from the last move still counts.
    Drag(p);
    mode_ = EditMode::Image;
    fx.documentChanged = true;
    fx.hint = HintRedrawAll;
    fx.redrawAll = true;
    return fx;
}

EditEffects ImageEditor::Toggle(EditMode fallbackMode) {
    EditEffects fx;
    // Toggling only changes the mode and repaints; the document itself is not marked changed.
    mode_ = mode_ == EditMode::Image ? fallbackMode : EditMode::Image;
    fx.redrawAll = true;
    return fx;
}

EditEffects ImageEditor::DeleteImage() {
    EditEffects fx;
    doc_.ActiveLayer().SetImage(nullptr);
    mode_ = EditMode::ThreadSelect;
    fx.documentChanged = true;
    fx.hint = HintRedrawAll;
    fx.redrawAll = true;
    return fx;
}

bool ImageEditor::CanToggle() const {
    return Image() != nullptr &&
           (mode_ == EditMode::ThreadSelect || mode_ == EditMode::PatternSelect ||
            mode_ == EditMode::Image || mode_ == EditMode::FillerSelect ||
            mode_ == EditMode::Transformation);
}

bool ImageEditor::CanDelete() const {
    return Image() != nullptr && mode_ == EditMode::Image;
}

}  // namespace vemo
