#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "editing/edit_effects.h"
#include "editing/edit_mode.h"
#include "editing/pointer_input.h"
#include "model/pattern.h"

namespace vemo {

class CVemoDoc;

// The view state the pattern modes work on.
struct PatternEditState {
    // The selected patterns of the active layer, in selection order; a pattern being created
    // is its only member.
    std::vector<CVemoPattern*> selection;
    int handleIndex = kNoHandle;  // found at the button-down of a handle drag
    Point dragStart;              // the last step of a drag
    // Copies of the selected patterns taken when a drag starts, to move the pins along.
    std::vector<std::unique_ptr<CVemoPattern>> beforeCopies;
    // Mode 22: the rubber band from the first end; mode 24: the selection rectangle.
    Point bandStart;
    Point bandEnd;
};

enum class PatternAlign { Left, Right, Top, Bottom };

// Mouse and keyboard behaviour of the pattern modes (20 to 24, 30, 31) on the document's
// active layer. Points are document units after attraction; `tolerance` is the hit tolerance
// of the view's zoom (PatternTolerance). Every step that changes the card asks for one
// document-changed step.
class PatternEditor {
public:
    PatternEditor(CVemoDoc& doc, EditMode& mode, PatternEditState& state)
        : doc_(doc), mode_(mode), s_(state) {}

    // After the "Motif" dialog's OK (the caller has reset the editing state): a new pattern of
    // `type` (kPatternLine, kPatternArc or kPatternBezier) joins the layer and the selection.
    EditEffects BeginNew(int type, int32_t pinCount);
    EditEffects ButtonDown(Point p, KeyModifiers keys, int32_t tolerance);
    // A pointer move with the button held (or, in mode 23, any move: nothing to do here).
    EditEffects PointerMove(Point p);
    EditEffects ButtonUp(Point p);
    EditEffects DoubleClick(Point p, int32_t tolerance);

    EditEffects SelectMode();
    EditEffects Group();
    EditEffects Ungroup();
    EditEffects Align(PatternAlign edge);
    // Centres on the widest (horizontal) or tallest (vertical) selected pattern.
    EditEffects Centre(bool horizontal);
    EditEffects MirrorVertical();
    EditEffects MirrorHorizontal();
    EditEffects Rotate();
    EditEffects Delete();
    // Moves the selection by (dx, dy) without attraction.
    EditEffects Nudge(int32_t dx, int32_t dy);
    // Asks for the dialog of the one selected pattern.
    EditEffects Modify();
    // After the pattern's dialog changed it (OK, or a child of a group edited).
    EditEffects PatternEdited(CVemoPattern* p);

    // "VemoPattern" bytes of the selected patterns, in selection order; empty with none.
    std::vector<uint8_t> CopyRecord() const;
    // Mode 20: the patterns of a "VemoPattern" record, moved by `offset` right and up, join the
    // layer and become the selection, in one change. Bytes that do not read as patterns (or
    // hold none) paste nothing.
    EditEffects Paste(std::span<const uint8_t> record, int32_t offset);

    // Drops what no longer belongs to the active layer (deleted, ungrouped or undone from
    // another view, or a layer change): a view never holds a pattern it does not own.
    void DropStale();
    // The reset of the editing state: the selection empties; a pattern left unfinished in
    // modes 21 to 23 with no point yet is removed. True when the card changed (a Bezier
    // abandoned with control points stays, and that is a change to record).
    bool Reset(EditEffects& fx);

    // Pointer shapes of mode 20.
    bool OnSelectedHandle(Point p, int32_t tolerance) const;
    bool OnSelectedPattern(Point p, int32_t tolerance) const;

    // Enabling rules.
    bool CanCreate() const;
    bool CanSelectMode() const;
    bool CanGroup() const;
    bool CanUngroup() const;
    bool CanAlign() const;     // also centre
    bool CanActOnOne() const;  // mirror, rotate, modify
    bool CanDelete() const;
    bool CanNudge() const { return CanDelete(); }

private:
    void Changed(EditEffects& fx) const;
    void ClearSelection(EditEffects& fx);
    void AddToSelection(CVemoPattern* p, EditEffects& fx);
    void TakeCopies();
    void FinishDrag(EditEffects& fx);
    bool IsSelected(const CVemoPattern* p) const;
    template <class F>
    EditEffects EachSelected(F f);

    CVemoDoc& doc_;
    EditMode& mode_;
    PatternEditState& s_;
};

}  // namespace vemo
