/*
 * Connects one view's thread modes to its ThreadEditor. Each pointer event or command runs one
 * editor step, and Carry applies the EditEffects it returns in a fixed order: beep, local
 * repaints, reset, document change with hints to every view, modified flag, full redraw, cursor,
 * stateChanged and, last, any dialog. Dialog answers go back into the editor, and their effects
 * are carried in turn. Since a thread can leave the active layer through another view, thread
 * pointers are checked with InActiveLayer before use.
 */
#include "view/thread_mode.h"

#include <QApplication>
#include <algorithm>
#include <optional>

#include "model/document.h"
#include "model/thread.h"
#include "view/element_dialogs.h"
#include "view/pointer_cursors.h"
#include "view/qt_input.h"
#include "view/vemo_view.h"

namespace vemo {

ThreadMode::ThreadMode(CVemoView& view, CVemoDoc& doc, ThreadEditState& state)
    : view_(view), doc_(doc), state_(state), editor_(doc, state) {}

bool ThreadMode::InActiveLayer(const CVemoThread* t) const {
    // A null thread, a document with no layers, or a thread missing from the active layer all
    // count as outside it.
    return t && doc_.LayerCount() > 0 && doc_.ActiveLayer().IndexOfThread(t) >= 0;
}

void ThreadMode::ButtonDown(Point p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Buttons other than the left and right ones are ignored.
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    const PointerButton which =
        button == Qt::RightButton ? PointerButton::Right : PointerButton::Left;
    Carry(editor_.ButtonDown(p, which, FromQt(modifiers)));
}

void ThreadMode::DoubleClick(Point p) {
    Carry(editor_.DoubleClick(p));
}

void ThreadMode::Run(Step step) {
    Carry((editor_.*step)());
}

void ThreadMode::Edit(Step step) {
    // The copy is taken before the step because the step changes the thread in place. With no
    // current thread nothing is copied, and the hint for the old extent goes out only when the
    // step reports a change.
    std::optional<CVemoThread> before;
    if (state_.currentThread) before = *state_.currentThread;
    const EditEffects fx = (editor_.*step)();
    // The hint reads the copy synchronously, while it still lives.
    if (before && fx.documentChanged)
        doc_.UpdateAllViews(nullptr, ChangeNotice(HintThread, &*before));
    Carry(fx);
}

void ThreadMode::NewThread() {
    // The previous thread, pin and selection are dropped and repainted before the new thread's
    // step runs.
    view_.ResetEditState(true);
    Carry(editor_.NewThread());
}

void ThreadMode::Paste(const CVemoThread& clip, int quarterTurns) {
    Carry(editor_.PasteThread(clip, quarterTurns));
}

void ThreadMode::DocumentUpdated(UpdateHint hint) {
    // A reset hint ends input even when the current thread is still present.
    bool dropped = hint == HintReset;
    if (state_.currentThread && !InActiveLayer(state_.currentThread)) {
        state_.currentThread = nullptr;
        dropped = true;
    }
    // Input without its thread would add pins to nothing.
    if (dropped && (state_.mode == EditMode::ThreadNew || state_.mode == EditMode::ThreadInput))
        state_.mode = EditMode::ThreadSelect;
}

void ThreadMode::Carry(const EditEffects& fx) {
    if (fx.beep) QApplication::beep();
    // These repaints touch this view only; other views learn of changes through the hints below.
    for (const ChangeNotice& change : fx.invalidations) view_.OnUpdate(nullptr, change);
    if (fx.resetEditState) view_.ResetEditState(true);
    if (fx.documentChanged) {
        doc_.DocumentChanged();
        // DocumentChanged runs before any view is told. When the step gives a positive tail count,
        // only the thread's end is announced; otherwise the general hint goes out with the thread.
        if (fx.hintThread && fx.hintTail > 0)
            doc_.UpdateAllViews(nullptr, ChangeNotice::ThreadEnd(*fx.hintThread, fx.hintTail));
        else
            doc_.UpdateAllViews(nullptr, ChangeNotice(fx.hint, fx.hintThread));
    }
    if (fx.markModified) doc_.SetModifiedFlag(true);
    // The redraw of every view takes precedence, since it includes this one.
    if (fx.redrawAllViews)
        doc_.UpdateAllViews(nullptr, HintRedrawAll);
    else if (fx.redrawAll)
        view_.RedrawAll();
    // The cursor is reset to the mode's plain pointer only while the view is still in a thread
    // mode; a step may have moved it to another family.
    if (FamilyOf(state_.mode) == ModeFamily::Threads)
        view_.viewport()->setCursor(CursorFor(ChoosePointer(state_.mode, PointerHits{})));
    emit view_.stateChanged();
    // The dialog comes last because its answer is carried through Carry again, after this step's
    // effects are all out.
    if (fx.dialog != EditEffects::Dialog::kNone) RunDialog(fx);
}

void ThreadMode::RunDialog(const EditEffects& fx) {
    CVemoThread* thread = fx.dialogThread;
    ElementDialogs* dialogs = view_.Dialogs();
    // Without a dialogs object, or once the thread has left the active layer, nothing is asked.
    if (!dialogs || !InActiveLayer(thread)) return;
    switch (fx.dialog) {
        case EditEffects::Dialog::kPin: {
            const auto answer = dialogs->EditPin(fx.dialogPin, &view_);
            // The thread is checked again because it may have been removed while the dialog was
            // open.
            if (!answer || !InActiveLayer(thread)) return;
            const CVemoThread before = *thread;
            // A negative type in the answer keeps the pin's current type.
            const uint32_t type =
                answer->type < 0 ? fx.dialogPin.Type() : static_cast<uint32_t>(answer->type);
            const EditEffects done = editor_.ApplyPinDialog(
                thread, fx.dialogPin, type, answer->hidden, answer->masked, answer->distance);
            doc_.UpdateAllViews(nullptr, ChangeNotice(HintThread, &before));
            Carry(done);
            return;
        }
        case EditEffects::Dialog::kThread: {
            // Pins edited from the dialog's list change the thread at once and stay changed
            // even when the dialog is cancelled: that is a change too.
            const CVemoThread before = *thread;
            const ElementDialogs::ThreadAnswer answer = dialogs->EditThread(*thread, &view_);
            if (!InActiveLayer(thread)) return;
            // The bobbins are stored only on OK. A cancel with pins changed from the list still
            // repaints the old extent and carries the edit.
            if (answer.accepted) thread->SetBobbins(answer.bobbins);
            if (!answer.accepted && !answer.pinsChanged) return;
            doc_.UpdateAllViews(nullptr, ChangeNotice(HintThread, &before));
            Carry(editor_.ThreadEdited(thread));
            return;
        }
        case EditEffects::Dialog::kColour: {
            const auto chosen = dialogs->ChooseColour(thread->Colour(), &view_);
            // A cancelled choice leaves the thread's colour as it was.
            if (!chosen || !InActiveLayer(thread)) return;
            thread->SetColour(*chosen);
            // Recorded like any edit, so that the colour is saved, asked about and undone.
            Carry(editor_.ThreadEdited(thread));
            return;
        }
        case EditEffects::Dialog::kNone:
        case EditEffects::Dialog::kPattern:  // the pattern and filler modes run their own
        case EditEffects::Dialog::kFiller:   // dialogs
            return;
    }
}

}  // namespace vemo
