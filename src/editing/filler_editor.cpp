/*
 * Creates and edits fillers (zones, crescents, tallies, monograms, texts) on the document's active
 * layer, and reports each step as EditEffects for the view to carry out. The methods share the
 * current filler, the mode, and, during a drag, the grabbed point index, the drag start and a copy
 * of the points taken at the press. The Start calls add a new element and enter outlining or tally
 * placement. ButtonDown adds points there; in select mode it begins a point drag or a move, which
 * Drag follows and ButtonUp ends. Every step that alters the document ends in Changed.
 */
#include "editing/filler_editor.h"

#include <algorithm>

#include "editing/edit_mode.h"
#include "model/clipboard_records.h"
#include "model/document.h"
#include "model/tally.h"

namespace vemo {

// wholeWindow gives HintRedrawAll and a full redraw of this view. Otherwise the hint is HintFiller
// and only the current filler's region is invalidated, which adds nothing when there is no current
// filler.
EditEffects FillerEditor::Changed(bool wholeWindow) {
    EditEffects fx;
    fx.documentChanged = true;
    fx.hint = wholeWindow ? HintRedrawAll : HintFiller;
    fx.redrawAll = wholeWindow;
    if (!wholeWindow) fx.InvalidateFiller(current_);
    return fx;
}

// The active layer owns the element from here on, and current_ keeps the pointer the layer
// returns. resetEditState drops the view's other current objects before the whole window is
// redrawn.
EditEffects FillerEditor::Start(std::unique_ptr<CVemoFiller> element, EditMode mode) {
    EditEffects fx;
    fx.resetEditState = true;
    current_ = doc_.ActiveLayer().AddFiller(std::move(element));
    mode_ = mode;
    fx.redrawAll = true;
    return fx;
}

EditEffects FillerEditor::StartZone(int32_t type) {
    return Start(std::make_unique<CVemoFiller>(type), EditMode::FillerOutline);
}

EditEffects FillerEditor::StartCrescent() {
    return Start(std::make_unique<CPointEspritCroissant>(), EditMode::FillerOutline);
}

EditEffects FillerEditor::StartTally(std::unique_ptr<CPointEsprit> tally) {
    return Start(std::move(tally), EditMode::TallyPlace);
}

EditEffects FillerEditor::SelectMode() {
    EditEffects fx;
    fx.resetEditState = true;
    current_ = nullptr;
    mode_ = EditMode::FillerSelect;
    fx.redrawAll = true;
    return fx;
}

EditEffects FillerEditor::ButtonDown(Point p, int32_t tolerance) {
    EditEffects fx;
    CLayer& layer = doc_.ActiveLayer();
    // After an undo or a delete, current_ may no longer be on the layer, so it is checked against
    // the active layer before any other use.
    if (current_ && !layer.HoldsFiller(current_)) current_ = nullptr;  // undone or deleted
    // In outlining and tally placement, each click adds a point at the click position, with a pin
    // kind chosen by mode and zone type.
    if (mode_ == EditMode::FillerOutline || mode_ == EditMode::TallyPlace) {
        if (!current_) return fx;
        const int32_t type = current_->ZoneType();
        CPin pin(p.x, p.y, 0, 0, false);
        if (mode_ == EditMode::FillerOutline) {
            // A kFillerTally outline takes closed pins; DoubleClick later turns its two ends into
            // direct pins.
            if (type == kFillerTally) pin.SetType(kPinClosed);
        } else {
            pin.SetHidden(type == kFillerMonogram || type == kFillerText);
        }
        current_->AddPoint(pin);
        fx.InvalidateFiller(current_);
        const CPointEsprit* tally = AsTally(current_);
        // A tally that reports itself complete ends placement and is recorded as one change. Until
        // then each click only repaints the filler and records nothing.
        if (mode_ == EditMode::TallyPlace && tally && tally->IsComplete()) {
            mode_ = EditMode::FillerSelect;
            return Changed(true);
        }
        return fx;
    }
    // The drawing and drag modes ignore a press here.
    if (mode_ != EditMode::FillerSelect) return fx;
    if (current_) {
        // On the current filler, a point within tolerance starts a point drag; a press inside the
        // zone starts a move. Both keep the points so that ButtonUp can tell whether anything
        // moved.
        handle_ = current_->HitTestPoint(p, tolerance);
        if (handle_ != kNoPointHit) {
            mode_ = EditMode::FillerPointDrag;
            beforeDrag_ = current_->Points();
            return fx;
        }
        if (current_->PtInZone(p)) {
            mode_ = EditMode::FillerMove;
            beforeDrag_ = current_->Points();
            dragStart_ = p;
            return fx;
        }
    }
    // Otherwise the press selects the filler under it, or deselects on empty space. It beeps when
    // nothing was selected and nothing is hit. Both the old and the new filler are repainted.
    CVemoFiller* found = layer.FillerAt(p);
    if (found) {
        fx.InvalidateFiller(current_);
        current_ = found;
        fx.InvalidateFiller(current_);
    } else if (current_) {
        fx.InvalidateFiller(current_);
        current_ = nullptr;
    } else {
        fx.beep = true;
    }
    return fx;
}

bool FillerEditor::Dragging() const {
    return mode_ == EditMode::FillerMove || mode_ == EditMode::FillerPointDrag;
}

void FillerEditor::Drag(Point p) {
    if (!current_) return;
    if (mode_ == EditMode::FillerMove) {
        // dragStart_ advances on every call, so each call moves the filler only by the pointer's
        // travel since the previous one.
        current_->Move(dragStart_, p, doc_);
        dragStart_ = p;
    } else if (mode_ == EditMode::FillerPointDrag && handle_ >= 0) {
        current_->SetPoint(static_cast<size_t>(handle_), p);
    }
}

// The release position counts as a last drag step. The points are then compared with the
// press-time copy by position only, so a press and release in place records nothing.
EditEffects FillerEditor::ButtonUp(Point p) {
    if (!Dragging()) return {};
    Drag(p);
    mode_ = EditMode::FillerSelect;
    const bool moved =
        current_ && !std::equal(current_->Points().begin(), current_->Points().end(),
                                beforeDrag_.begin(), beforeDrag_.end(),
                                [](const CPin& a, const CPin& b) { return a.SamePosition(b); });
    beforeDrag_.clear();
    if (!moved) return {};  // a click on the current filler: no undo step, nothing modified
    return Changed(true);
}

EditEffects FillerEditor::DoubleClick(Point p) {
    EditEffects fx;
    if (mode_ == EditMode::FillerOutline) {
        // Closing an outline needs three points. With fewer, the double-click is ignored and
        // outlining goes on.
        if (!current_ || current_->PointCount() < 3) return fx;
        // A crescent's ends are plain points; its inner points were entered as closed pins.
        if (current_->ZoneType() == kFillerTally) {
            current_->SetPointType(0, kPinDirect);
            current_->SetPointType(current_->PointCount() - 1, kPinDirect);
        }
        mode_ = EditMode::FillerSelect;
        return Changed(true);
    }
    // A double-click on a filler of the active layer asks for its dialog without making that
    // filler current.
    if (mode_ == EditMode::FillerSelect) {
        if (CVemoFiller* f = doc_.ActiveLayer().FillerAt(p)) {
            fx.dialog = EditEffects::Dialog::kFiller;
            fx.dialogFiller = f;
        }
    }
    return fx;
}

// The old place is invalidated before the move and put ahead of Changed's new region. With both
// regions repainted, the hint stays HintFiller instead of a whole-window redraw.
EditEffects FillerEditor::Nudge(int32_t dx, int32_t dy) {
    if (!HasCurrent()) return {};
    EditEffects fx;
    fx.InvalidateFiller(current_);  // where it was
    current_->MoveBy(dx, dy);
    EditEffects changed = Changed(false);
    changed.invalidations.insert(changed.invalidations.begin(), fx.invalidations.begin(),
                                 fx.invalidations.end());
    return changed;
}

EditEffects FillerEditor::MirrorVertical() {
    if (!HasCurrent()) return {};
    current_->MirrorVertical();
    return Changed(true);
}

EditEffects FillerEditor::MirrorHorizontal() {
    if (!HasCurrent()) return {};
    current_->MirrorHorizontal();
    return Changed(true);
}

EditEffects FillerEditor::Rotate() {
    if (!HasCurrent()) return {};
    current_->Rotate90();
    return Changed(true);
}

EditEffects FillerEditor::Delete() {
    if (!HasCurrent()) return {};
    doc_.ActiveLayer().RemoveFiller(current_);
    // Cleared right after removal, since the layer no longer holds the filler.
    current_ = nullptr;
    return Changed(true);
}

EditEffects FillerEditor::AddPoint(Point context, int32_t tolerance) {
    // Allowed only on a point of an editable outline within tolerance; that point is duplicated.
    if (!CanAddPoint(context, tolerance)) return {};
    current_->DuplicatePoint(context, tolerance);
    return Changed(true);
}

EditEffects FillerEditor::DeletePoint(Point context, int32_t tolerance) {
    // CanDeletePoint requires more than three points, so an outline never drops below three. The
    // bounds are recomputed after the removal.
    if (!CanDeletePoint(context, tolerance)) return {};
    current_->DeletePoint(static_cast<size_t>(current_->HitTestPoint(context, tolerance)));
    current_->RecalcBoundRect();
    return Changed(true);
}

EditEffects FillerEditor::Modified() {
    // Refreshes the bounds of the current filler, if any, before recording the change.
    if (current_) current_->RecalcBoundRect();
    return Changed(true);
}

std::vector<uint8_t> FillerEditor::CopyRecord() const {
    if (!HasCurrent()) return {};
    return ObjectClipboardRecord(current_);
}

EditEffects FillerEditor::Paste(std::span<const uint8_t> record, int32_t offset) {
    // A paste needs select mode and a layer to receive it. The reader is limited to the filler
    // class, and a record that yields no object is dropped.
    if (mode_ != EditMode::FillerSelect || doc_.LayerCount() == 0) return {};
    std::unique_ptr<CObject> o = ReadObjectClipboardRecord(record, &CVemoFiller::kClass);
    if (!o) return {};
    // The reader let through only fillers.
    std::unique_ptr<CVemoFiller> filler(static_cast<CVemoFiller*>(o.release()));
    // The copy is shifted by offset on both axes and becomes the current filler.
    filler->Move({0, 0}, {offset, offset});
    current_ = doc_.ActiveLayer().AddFiller(std::move(filler));
    return Changed(true);
}

bool FillerEditor::CanCreate() const {
    // Creation is offered only from the resting modes of threads, patterns, fillers and
    // transformation, never from Image or a drawing or drag mode.
    return mode_ == EditMode::ThreadSelect || mode_ == EditMode::PatternSelect ||
           mode_ == EditMode::FillerSelect || mode_ == EditMode::Transformation;
}

bool FillerEditor::CanSelect() const {
    return doc_.ActiveLayer().HasFillers();
}

bool FillerEditor::CanAddPoint(Point context, int32_t tolerance) const {
    return current_ && current_->IsOutlineEditable() &&
           current_->HitTestPoint(context, tolerance) != kNoPointHit;
}

bool FillerEditor::CanDeletePoint(Point context, int32_t tolerance) const {
    return CanAddPoint(context, tolerance) && current_->PointCount() > 3;
}

}  // namespace vemo
