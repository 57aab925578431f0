#pragma once

#include <Qt>
#include <memory>

#include "base/geometry.h"
#include "editing/edit_effects.h"
#include "editing/filler_editor.h"
#include "editing/view_geometry.h"

namespace vemo {

class CPointEsprit;
class CVemoDoc;
class CVemoView;

// The filler modes (50 to 53, 62) of one view: turns its pointer events and commands into
// steps of its FillerEditor and carries out what each step asks for (repaints, the beep, the
// element's dialog, the document-changed step and the update of every view). A dragged filler
// changes the model at every pointer step; only its region of the card is repainted.
class FillerMode {
public:
    using Step = EditEffects (FillerEditor::*)();

    // `mode` is the view's edit mode; the view, the document and it outlive this object.
    FillerMode(CVemoView& view, CVemoDoc& doc, EditMode& mode);

    const FillerEditor& Editor() const { return editor_; }
    FillerEditor& Editor() { return editor_; }
    // The element being drawn, placed or edited; null when none.
    const CVemoFiller* Current() const { return editor_.Current(); }
    bool Dragging() const { return editor_.Dragging(); }

    // Pointer events in document units after attraction.
    void ButtonDown(Point p, Qt::MouseButton button);
    void PointerMove(Point p);
    void ButtonUp(Point p);
    void DoubleClick(Point p);

    // "&Mat", "&Grille": a zone drawn point by point; "En &croissant" likewise.
    void NewZone(int32_t type);
    void NewCrescent();
    // A tally of each shape, or the monogram: placed by clicks.
    void NewTally(std::unique_ptr<CPointEsprit> tally);
    // "&Texte": the text dialog first; Cancel creates nothing.
    void NewText();
    // The double-quote key: a text of one double quote, no dialog.
    void NewQuoteText();
    // "&Modifier": the current filler's dialog.
    void Modify();
    // A command: one step of the editor, e.g. Run(&FillerEditor::Rotate).
    void Run(Step step);
    // "Ajouter un point", "Supprimer un point" at the view's context point.
    void AddPoint();
    void DeletePoint();
    // The arrow keys: one device pixel in document units, y up.
    void Nudge(int dx, int dy);

    // Called by the view on every update of the document, before the hint's repaint: a
    // current filler that left the active layer (an undo, another view) is dropped.
    void DocumentUpdated(int hint);
    // The view's reset of its editing state: the current filler is dropped (and repainted
    // without its handles when `redraw`).
    void Reset(bool redraw);

    // What lies under the pointer (not attracted) in mode 50, for its shape.
    PointerHits Hits(Point p) const;
    // The handle tolerance at the view's zoom.
    int32_t Tolerance() const;

    // Carries out a step already taken.
    void Carry(const EditEffects& fx);

private:
    void Start(EditEffects fx);
    void RunDialog(CVemoFiller* element);
    bool InActiveLayer(const CVemoFiller* f) const;

    CVemoView& view_;
    CVemoDoc& doc_;
    EditMode& mode_;
    FillerEditor editor_;
};

}  // namespace vemo
