#pragma once

#include "base/geometry.h"
#include "editing/edit_effects.h"
#include "editing/edit_mode.h"
#include "editing/pointer_input.h"

namespace vemo {

class CVemoDoc;
class CImage;

// Image mode (41) with its drags: resize by a handle (42) and move (43).
class ImageEditor {
public:
    ImageEditor(CVemoDoc& doc, EditMode& mode) : doc_(doc), mode_(mode) {}

    // Button down in mode 41: on a handle starts a resize (Ctrl keeps proportions, Shift
    // crops), inside the image a move. Returns true when a drag started (capture the mouse).
    bool ButtonDown(Point p, KeyModifiers keys);
    // Pointer move during a drag: the placement follows; the view repaints the frame overlay.
    void Drag(Point p);
    // Button up: the drag ends in mode 41 and the document changed.
    EditEffects ButtonUp(Point p);

    // The image-mode toolbar button: into mode 41 (the caller switches the image display on),
    // or back to `fallbackMode` (20, 50 or 1 as the view's selection says).
    EditEffects Toggle(EditMode fallbackMode);
    // Deletes the active layer's image; mode 1.
    EditEffects DeleteImage();

    bool CanToggle() const;  // the layer has an image, in mode 1, 20, 41, 50 or 70
    bool CanDelete() const;  // the layer has an image and the mode is 41
    int Handle() const { return handle_; }

private:
    CImage* Image() const;

    CVemoDoc& doc_;
    EditMode& mode_;
    int handle_ = 0;
    // What a handle drag does: Ctrl keeps the proportions, Shift crops.
    enum class HandleDrag { Resize, KeepProportions, Crop };
    HandleDrag handleDrag_ = HandleDrag::Resize;
    Rect startPlacement_;
    Rect startSource_;
    Point dragStart_;
};

}  // namespace vemo
