#pragma once

#include <optional>

#include "base/geometry.h"

class QWidget;

namespace vemo {

class CPin;
class CVemoFiller;
class CVemoPattern;
class CVemoThread;

// The dialogs an editing step of the view may ask for. The view does not open them itself: the
// level above implements this and hands it to each view, so that the view needs no dialogs.
// Each call is modal; a cancelled dialog answers nothing (an empty optional, false).
class ElementDialogs {
public:
    // The pin dialog's results. `type` is -1 when no type button was chosen.
    struct PinAnswer {
        int type = -1;
        bool hidden = false;
        bool masked = false;
        int distance = 0;
    };
    // The thread dialog's results. A pin edited from its list is changed in the thread at once
    // and stays changed even when the dialog is cancelled: `pinsChanged` says so.
    struct ThreadAnswer {
        bool accepted = false;
        bool pinsChanged = false;
        int bobbins = 0;  // valid when accepted
    };

    virtual ~ElementDialogs() = default;

    // "Motif": the pin count of a new pattern.
    virtual std::optional<int> AskPatternPinCount(QWidget* parent) = 0;
    // The pattern's own dialog, on `pattern`; true on OK (the pattern changed).
    virtual bool EditPattern(CVemoPattern& pattern, QWidget* parent) = 0;
    // "Epingle" filled from `pin`.
    virtual std::optional<PinAnswer> EditPin(const CPin& pin, QWidget* parent) = 0;
    // "Corde" on `thread`.
    virtual ThreadAnswer EditThread(CVemoThread& thread, QWidget* parent) = 0;
    // "Couleur", starting at `colour`.
    virtual std::optional<ColorRef> ChooseColour(ColorRef colour, QWidget* parent) = 0;
    // The zone's, tally's, monogram's or text's dialog, on `element`; true on OK.
    virtual bool EditFiller(CVemoFiller& element, QWidget* parent) = 0;
};

}  // namespace vemo
