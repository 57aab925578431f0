#pragma once

#include <Qt>

#include "base/geometry.h"
#include "editing/edit_effects.h"
#include "editing/pattern_editor.h"

namespace vemo {

class CVemoDoc;
class CVemoView;

// The pattern modes (20 to 24, 30, 31) of one view: turns its pointer events and commands into
// steps of its PatternEditor and carries out what each step asks for (repaints, the beep, the
// pattern dialogs, the document-changed step and the update of every view).
class PatternMode {
public:
    using Step = EditEffects (PatternEditor::*)();

    // `mode` is the view's edit mode; the view, the document and it outlive this object.
    PatternMode(CVemoView& view, CVemoDoc& doc, EditMode& mode);

    const PatternEditor& Editor() const { return editor_; }
    PatternEditor& Editor() { return editor_; }
    const PatternEditState& State() const { return state_; }

    // Pointer events in document units after attraction.
    void ButtonDown(Point p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void PointerMove(Point p);
    void ButtonUp(Point p);
    void DoubleClick(Point p);

    // "Ligne droite...", "Arc d'ellipse...", "Courbe de Bézier...": the "Motif" dialog, then a
    // new pattern of `type` drawn by clicks.
    void NewPattern(int type);
    // A command: one step of the editor, e.g. Run(&PatternEditor::Group).
    void Run(Step step);
    // Carries out a step already taken (align, centre, nudge take arguments).
    void Carry(const EditEffects& fx);
    // The arrow keys: one device pixel in document units, y up.
    void Nudge(int dx, int dy);

    // Called by the view on every update of the document, before the hint's repaint.
    void DocumentUpdated(int hint);
    // The view's reset of its editing state.
    void Reset(bool redraw);

    // The hit tolerance at the view's zoom.
    int32_t Tolerance() const;

private:
    void RunDialog(const EditEffects& fx);

    CVemoView& view_;
    CVemoDoc& doc_;
    EditMode& mode_;
    PatternEditState state_;
    PatternEditor editor_;
};

}  // namespace vemo
