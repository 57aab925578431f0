/*
 * Implements the element dialogs with modal Qt dialogs. Each method runs its dialog with exec and
 * returns no value, or false, when it is rejected. Otherwise it returns the values the dialog
 * collected. Pattern and filler editing hand off to the free property-edit functions.
 */
#include "ui/modal_element_dialogs.h"

#include <QColorDialog>

#include "dialogs/filler_dialogs.h"
#include "dialogs/pattern_dialogs.h"
#include "dialogs/pin_dialog.h"
#include "dialogs/thread_dialog.h"
#include "view/qt_colors.h"

namespace vemo {

std::optional<int> ModalElementDialogs::AskPatternPinCount(QWidget* parent) {
    CPatternCountDialog dialog(parent);
    // A rejected dialog yields no value, so callers can tell a cancelled prompt from any count.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.PinCount();
}

bool ModalElementDialogs::EditPattern(CVemoPattern& pattern, QWidget* parent) {
    return EditPatternProperties(pattern, parent);
}

std::optional<ElementDialogs::PinAnswer> ModalElementDialogs::EditPin(const CPin& pin,
                                                                      QWidget* parent) {
    CPinDialog dialog(pin, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The pin is only read; the caller applies the returned answer.
    return PinAnswer{dialog.Type(), dialog.Hidden(), dialog.Masked(), dialog.Distance()};
}

ElementDialogs::ThreadAnswer ModalElementDialogs::EditThread(CVemoThread& thread, QWidget* parent) {
    CThreadDialog dialog(thread, parent);
    ThreadAnswer answer;
    answer.accepted = dialog.exec() == QDialog::Accepted;
    // Read whether or not the dialog was accepted, so a cancelled edit still reports pin changes.
    answer.pinsChanged = dialog.PinsChanged();
    // Bobbins are filled only on acceptance and otherwise keep ThreadAnswer's default.
    if (answer.accepted) answer.bobbins = dialog.Bobbins();
    return answer;
}

std::optional<ColorRef> ModalElementDialogs::ChooseColour(ColorRef colour, QWidget* parent) {
    const QColor chosen =
        QColorDialog::getColor(ToQColor(colour), parent, QStringLiteral("Couleur"));
    // getColor returns an invalid colour when the user cancels.
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
}

bool ModalElementDialogs::EditFiller(CVemoFiller& element, QWidget* parent) {
    return EditFillerProperties(element, parent);
}

}  // namespace vemo
