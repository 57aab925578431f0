/*
 * Routes validation text to an installed hook or, when none is set, to a modal warning box titled
 * "Vemo".
 */
#include "dialogs/dialog_messages.h"

#include <QMessageBox>

namespace vemo {

namespace {
DialogMessages::Hook& CurrentHook() {
    // A function-local static, built on first use and shared by SetHook and Show.
    static DialogMessages::Hook hook;
    return hook;
}
}  // namespace

void DialogMessages::SetHook(Hook hook) {
    CurrentHook() = std::move(hook);
}

void DialogMessages::Show(QWidget* parent, const QString& text) {
    if (CurrentHook()) {
        CurrentHook()(parent, text);
        return;
    }
    QMessageBox::warning(parent, QStringLiteral("Vemo"), text, QMessageBox::Ok);
}

}  // namespace vemo
