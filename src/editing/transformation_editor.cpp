/*
 * Runs transformation mode on the active layer. A button down in that mode checks the rectangle
 * handles first, then the control points, and switches the shared mode into a handle or
 * control-point drag. Drag moves whichever was picked. ButtonUp applies the release point, goes
 * back to the transformation mode and reports the document change once. The other commands add,
 * delete or rebuild the layer's transformation, and the Can methods enable them by mode and by
 * whether a transformation exists. mode_ refers to state held by the caller, so each mode switch
 * here is seen outside.
 */
#include "editing/transformation_editor.h"

#include "editing/edit_mode.h"
#include "model/bezier_trans.h"
#include "model/document.h"
#include "model/layer_transformation.h"

namespace vemo {

CTransformation* TransformationEditor::Transformation() const {
    // ActiveLayer is only asked for when at least one layer exists; otherwise there is no
    // transformation.
    return doc_.LayerCount() > 0 ? doc_.ActiveLayer().Transformation() : nullptr;
}

EditEffects TransformationEditor::Changed() {
    EditEffects fx;
    fx.documentChanged = true;
    fx.hint = HintRedrawAll;
    fx.redrawAll = true;
    return fx;
}

bool TransformationEditor::Dragging() const {
    return mode_ == EditMode::TransformationHandle || mode_ == EditMode::TransformationControlPoint;
}

bool TransformationEditor::ButtonDown(Point p) {
    CTransformation* t = Transformation();
    if (mode_ != EditMode::Transformation || t == nullptr) return false;
    handle_ = t->HitTestRectHandle(p);
    // A handle of 0 means none was hit; a handle wins over a control point under the same point.
    if (handle_ != 0) {
        mode_ = EditMode::TransformationHandle;
        return true;
    }
    if (t->IsOnControlPoint(p)) {
        controlPoint_ = t->HitTestControlPoint(p);
        mode_ = EditMode::TransformationControlPoint;
        return true;
    }
    return false;
}

void TransformationEditor::Drag(Point p) {
    CTransformation* t = Transformation();
    if (t == nullptr) return;
    // Outside the two drag modes neither branch runs, so a stray Drag moves nothing.
    if (mode_ == EditMode::TransformationHandle) t->MoveRectHandle(handle_, p);
    if (mode_ == EditMode::TransformationControlPoint) t->MoveControlPoint(controlPoint_, p);
}

EditEffects TransformationEditor::ButtonUp(Point p) {
    if (!Dragging()) return {};
    // The release point is applied once more, so the final shape matches where the button went up
    // even if no Drag came after the last move.
    Drag(p);
    mode_ = EditMode::Transformation;
    return Changed();
}

EditEffects TransformationEditor::EnterMode() {
    EditEffects fx;
    fx.resetEditState = true;
    fx.redrawAll = true;
    mode_ = EditMode::Transformation;
    return fx;
}

EditEffects TransformationEditor::Add(int kind, bool clip) {
    if (kind < 0) return {};
    // A refused add beeps and leaves the mode and the document as they were.
    if (!AddTransformation(doc_.ActiveLayer(), kind, clip)) {
        EditEffects fx;
        fx.beep = true;
        return fx;
    }
    EditEffects fx = Changed();
    fx.resetEditState = true;
    mode_ = EditMode::Transformation;
    return fx;
}

EditEffects TransformationEditor::Delete() {
    RemoveTransformation(doc_.ActiveLayer());
    EditEffects fx = Changed();
    fx.resetEditState = true;
    // With the transformation gone, the transformation mode no longer applies, so editing falls
    // back to thread selection.
    mode_ = EditMode::ThreadSelect;
    return fx;
}

EditEffects TransformationEditor::AddControlPoint(Point at) {
    CTransformation* t = Transformation();
    if (t == nullptr) return {};
    t->AddControlPoint(at);
    return Changed();
}

EditEffects TransformationEditor::DeleteControlPoint(Point at, bool* refused) {
    CTransformation* t = Transformation();
    if (t == nullptr) return {};
    const bool deleted = t->DeleteControlPoint(at);
    // A null `refused` is allowed, and the change is reported whether or not the point went.
    if (refused) *refused = !deleted;
    return Changed();
}

EditEffects TransformationEditor::PropertiesApplied() {
    ApplyLayerTransformation(doc_.ActiveLayer());
    return Changed();
}

bool TransformationEditor::CanEnterMode() const {
    return Transformation() != nullptr;
}

bool TransformationEditor::CanAdd() const {
    return doc_.LayerCount() > 0 && Transformation() == nullptr &&
           (mode_ == EditMode::ThreadSelect || mode_ == EditMode::PatternSelect ||
            mode_ == EditMode::FillerSelect || mode_ == EditMode::Transformation);
}

bool TransformationEditor::CanDelete() const {
    return Transformation() != nullptr && mode_ == EditMode::Transformation;
}

bool TransformationEditor::CanAddControlPoint(Point at) const {
    const CTransformation* t = Transformation();
    return mode_ == EditMode::Transformation && t != nullptr &&
           t->IsKindOf(&CBezierTrans::kClass) && t->IsOnControlPoint(at);
}

bool TransformationEditor::CanDeleteControlPoint(Point at) const {
    const CTransformation* t = Transformation();
    return mode_ == EditMode::Transformation && t != nullptr &&
           t->IsKindOf(&CBezierTrans::kClass) && t->CanDeleteControlPoint(at);
}

}  // namespace vemo
