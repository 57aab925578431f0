/*
 * Drives the pattern modes of one view through its PatternEditor, which shares the selection state
 * held here in state_. Each pointer event, command and nudge becomes an editor step whose
 * EditEffects Carry carries out in order: this view's repaints, the reset of the editing state,
 * the document-changed step and the updates of all views, stateChanged, and last the pattern
 * dialog. An accepted pattern dialog is carried again through PatternEdited.
 */
#include "view/pattern_mode.h"

#include <QApplication>

#include "model/document.h"
#include "render/recording_dc.h"
#include "view/element_dialogs.h"
#include "view/qt_input.h"
#include "view/vemo_view.h"

namespace vemo {

PatternMode::PatternMode(CVemoView& view, CVemoDoc& doc, EditMode& mode)
    : view_(view), doc_(doc), mode_(mode), editor_(doc, mode, state_) {}

int32_t PatternMode::Tolerance() const {
    return PatternTolerance(kZoomSteps[view_.ZoomIndex()]);
}

void PatternMode::ButtonDown(Point p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (button != Qt::LeftButton) return;
    Carry(editor_.ButtonDown(p, FromQt(modifiers), Tolerance()));
}

void PatternMode::PointerMove(Point p) {
    Carry(editor_.PointerMove(p));
}

void PatternMode::ButtonUp(Point p) {
    Carry(editor_.ButtonUp(p));
}

void PatternMode::DoubleClick(Point p) {
    Carry(editor_.DoubleClick(p, Tolerance()));
}

void PatternMode::NewPattern(int type) {
    ElementDialogs* dialogs = view_.Dialogs();
    // Without a dialogs provider the pin count is empty, just as after Cancel.
    const std::optional<int> pinCount =
        dialogs ? dialogs->AskPatternPinCount(&view_) : std::nullopt;
    if (!pinCount) return;  // nothing created, nothing reset
    // The reset follows the dialog, so cancelling leaves the selection and the mode untouched.
    view_.ResetEditState(true);
    Carry(editor_.BeginNew(type, *pinCount));
}

void PatternMode::Run(Step step) {
    Carry((editor_.*step)());
}

void PatternMode::Nudge(int dx, int dy) {
    RecordingDC dc(view_.ScreenCaps());
    view_.OnPrepareDC(dc);
    // One device pixel in document units, its sign removed, so the direction comes from dx and dy
    // alone.
    const Size pixel = dc.DPtoLP(Size{1, 1});
    Carry(editor_.Nudge(dx * std::abs(pixel.cx), dy * std::abs(pixel.cy)));
}

void PatternMode::DocumentUpdated(int hint) {
    // A HintReset empties the selection and the kept copies and returns a pattern mode to
    // PatternSelect; DropStale runs on every hint.
    if (hint == HintReset) {
        state_.selection.clear();
        state_.beforeCopies.clear();
        if (FamilyOf(mode_) == ModeFamily::Patterns) mode_ = EditMode::PatternSelect;
    }
    editor_.DropStale();
}

void PatternMode::Reset(bool redraw) {
    editor_.DropStale();  // after an undo the old patterns are gone: never touch them
    EditEffects fx;
    // Reset reports in fx what to repaint and returns whether it changed the document; a change
    // gets the document-changed step and a redraw of every view.
    const bool changed = editor_.Reset(fx);
    if (redraw)
        for (const ChangeNotice& inv : fx.invalidations) view_.OnUpdate(nullptr, inv);
    if (changed) {
        doc_.DocumentChanged();
        doc_.UpdateAllViews(nullptr, HintRedrawAll);
    }
}

void PatternMode::Carry(const EditEffects& fx) {
    if (fx.beep) QApplication::beep();
    // Every invalidation goes to this view without filtering by layer.
    for (const ChangeNotice& inv : fx.invalidations) view_.OnUpdate(nullptr, inv);
    if (fx.resetEditState) view_.ResetEditState(true);
    if (fx.documentChanged) {
        doc_.DocumentChanged();
        doc_.UpdateAllViews(nullptr, fx.hint);
    }
    if (fx.markModified) doc_.SetModifiedFlag(true);
    if (fx.redrawAllViews)
        doc_.UpdateAllViews(nullptr, HintRedrawAll);
    else if (fx.redrawAll)
        view_.RedrawAll();
    emit view_.stateChanged();
    if (fx.dialog == EditEffects::Dialog::kPattern) RunDialog(fx);
}

void PatternMode::RunDialog(const EditEffects& fx) {
    CVemoPattern* p = fx.dialogPattern;
    // The dialog opens only for a pattern still held by the active layer.
    if (!p || doc_.LayerCount() == 0 || !doc_.ActiveLayer().HoldsPattern(p)) return;
    ElementDialogs* dialogs = view_.Dialogs();
    if (!dialogs || !dialogs->EditPattern(*p, &view_)) return;
    Carry(editor_.PatternEdited(p));
}

}  // namespace vemo
