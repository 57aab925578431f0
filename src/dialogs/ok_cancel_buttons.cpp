/*
 * Gives each dialog that uses it the same OK and Annuler buttons below its body.
 */
#include "dialogs/ok_cancel_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vemo {

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    // Connected to the virtual accept, so each dialog's override validates its fields before the
    // dialog closes.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QAbstractButton* LayOutWithOkCancel(QDialog* dialog, QLayout* body) {
    QDialogButtonBox* buttons = MakeOkCancelButtons(dialog);
    // Built with the dialog as parent, this becomes the dialog's top layout; call it once per
    // dialog, after the body is complete.
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(body);
    layout->addWidget(buttons);
    return buttons->button(QDialogButtonBox::Ok);
}

}  // namespace vemo
