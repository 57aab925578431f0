#pragma once

class QAbstractButton;
class QDialog;
class QDialogButtonBox;
class QLayout;

namespace vemo {

// The "OK" and "Annuler" buttons of every dialog, wired to accept() and reject().
QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog);

// The dialog's whole layout: `body` above those buttons. Returns the OK button.
QAbstractButton* LayOutWithOkCancel(QDialog* dialog, QLayout* body);

}  // namespace vemo
