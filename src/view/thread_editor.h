#pragma once

#include <vector>

#include "base/geometry.h"
#include "model/pin.h"

namespace vemo {

class CVemoDoc;
class CVemoThread;

// What one thread-editing step asks of the view: regions to repaint, a beep, a dialog to run,
// and whether the document changed. The view carries these out; the editor itself never
// touches a window.
struct EditEffects {
    struct Invalidation {
        int hint;  // HintThread or HintPin
        const CVemoThread* thread = nullptr;
        CPin pin;
    };
    enum class Dialog { kNone, kPin, kThread, kColour };

    std::vector<Invalidation> invalidations;
    bool beep = false;
    bool redrawAll = false;       // this view's whole window
    bool resetEditState = false;  // drop current thread, pin, selection (then redraw)
    // The document-changed step must run, then every view is told `hint` about `hintThread`
    // (HintRedrawAll when the whole card changed).
    bool documentChanged = false;
    int hint = 0;
    const CVemoThread* hintThread = nullptr;
    Dialog dialog = Dialog::kNone;
    CVemoThread* dialogThread = nullptr;  // the thread the dialog is about
    CPin dialogPin;                       // for the pin dialog: the pin to edit

    void InvalidateThread(const CVemoThread* t) { invalidations.push_back({1, t, CPin()}); }
    void InvalidatePin(const CPin& p) { invalidations.push_back({2, nullptr, p}); }
};

// The view state the thread modes work on.
struct ThreadEditState {
    int mode = 1;
    CVemoThread* currentThread = nullptr;
    CPin currentPin;  // a copy; (-1000, -1000) when none
    int newPinType = 0;
};

// Pin type given by the right button: the other side of the thread.
int MirroredPinType(int type);

// Mouse and keyboard behaviour of the thread modes (1 select, 11 new, 12 input) on the
// document's active layer. Points are document units after attraction.
class ThreadEditor {
public:
    ThreadEditor(CVemoDoc& doc, ThreadEditState& state) : doc_(doc), s_(state) {}

    EditEffects NewThread();
    EditEffects ButtonDown(Point p, bool rightButton, bool ctrl);
    EditEffects DoubleClick(Point p);
    EditEffects Cancel();  // Esc in modes 11 and 12
    EditEffects ContinueInput();
    EditEffects NextThread();
    EditEffects PreviousThread();
    EditEffects NextPin();
    EditEffects PreviousPin();
    EditEffects ProlongFromStart();
    EditEffects ProlongFromCurrentPin();
    EditEffects DeleteThread();
    EditEffects DeleteFromCurrentPin();
    EditEffects ModifyThread();  // asks for the thread dialog
    EditEffects ModifyPin();     // asks for the pin dialog on the current pin
    EditEffects ToggleHidden();
    EditEffects ToggleMasked();
    EditEffects EditColour();    // asks for the colour dialog
    EditEffects SelectMode();

    // After the pin dialog's OK: the edited values replace the pin at the same position in the
    // thread (and the current pin when it is that pin).
    EditEffects ApplyPinDialog(CVemoThread* thread, const CPin& original, uint32_t type,
                               bool hidden, bool masked, int32_t distance);
    // After the thread dialog's OK (bobbins already stored) or the colour dialog's OK.
    EditEffects ThreadEdited(CVemoThread* thread);

    // Enabling rules.
    bool HasCurrentThread() const { return s_.currentThread != nullptr; }
    bool CanGoToNextThread() const;
    bool CanGoToPreviousThread() const;
    bool CanGoToNextPin() const;
    bool CanGoToPreviousPin() const;
    bool CanContinueInput() const;  // also the two prolong commands
    bool CanNewThread() const;
    bool CanSelectMode() const;

private:
    void MakeCurrent(CVemoThread* t, Point near, EditEffects& fx);
    void SetCurrentPin(const CPin& p, EditEffects& fx);
    void Changed(EditEffects& fx, const CVemoThread* t) const;

    CVemoDoc& doc_;
    ThreadEditState& s_;
};

}  // namespace vemo
