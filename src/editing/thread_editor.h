#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"
#include "editing/edit_effects.h"
#include "editing/edit_mode.h"
#include "editing/pointer_input.h"
#include "model/pin.h"

namespace vemo {

class CVemoDoc;
class CVemoThread;

// The view state the thread modes work on.
struct ThreadEditState {
    EditMode mode = EditMode::ThreadSelect;
    CVemoThread* currentThread = nullptr;
    std::optional<CPin> currentPin;  // a copy; none until a pin is current
    int newPinType = 0;
};

// Mouse and keyboard behaviour of the thread modes (1 select, 11 new, 12 input) on the
// document's active layer. Points are document units after attraction.
class ThreadEditor {
public:
    ThreadEditor(CVemoDoc& doc, ThreadEditState& state) : doc_(doc), s_(state) {}

    EditEffects NewThread();
    EditEffects ButtonDown(Point p, PointerButton button, KeyModifiers keys);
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
    EditEffects EditColour();  // asks for the colour dialog
    EditEffects SelectMode();

    // After the pin dialog's OK: the edited values replace the pin at the same position in the
    // thread (and the current pin when it is that pin).
    EditEffects ApplyPinDialog(CVemoThread* thread, const CPin& original, uint32_t type,
                               bool hidden, bool masked, int32_t distance);
    // After the thread dialog's OK (bobbins already stored) or the colour dialog's OK.
    EditEffects ThreadEdited(CVemoThread* thread);

    // Clipboard, mode 1: the pins a copy takes, all of them or from the current pin on (empty
    // when there is nothing to copy); after that copy, the cut from the current pin.
    std::vector<CPin> CopiedPins(bool fromCurrentPin) const;
    EditEffects CutFromCurrentPin();
    // Appends the clipboard thread's pins after its first one to the current thread, moved so
    // that the first stands on the thread's last pin and turned by quarterTurns (0 to 3,
    // counter-clockwise) about it; stops after the first pin off the page, ending input.
    EditEffects PasteThread(const CVemoThread& clip, int quarterTurns);

    // Enabling rules.
    bool CanPasteThread() const;
    bool HasCurrentThread() const { return s_.currentThread != nullptr; }
    bool CanGoToNextThread() const;
    bool CanGoToPreviousThread() const;
    bool CanGoToNextPin() const;
    bool CanGoToPreviousPin() const;
    bool CanContinueInput() const;  // also the two prolong commands
    bool CanNewThread() const;
    bool CanSelectMode() const;

private:
    // The first pin at the current pin's position, or -1.
    int CurrentPinIndex() const;
    // The current pin's position, or `none` without a current pin.
    Point CurrentPinOr(Point none) const;
    void MakeCurrent(CVemoThread* t, Point near, EditEffects& fx);
    void SetCurrentPin(const CPin& p, EditEffects& fx);
    void Changed(EditEffects& fx, const CVemoThread* t) const;

    CVemoDoc& doc_;
    ThreadEditState& s_;
};

}  // namespace vemo
