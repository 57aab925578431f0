#pragma once

#include <Qt>

#include "base/geometry.h"
#include "editing/edit_effects.h"
#include "editing/thread_editor.h"

namespace vemo {

class CVemoDoc;
class CVemoView;

// The thread modes (1, 11, 12) of one view: turns its pointer events and commands into steps
// of its ThreadEditor and carries out what each step asks for (repaints, the beep, the pin,
// thread and colour dialogs through the view's ElementDialogs, the document-changed step and
// the update of every view).
class ThreadMode {
public:
    using Step = EditEffects (ThreadEditor::*)();

    // `state` is the view's own editing state; all three outlive this object.
    ThreadMode(CVemoView& view, CVemoDoc& doc, ThreadEditState& state);

    const ThreadEditor& Editor() const { return editor_; }

    // Pointer events in document units after attraction.
    void ButtonDown(Point p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void DoubleClick(Point p);

    // A command: one step of the editor, e.g. Run(&ThreadEditor::NextThread).
    void Run(Step step);
    // A step that changes the current thread's pins in place: the thread's region before the
    // change is repainted as well as after (a pin mark may have shrunk or gone).
    void Edit(Step step);
    void NewThread();
    // Appends the clipboard thread to the current one (ThreadEditor::PasteThread).
    void Paste(const CVemoThread& clip, int quarterTurns);

    // Called by the view on every update of the document, before the hint's repaint: a current
    // thread that is no longer in the active layer (removed from another view) is dropped, and
    // input without a thread (after a reset, an undo) ends.
    void DocumentUpdated(UpdateHint hint);

private:
    void Carry(const EditEffects& fx);
    void RunDialog(const EditEffects& fx);
    bool InActiveLayer(const CVemoThread* t) const;

    CVemoView& view_;
    CVemoDoc& doc_;
    ThreadEditState& state_;
    ThreadEditor editor_;
};

}  // namespace vemo
