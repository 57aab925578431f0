#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/document_observer.h"
#include "model/filler.h"
#include "model/pattern.h"
#include "model/pin.h"
#include "model/thread.h"

namespace vemo {

class CVemoPattern;
class CVemoFiller;
class CVemoThread;

// What one editing step asks of the view: regions to repaint, a beep, a dialog to run,
// and whether the document changed. The view carries these out; an editor itself never
// touches a window.
struct EditEffects {
    enum class Dialog { kNone, kPin, kThread, kColour, kPattern, kFiller };

    std::vector<ChangeNotice> invalidations;  // this view only
    bool beep = false;
    bool redrawAll = false;       // this view's whole window
    bool redrawAllViews = false;  // every view of the document, whole windows (nothing to record)
    bool markModified = false;    // modified mark only: no new undo snapshot (nothing changed)
    bool resetEditState = false;  // drop current thread, pin, selection (then redraw)
    // The document-changed step must run, then every view is told `hint` about `hintThread`
    // (HintRedrawAll when the whole card changed).
    bool documentChanged = false;
    UpdateHint hint = HintRedrawAll;
    const CVemoThread* hintThread = nullptr;
    // > 0: only the drawing of hintThread's last `hintTail` pins changed (an appended pin):
    // the hint is about them alone, so that a long thread does not repaint its whole length.
    size_t hintTail = 0;
    Dialog dialog = Dialog::kNone;
    CVemoThread* dialogThread = nullptr;    // the thread the dialog is about
    CPin dialogPin;                         // for the pin dialog: the pin to edit
    CVemoPattern* dialogPattern = nullptr;  // for the pattern dialog
    CVemoFiller* dialogFiller = nullptr;    // the zone, tally, monogram or text the dialog edits

    void InvalidateThread(const CVemoThread* t) {
        invalidations.push_back(ChangeNotice(HintThread, t));
    }
    void InvalidatePin(const std::optional<CPin>& p) {
        if (p) invalidations.push_back(ChangeNotice::Pin(*p));
    }
    void InvalidatePattern(const CVemoPattern* p) {
        invalidations.push_back(ChangeNotice(HintPattern, p));
    }
    void InvalidateFiller(const CVemoFiller* f) {
        if (f) invalidations.push_back(ChangeNotice(HintFiller, f));
    }
};

}  // namespace vemo
