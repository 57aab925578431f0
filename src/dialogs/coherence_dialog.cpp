/*
 * Asks for a count of pins between 2 and 100 in one labelled field above OK and Annuler. The count
 * passed in fills the field and stays in count_ until OK.
 */
#include "dialogs/coherence_dialog.h"

#include <QHBoxLayout>
#include <QLabel>

#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/spin_edit.h"

namespace vemo {

namespace {
constexpr int kCountMin = 2;
constexpr int kCountMax = 100;
}  // namespace

CCoherenceDialog::CCoherenceDialog(int count, QWidget* parent) : QDialog(parent), count_(count) {
    setWindowTitle(QStringLiteral("Cohérence des cordes"));
    auto* label = new QLabel(QStringLiteral("Nombre d'épingles en cohérence :"), this);
    countField_ = new SpinEdit(count, kCountMin, kCountMax, this);
    label->setBuddy(countField_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(countField_);
    row->addStretch();

    okButton_ = LayOutWithOkCancel(this, row);
}

void CCoherenceDialog::accept() {
    // When the field fails validation the dialog stays open and count_ keeps its opening value, so
    // Count() after a cancel returns what was passed in.
    if (!countField_->Validate(kCountMin, kCountMax)) return;
    count_ = countField_->value();
    QDialog::accept();
}

}  // namespace vemo
