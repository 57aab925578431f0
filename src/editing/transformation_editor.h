#pragma once

#include "base/geometry.h"
#include "editing/edit_effects.h"
#include "editing/edit_mode.h"

namespace vemo {

class CTransformation;
class CVemoDoc;

// Transformation mode (70) with its drags: a rectangle handle (71) moves the rectangle only; a
// control point (72) rebuilds the layer at every step. The document-changed step runs once, at
// the button-up, so a drag is one undo step.
class TransformationEditor {
public:
    TransformationEditor(CVemoDoc& doc, EditMode& mode) : doc_(doc), mode_(mode) {}

    // The active layer's transformation, or null.
    CTransformation* Transformation() const;

    // Button down in mode 70: true when a drag of a handle or a control point starts.
    bool ButtonDown(Point p);
    void Drag(Point p);
    // Ends the drag in mode 70; the document changed.
    EditEffects ButtonUp(Point p);
    bool Dragging() const;
    int Handle() const { return handle_; }
    int ControlPoint() const { return controlPoint_; }

    // The mode command: editing state reset with redraw, mode 70.
    EditEffects EnterMode();
    // Adds a transformation of `kind` (TransformationKind) to the active layer and enters mode
    // 70; a negative kind does nothing; a layer without pins is refused with a beep.
    EditEffects Add(int kind, bool clip);
    // Puts the source content back, deletes the transformation; mode 1.
    EditEffects Delete();
    EditEffects AddControlPoint(Point at);
    // `refused` is set when the transformation keeps the point (the caller shows why); the
    // document-changed step runs either way.
    EditEffects DeleteControlPoint(Point at, bool* refused);
    // After the property dialog's OK: the layer is rebuilt.
    EditEffects PropertiesApplied();

    bool CanEnterMode() const;                   // the layer has a transformation
    bool CanAdd() const;                         // none yet, in mode 1, 20, 50 or 70
    bool CanDelete() const;                      // one, in mode 70
    bool CanAddControlPoint(Point at) const;     // mode 70, Bezier, on a control point
    bool CanDeleteControlPoint(Point at) const;  // mode 70, Bezier, on an interior point
    bool CanEditProperties() const { return CanEnterMode(); }

private:
    static EditEffects Changed();

    CVemoDoc& doc_;
    EditMode& mode_;
    int handle_ = 0;
    int controlPoint_ = 0;
};

}  // namespace vemo
