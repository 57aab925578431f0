/*
 * Reads a horizontal and a vertical shift as two whole numbers, both 0 at opening, under the title
 * the caller passes. OK keeps them only when each lies within plus or minus kLimit.
 */
#include "dialogs/move_dialog.h"

#include <QFormLayout>

#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/spin_edit.h"

namespace vemo {

const QString CMoveDialog::kPageTitle = QStringLiteral("Déplacer la dentelle sur la page");
const QString CMoveDialog::kLayerTitle = QStringLiteral("Déplacer la dentelle sur le calque");

CMoveDialog::CMoveDialog(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    xField_ = new SpinEdit(0, 1, 0, this);  // no arrows
    yField_ = new SpinEdit(0, 1, 0, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Déplacement horizontal (X) :"), xField_);
    form->addRow(QStringLiteral("Déplacement vertical (Y) :"), yField_);

    okButton_ = LayOutWithOkCancel(this, form);
}

void CMoveDialog::accept() {
    // The check stops at the first failing field, so y is not validated while x is out of range,
    // and neither member changes.
    if (!xField_->Validate(-kLimit, kLimit) || !yField_->Validate(-kLimit, kLimit)) return;
    x_ = xField_->value();
    y_ = yField_->value();
    QDialog::accept();
}

}  // namespace vemo
