#pragma once

class QDialog;
class QDialogButtonBox;

namespace vemo {

// The "OK" and "Annuler" buttons of every dialog, wired to accept() and reject().
QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog);

}  // namespace vemo
