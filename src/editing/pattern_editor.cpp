/*
 * Turns pointer and keyboard events into edits of the active layer's patterns, through a selection
 * and a mode that the caller owns and shares by reference. Creation fills a new pattern placed in
 * the selection by BeginNew (first end then second end for a line, one control point per click for
 * a Bezier); selection mode chooses between a handle drag, a drag of the whole selection, a click
 * selection and a rubber band. Drags copy the selected patterns at the press so that FinishDrag
 * can move the pins from the old points to the new ones. Each call returns the areas to repaint,
 * and Changed flags the one document change.
 */
#include "editing/pattern_editor.h"

#include <algorithm>
#include <cstdlib>

#include "editing/edit_mode.h"
#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/clipboard_records.h"
#include "model/document.h"
#include "model/group_pattern.h"
#include "model/layer_operations.h"
#include "model/line_pattern.h"
#include "model/pattern_operations.h"
#include "model/point_ops.h"

namespace vemo {

namespace {

bool IsCreationMode(EditMode mode) {
    return mode == EditMode::PatternFirstEnd || mode == EditMode::PatternSecondEnd ||
           mode == EditMode::PatternBezier;
}

// A rectangle as left <= right, bottom <= top.
Rect Normalised(const Rect& r) {
    // Rect takes left, top, right, bottom with top as the larger y, so the maximum of the two y
    // values goes in second place.
    return {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
            std::min(r.top, r.bottom)};
}

bool Inside(const Rect& inner, const Rect& outer) {
    // The test is inclusive: a bound rectangle touching the band's edge still counts as inside.
    return inner.left >= outer.left && inner.right <= outer.right && inner.top <= outer.top &&
           inner.bottom >= outer.bottom;
}

int32_t Mid(int32_t a, int32_t b) {
    // The sum is taken in 64 bits so two large coordinates do not overflow before halving.
    return Saturate((int64_t(a) + b) / 2);
}

}  // namespace

void PatternEditor::Changed(EditEffects& fx) const {
    fx.documentChanged = true;
    fx.hint = HintRedrawAll;
}

bool PatternEditor::IsSelected(const CVemoPattern* p) const {
    // Linear search: selections are compared by pointer identity, so each pattern appears at most
    // once when added through AddToSelection.
    return std::find(s_.selection.begin(), s_.selection.end(), p) != s_.selection.end();
}

void PatternEditor::ClearSelection(EditEffects& fx) {
    // Each formerly selected pattern is invalidated so it repaints without its selection marks.
    for (const CVemoPattern* p : s_.selection) fx.InvalidatePattern(p);
    s_.selection.clear();
}

void PatternEditor::AddToSelection(CVemoPattern* p, EditEffects& fx) {
    if (!IsSelected(p)) s_.selection.push_back(p);
    fx.InvalidatePattern(p);
}

void PatternEditor::TakeCopies() {
    s_.beforeCopies.clear();
    // Copies are pushed in selection order, which FinishDrag relies on to pair each copy with its
    // pattern by index.
    for (const CVemoPattern* p : s_.selection) s_.beforeCopies.push_back(p->Clone());
}

// The pins on the old points follow, pattern by pattern.
void PatternEditor::FinishDrag(EditEffects& fx) {
    std::vector<Point> before, after;
    // Patterns and their points are paired by index, up to the shorter list each time, so before
    // and after stay the same length. For example a line moved from A, B to A2, B2 gives before
    // [A, B] and after [A2, B2], and pins on A move to A2.
    const size_t n = std::min(s_.beforeCopies.size(), s_.selection.size());
    for (size_t i = 0; i < n; ++i) {
        const auto& old = s_.beforeCopies[i]->Points();
        const auto& now = s_.selection[i]->Points();
        const size_t k = std::min(old.size(), now.size());
        before.insert(before.end(), old.begin(), old.begin() + k);
        after.insert(after.end(), now.begin(), now.begin() + k);
    }
    MovePinsWithPatternPoints(doc_.ActiveLayer(), before, after);
    s_.beforeCopies.clear();
    s_.handleIndex = kNoHandle;
    mode_ = EditMode::PatternSelect;
    Changed(fx);
}

// An unknown type or a document without layers creates nothing and leaves the mode unchanged.
EditEffects PatternEditor::BeginNew(int type, int32_t pinCount) {
    EditEffects fx;
    std::unique_ptr<CVemoPattern> p;
    if (type == kPatternLine) p = std::make_unique<CLinePattern>(pinCount);
    if (type == kPatternArc) p = std::make_unique<CArcPattern>(pinCount);
    if (type == kPatternBezier) p = std::make_unique<CBezierPattern>(pinCount);
    if (!p || doc_.LayerCount() == 0) return fx;
    // The new pattern replaces the selection and becomes its only member, which the creation modes
    // test with size() == 1.
    s_.selection = {doc_.ActiveLayer().AddPattern(std::move(p))};
    // Lines and arcs start in first-end mode; only a Bezier takes the control-point mode.
    mode_ = type == kPatternBezier ? EditMode::PatternBezier : EditMode::PatternFirstEnd;
    fx.redrawAll = true;
    return fx;
}

EditEffects PatternEditor::ButtonDown(Point p, KeyModifiers keys, int32_t tolerance) {
    EditEffects fx;
    if (doc_.LayerCount() == 0) return fx;
    CLayer& layer = doc_.ActiveLayer();
    switch (mode_) {
        case EditMode::PatternFirstEnd: {
            auto* line =
                s_.selection.size() == 1 ? dynamic_cast<CLinePattern*>(s_.selection[0]) : nullptr;
            if (!line) return fx;
            // Both ends are set to the press point, so the line starts with zero length and the
            // band is empty until the pointer moves.
            line->SetOrigin(p);
            line->SetDestination(p);
            s_.bandStart = s_.bandEnd = p;
            mode_ = EditMode::PatternSecondEnd;
            fx.InvalidatePattern(line);
            return fx;
        }
        case EditMode::PatternBezier: {
            auto* bezier =
                s_.selection.size() == 1 ? dynamic_cast<CBezierPattern*>(s_.selection[0]) : nullptr;
            if (!bezier) return fx;
            // Invalidated before and after the new control point because adding it can grow the
            // pattern's area.
            fx.InvalidatePattern(bezier);
            bezier->AddControlPoint(p);
            fx.InvalidatePattern(bezier);
            s_.bandStart = s_.bandEnd = p;
            return fx;
        }
        case EditMode::PatternSelect:
            break;
        default:
            return fx;
    }
    // Selection mode tries, in this order, a handle of the single selected pattern, the body of
    // any selected pattern, a pattern under the pointer, and empty space.
    if (s_.selection.size() == 1) {
        const int handle = s_.selection[0]->HitTestHandle(p, tolerance);
        if (handle != kNoHandle) {
            s_.handleIndex = handle;
            TakeCopies();
            s_.dragStart = p;
            mode_ = EditMode::PatternHandleDrag;
            return fx;
        }
    }
    // A press on any selected pattern drags the whole selection, not just the one hit.
    if (std::any_of(s_.selection.begin(), s_.selection.end(),
                    [&](const CVemoPattern* q) { return q->HitTest(p, tolerance); })) {
        TakeCopies();
        s_.dragStart = p;
        mode_ = EditMode::PatternDrag;
        return fx;
    }
    if (CVemoPattern* found = layer.PatternAt(p)) {
        // The old selection is invalidated before it may be cleared so that the patterns it loses
        // repaint unselected.
        for (const CVemoPattern* q : s_.selection) fx.InvalidatePattern(q);
        // Shift adds to the selection; without it the pattern found replaces the selection.
        if (!keys.shift) s_.selection.clear();
        AddToSelection(found, fx);
        return fx;
    }
    // A press on empty space with a selection only clears it; a second press on empty space then
    // starts the rubber band.
    if (!s_.selection.empty()) {
        ClearSelection(fx);
        return fx;
    }
    s_.bandStart = s_.bandEnd = p;
    mode_ = EditMode::PatternRubberBand;
    return fx;
}

EditEffects PatternEditor::PointerMove(Point p) {
    EditEffects fx;
    switch (mode_) {
        case EditMode::PatternSecondEnd:
        case EditMode::PatternRubberBand:
            s_.bandEnd = p;
            break;
        case EditMode::PatternBezier:
            if (!s_.selection.empty()) s_.bandEnd = p;
            break;
        case EditMode::PatternHandleDrag:
            if (s_.selection.size() != 1) break;
            fx.InvalidatePattern(s_.selection[0]);
            // A handle drag is absolute: the handle goes to the pointer, while the copies taken at
            // the press keep the starting shape for the pins.
            s_.selection[0]->MoveHandle(s_.handleIndex, p);
            fx.InvalidatePattern(s_.selection[0]);
            break;
        case EditMode::PatternDrag: {
            const PointAttraction attract = [this](Point q) { return AttractPoint(doc_, q); };
            for (CVemoPattern* q : s_.selection) {
                fx.InvalidatePattern(q);
                // Each step moves by the distance since the last step through the document's
                // attraction; dragStart then advances to the current point.
                q->MoveAttracted(s_.dragStart, p, &attract);
                fx.InvalidatePattern(q);
            }
            s_.dragStart = p;
            break;
        }
        default:
            break;
    }
    return fx;
}

EditEffects PatternEditor::ButtonUp(Point p) {
    EditEffects fx;
    switch (mode_) {
        case EditMode::PatternSecondEnd: {
            // The mode returns to selection before the line is checked, so a lost line cannot
            // leave the editor stuck in second-end mode.
            mode_ = EditMode::PatternSelect;
            auto* line =
                s_.selection.size() == 1 ? dynamic_cast<CLinePattern*>(s_.selection[0]) : nullptr;
            if (!line) return fx;
            line->SetDestination(p);
            Changed(fx);
            return fx;
        }
        case EditMode::PatternRubberBand: {
            mode_ = EditMode::PatternSelect;
            s_.bandEnd = p;
            // The band replaces the selection rather than adding to it; only patterns whose whole
            // bound rectangle lies in the band are selected.
            ClearSelection(fx);
            const Rect band = Normalised({s_.bandStart.x, s_.bandStart.y, p.x, p.y});
            for (const auto& q : doc_.ActiveLayer().Patterns()) {
                if (Inside(Normalised(q->GetBoundRect()), band)) AddToSelection(q.get(), fx);
            }
            return fx;
        }
        case EditMode::PatternHandleDrag:
            // The release point is applied once more so a release away from the last move still
            // counts, then the pins follow and the change is recorded.
            if (s_.selection.size() == 1) s_.selection[0]->MoveHandle(s_.handleIndex, p);
            FinishDrag(fx);
            return fx;
        case EditMode::PatternDrag: {
            const PointAttraction attract = [this](Point q) { return AttractPoint(doc_, q); };
            for (CVemoPattern* q : s_.selection) q->MoveAttracted(s_.dragStart, p, &attract);
            FinishDrag(fx);
            return fx;
        }
        default:
            return fx;
    }
}

EditEffects PatternEditor::DoubleClick(Point p, int32_t) {
    EditEffects fx;
    // A double click ends a Bezier with whatever control points it has and records the change.
    if (mode_ == EditMode::PatternBezier) {
        mode_ = EditMode::PatternSelect;
        Changed(fx);
        return fx;
    }
    if (mode_ != EditMode::PatternSelect || doc_.LayerCount() == 0) return fx;
    // The selection becomes only the pattern under the pointer; on empty space it is just cleared
    // and no dialog is asked for.
    ClearSelection(fx);
    if (CVemoPattern* found = doc_.ActiveLayer().PatternAt(p)) {
        AddToSelection(found, fx);
        fx.dialog = EditEffects::Dialog::kPattern;
        fx.dialogPattern = found;
    }
    return fx;
}

EditEffects PatternEditor::SelectMode() {
    EditEffects fx;
    mode_ = EditMode::PatternSelect;
    fx.resetEditState = true;
    fx.redrawAll = true;
    return fx;
}

EditEffects PatternEditor::Group() {
    EditEffects fx;
    if (!CanGroup()) return fx;
    auto group = std::make_unique<CGroupPattern>();
    int depth = 0;
    // The depth is checked before any pattern leaves the layer, so a refused group beeps and
    // leaves the layer unchanged.
    for (const CVemoPattern* p : s_.selection) depth = std::max(depth, PatternDepth(*p));
    if (depth + 1 > CGroupPattern::kMaxDepth) {
        fx.beep = true;
        return fx;
    }
    CLayer& layer = doc_.ActiveLayer();
    // Children join the group in selection order; the group then becomes the only selected
    // pattern.
    for (CVemoPattern* p : s_.selection) group->AddChild(layer.TakePattern(p));
    group->Recalc();
    s_.selection = {layer.AddPattern(std::move(group))};
    Changed(fx);
    return fx;
}

EditEffects PatternEditor::Ungroup() {
    EditEffects fx;
    if (!CanUngroup()) return fx;
    CLayer& layer = doc_.ActiveLayer();
    auto* group = static_cast<CGroupPattern*>(s_.selection[0]);
    s_.selection.clear();
    // The children return to the layer and replace the group in the selection before the group
    // itself is taken out.
    for (auto& child : group->TakeChildren())
        s_.selection.push_back(layer.AddPattern(std::move(child)));
    layer.TakePattern(group);  // deleted here
    Changed(fx);
    return fx;
}

template <class F>
EditEffects PatternEditor::EachSelected(F f) {
    EditEffects fx;
    for (CVemoPattern* p : s_.selection) {
        // Invalidated before and after the change so both the old and the new area of each pattern
        // repaint; Changed runs once for the whole selection.
        fx.InvalidatePattern(p);
        f(*p);
        fx.InvalidatePattern(p);
    }
    Changed(fx);
    return fx;
}

EditEffects PatternEditor::Align(PatternAlign edge) {
    if (!CanAlign()) return {};
    const bool smallest = edge == PatternAlign::Left || edge == PatternAlign::Bottom;
    // The loop below keeps the smallest edge for left and bottom and the largest for right and
    // top.
    int32_t target = smallest ? 200000 : -200000;
    auto edgeOf = [edge](const Rect& r) {
        switch (edge) {
            case PatternAlign::Left:
                return r.left;
            case PatternAlign::Right:
                return r.right;
            case PatternAlign::Top:
                return r.top;
            case PatternAlign::Bottom:
                return r.bottom;
        }
        return r.left;
    };
    for (const CVemoPattern* p : s_.selection) {
        const int32_t e = edgeOf(p->GetBoundRect());
        target = smallest ? std::min(target, e) : std::max(target, e);
    }
    const bool alongX = edge == PatternAlign::Left || edge == PatternAlign::Right;
    // Each pattern moves along one axis only, by the gap between the target and its own edge. For
    // lefts 10 and 30 the target is 10, so the second pattern moves by -20 and the first stays.
    return EachSelected([&](CVemoPattern& p) {
        const Rect r = p.GetBoundRect();
        const Point corner{r.left, r.top};
        const int32_t own = edgeOf(r);
        const Point to = alongX ? Point{Saturate(int64_t(r.left) + target - own), r.top}
                                : Point{r.left, Saturate(int64_t(r.top) + target - own)};
        p.Move(corner, to);
    });
}

EditEffects PatternEditor::Centre(bool horizontal) {
    if (!CanAlign()) return {};
    auto extent = [horizontal](const Rect& r) {
        // The vertical extent uses an absolute difference so it does not depend on which of top
        // and bottom is larger.
        return horizontal ? int64_t(r.right) - r.left : std::abs(int64_t(r.top) - r.bottom);
    };
    auto centre = [horizontal](const Rect& r) {
        return horizontal ? Mid(r.left, r.right) : Mid(r.top, r.bottom);
    };
    const CVemoPattern* reference = s_.selection.front();
    for (const CVemoPattern* p : s_.selection) {
        // The comparison is strict, so among equally wide (or tall) patterns the first selected is
        // the reference.
        if (extent(p->GetBoundRect()) > extent(reference->GetBoundRect())) reference = p;
    }
    const int32_t target = centre(reference->GetBoundRect());
    return EachSelected([&](CVemoPattern& p) {
        const int32_t own = centre(p.GetBoundRect());
        const Point by = horizontal ? Point{Saturate(int64_t(target) - own), 0}
                                    : Point{0, Saturate(int64_t(target) - own)};
        // Moving from the origin to `by` shifts the pattern by that amount, so its centre lands on
        // the reference's centre.
        p.Move({0, 0}, by);
    });
}

EditEffects PatternEditor::MirrorVertical() {
    if (!CanActOnOne()) return {};
    return EachSelected([](CVemoPattern& p) { p.MirrorVertical(); });
}

EditEffects PatternEditor::MirrorHorizontal() {
    if (!CanActOnOne()) return {};
    return EachSelected([](CVemoPattern& p) { p.MirrorHorizontal(); });
}

EditEffects PatternEditor::Rotate() {
    if (!CanActOnOne()) return {};
    return EachSelected([](CVemoPattern& p) { p.Rotate90(); });
}

// All the selected patterns go in one step: one undo brings them all back.
EditEffects PatternEditor::Delete() {
    EditEffects fx;
    if (!CanDelete()) return fx;
    // Each pattern is taken out of the layer, so the selection's pointers no longer hold anything
    // and it is emptied.
    for (CVemoPattern* p : s_.selection) doc_.ActiveLayer().TakePattern(p);
    s_.selection.clear();
    Changed(fx);
    return fx;
}

EditEffects PatternEditor::Nudge(int32_t dx, int32_t dy) {
    if (!CanNudge()) return {};
    return EachSelected([&](CVemoPattern& p) { p.Move({0, 0}, {dx, dy}); });
}

EditEffects PatternEditor::Modify() {
    EditEffects fx;
    if (!CanActOnOne()) return fx;
    fx.dialog = EditEffects::Dialog::kPattern;
    fx.dialogPattern = s_.selection[0];
    return fx;
}

EditEffects PatternEditor::PatternEdited(CVemoPattern* p) {
    EditEffects fx;
    // The pattern may have left the active layer while its dialog was open, so it is only
    // recalculated if the layer still holds it.
    if (doc_.LayerCount() == 0 || !doc_.ActiveLayer().HoldsPattern(p)) return fx;
    p->Recalc();
    Changed(fx);
    return fx;
}

void PatternEditor::DropStale() {
    const size_t before = s_.selection.size();
    if (doc_.LayerCount() == 0) {
        s_.selection.clear();
    } else {
        const CLayer& layer = doc_.ActiveLayer();
        std::erase_if(s_.selection, [&](const CVemoPattern* p) { return !layer.HoldsPattern(p); });
    }
    // When nothing was dropped, a drag or creation in progress keeps its state.
    if (s_.selection.size() == before) return;
    // A drag or a creation whose pattern went away ends.
    s_.beforeCopies.clear();
    s_.handleIndex = kNoHandle;
    // Only a pattern mode falls back to selection; a mode of another family is left as it is.
    if (FamilyOf(mode_) == ModeFamily::Patterns) mode_ = EditMode::PatternSelect;
}

std::vector<uint8_t> PatternEditor::CopyRecord() const {
    if (s_.selection.empty()) return {};
    // The record writer takes generic objects, so the selection is copied into a list of base
    // pointers in the same order.
    const std::vector<CObject*> objects(s_.selection.begin(), s_.selection.end());
    return ObjectListClipboardRecord(objects);
}

EditEffects PatternEditor::Paste(std::span<const uint8_t> record, int32_t offset) {
    EditEffects fx;
    if (mode_ != EditMode::PatternSelect || doc_.LayerCount() == 0) return fx;
    // The reader is given the pattern class, so every object it returns is a pattern, which the
    // cast below relies on.
    auto objects = ReadObjectListClipboardRecord(record, &CVemoPattern::kClass);
    if (!objects || objects->empty()) return fx;
    ClearSelection(fx);
    for (std::unique_ptr<CObject>& o : *objects) {
        // The reader let through only patterns.
        std::unique_ptr<CVemoPattern> p(static_cast<CVemoPattern*>(o.release()));
        // Each pasted pattern is shifted by the same offset on both axes, so successive pastes
        // step right and up together.
        p->Move({0, 0}, {offset, offset});
        AddToSelection(doc_.ActiveLayer().AddPattern(std::move(p)), fx);
    }
    Changed(fx);
    return fx;
}

bool PatternEditor::Reset(EditEffects& fx) {
    bool changed = false;
    // In a creation mode the single selected pattern is the unfinished one; one with no point yet
    // is removed, one with points stays and counts as a change.
    if (IsCreationMode(mode_) && s_.selection.size() == 1 && doc_.LayerCount() > 0) {
        CVemoPattern* p = s_.selection[0];
        if (p->Points().empty())
            doc_.ActiveLayer().TakePattern(p);
        else
            changed = true;  // an abandoned curve stays as far as it was drawn
        // The selection is emptied before ClearSelection so that a pattern just taken out of the
        // layer is not invalidated.
        s_.selection.clear();
    }
    ClearSelection(fx);
    s_.beforeCopies.clear();
    s_.handleIndex = kNoHandle;
    if (FamilyOf(mode_) == ModeFamily::Patterns) mode_ = EditMode::PatternSelect;
    return changed;
}

bool PatternEditor::OnSelectedHandle(Point p, int32_t tolerance) const {
    return s_.selection.size() == 1 && s_.selection[0]->HitTestHandle(p, tolerance) != kNoHandle;
}

bool PatternEditor::OnSelectedPattern(Point p, int32_t tolerance) const {
    return std::any_of(s_.selection.begin(), s_.selection.end(),
                       [&](const CVemoPattern* q) { return q->HitTest(p, tolerance); });
}

bool PatternEditor::CanCreate() const {
    return doc_.LayerCount() > 0 &&
           (mode_ == EditMode::ThreadSelect || mode_ == EditMode::PatternSelect ||
            mode_ == EditMode::FillerSelect || mode_ == EditMode::Transformation);
}

bool PatternEditor::CanSelectMode() const {
    return doc_.LayerCount() > 0 && !doc_.ActiveLayer().Patterns().empty();
}

bool PatternEditor::CanGroup() const {
    return mode_ == EditMode::PatternSelect && s_.selection.size() >= 2;
}

bool PatternEditor::CanUngroup() const {
    if (mode_ != EditMode::PatternSelect || s_.selection.size() != 1 || !s_.selection[0]->IsGroup())
        return false;
    // A group with a single child cannot be ungrouped.
    return static_cast<const CGroupPattern*>(s_.selection[0])->Children().size() > 1;
}

bool PatternEditor::CanAlign() const {
    // Aligning and centring need two or more selected patterns in selection mode, the same rule as
    // grouping.
    return CanGroup();
}

bool PatternEditor::CanActOnOne() const {
    return mode_ == EditMode::PatternSelect && s_.selection.size() == 1;
}

bool PatternEditor::CanDelete() const {
    return mode_ == EditMode::PatternSelect && !s_.selection.empty();
}

}  // namespace vemo
