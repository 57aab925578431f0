#pragma once

#include "view/element_dialogs.h"

namespace vemo {

// The element dialogs of the editor: each request opens the real modal dialog.
class ModalElementDialogs : public ElementDialogs {
public:
    std::optional<int> AskPatternPinCount(QWidget* parent) override;
    bool EditPattern(CVemoPattern& pattern, QWidget* parent) override;
    std::optional<PinAnswer> EditPin(const CPin& pin, QWidget* parent) override;
    ThreadAnswer EditThread(CVemoThread& thread, QWidget* parent) override;
    std::optional<ColorRef> ChooseColour(ColorRef colour, QWidget* parent) override;
    bool EditFiller(CVemoFiller& element, QWidget* parent) override;
};

}  // namespace vemo
