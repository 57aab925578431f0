#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "editing/edit_effects.h"
#include "editing/edit_mode.h"
#include "model/pin.h"

namespace vemo {

class CPointEsprit;
class CText;
class CVemoDoc;
class CVemoFiller;

// The filler modes: selecting (50), moving (51) and point dragging (53) the current filler,
// drawing a zone or crescent outline (52) and placing a tally, monogram or text (62). Events
// come in document units after attraction; `tolerance` is the zoom's handle tolerance. Every
// change ends in one document-changed step, nudges included (an edit the user cannot undo
// loses work).
class FillerEditor {
public:
    FillerEditor(CVemoDoc& doc, EditMode& mode) : doc_(doc), mode_(mode) {}

    // The current filler (the element in progress); null when none.
    CVemoFiller* Current() const { return current_; }
    // Drops the current filler without touching the layer (editing state reset).
    void Reset() { current_ = nullptr; }

    // "&Mat" / "&Grille" (type 1, 2) and "En &croissant": a new outline in mode 52.
    EditEffects StartZone(int32_t type);
    EditEffects StartCrescent();
    // A tally, the monogram, or a text whose dialog ended with OK: placed in mode 62.
    EditEffects StartTally(std::unique_ptr<CPointEsprit> tally);
    // "&Sélectionner": mode 50.
    EditEffects SelectMode();

    EditEffects ButtonDown(Point p, int32_t tolerance);
    // True while a button-down started a move (51) or a point drag (53): capture the mouse.
    bool Dragging() const;
    void Drag(Point p);
    EditEffects ButtonUp(Point p);
    // Mode 52: ends the outline at 3 points or more. Mode 50: asks for the dialog of the
    // filler under the pointer.
    EditEffects DoubleClick(Point p);

    // Arrow keys: the current filler moved by (dx, dy), without attraction.
    EditEffects Nudge(int32_t dx, int32_t dy);
    EditEffects MirrorVertical();
    EditEffects MirrorHorizontal();
    EditEffects Rotate();
    EditEffects Delete();
    // "Ajouter un point" / "Supprimer un point" at the context menu's point.
    EditEffects AddPoint(Point context, int32_t tolerance);
    EditEffects DeletePoint(Point context, int32_t tolerance);
    // After the current filler's dialog ended with OK.
    EditEffects Modified();

    // "VemoFiller" bytes of the current filler (mode 50); empty with none.
    std::vector<uint8_t> CopyRecord() const;
    // Mode 50: the filler of a "VemoFiller" record, moved by `offset` right and up, joins the
    // list of its class (a tally, monogram or text class to the tallies whatever its type code)
    // and becomes the current filler, in one change. Bytes that do not read as a filler paste
    // nothing.
    EditEffects Paste(std::span<const uint8_t> record, int32_t offset);

    // Enabling.
    bool CanCreate() const;  // modes 1, 20, 50, 70
    bool CanSelect() const;  // the layer has fillers or tallies
    bool HasCurrent() const { return current_ != nullptr && mode_ == EditMode::FillerSelect; }
    bool CanAddPoint(Point context, int32_t tolerance) const;
    bool CanDeletePoint(Point context, int32_t tolerance) const;

private:
    EditEffects Start(std::unique_ptr<CVemoFiller> element, EditMode mode);
    EditEffects Changed(bool wholeWindow);

    CVemoDoc& doc_;
    EditMode& mode_;
    CVemoFiller* current_ = nullptr;
    int handle_ = -1;
    Point dragStart_;
    // The outline at the button-down of a drag: a click that moves nothing changes nothing.
    std::vector<CPin> beforeDrag_;
};

}  // namespace vemo
