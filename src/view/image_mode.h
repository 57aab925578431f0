#pragma once

#include <Qt>
#include <vector>

#include "base/geometry.h"
#include "editing/image_editor.h"
#include "editing/view_geometry.h"

namespace vemo {

class CVemoDoc;
class DeviceContext;

// The image mode (41) and its drags (42 resize, 43 move) as the view runs them: mouse events in
// document units go to the ImageEditor, which changes the image as the pointer moves. The card
// cache is not redrawn during a drag: the image's frame is drawn over it, with R2_NOT, and
// every view repaints the card once, at the button-up.
class ImageMode {
public:
    // `mode` is the view's edit mode; the editor switches it between 41, 42 and 43.
    ImageMode(CVemoDoc& doc, EditMode& mode) : doc_(doc), mode_(mode), editor_(doc, mode) {}

    ImageEditor& Editor() { return editor_; }
    const ImageEditor& Editor() const { return editor_; }
    bool Dragging() const;

    // Left button down at an attracted point in mode 41: true when a drag starts.
    bool Press(Point p, Qt::KeyboardModifiers modifiers);
    void Drag(Point p);
    // Ends a drag: the document-changed step runs and every view redraws.
    void Release(Point p);
    // "Supprimer" of the image popup: the layer's image goes, the mode becomes 1.
    void DeleteImage();

    // What lies under the pointer (not attracted) for the choice of its shape.
    PointerHits Hits(Point p, bool shiftAtLastMove) const;
    // The frame's four sides (document units, a unit of margin) while a drag runs, else none.
    std::vector<Rect> FrameRects() const;
    // The frame of the image being dragged, exclusive-or with a black pen; nothing otherwise.
    void DrawFrame(DeviceContext& dc) const;

private:
    void Apply(const EditEffects& fx);

    CVemoDoc& doc_;
    EditMode& mode_;
    ImageEditor editor_;
};

}  // namespace vemo
