#pragma once

#include <vector>

#include "base/geometry.h"
#include "editing/transformation_editor.h"
#include "editing/view_geometry.h"

namespace vemo {

class CVemoDoc;
class DeviceContext;

// The transformation mode (70) and its drags (71 rectangle handle, 72 control point) as the
// view runs them. During a drag the card in mode 71 stays as it is, with the rectangle drawn
// over it (R2_NOT); in mode 72 the layer is rebuilt at every step and the edit frame drawn
// over the card, which the view repaints where the layer changed (see DragPacing). Every view
// repaints once more at the button-up.
class TransformationMode {
public:
    // `mode` is the view's edit mode; the editor switches it between 70, 71 and 72.
    TransformationMode(CVemoDoc& doc, EditMode& mode)
        : doc_(doc), mode_(mode), editor_(doc, mode) {}

    TransformationEditor& Editor() { return editor_; }
    const TransformationEditor& Editor() const { return editor_; }
    bool Dragging() const { return editor_.Dragging(); }

    // Left button down at an attracted point in mode 70: true when a drag starts.
    bool Press(Point p) { return editor_.ButtonDown(p); }
    // A drag step: the document rectangles where the card itself changed (a control point
    // rebuilt the layer: what its content covered before, then after); none when only the
    // overlay moves.
    std::vector<Rect> Drag(Point p);
    void Release(Point p) { Apply(editor_.ButtonUp(p)); }
    // Runs the document-changed step an editing effect asks for and updates every view.
    void Apply(const EditEffects& fx);

    // What lies under the pointer (not attracted), for its shape.
    PointerHits Hits(Point p) const;
    // The rectangle (71) or the edit frame (72) of the drag, exclusive-or; nothing otherwise.
    void DrawFrame(DeviceContext& dc) const;

private:
    CVemoDoc& doc_;
    EditMode& mode_;
    TransformationEditor editor_;
};

}  // namespace vemo
