/*
 * Builds the "Collage spécial" dialog, where four radio buttons in one exclusive group have ids 0
 * to 3 equal to their quarter turns, and reads the checked id back on OK.
 */
#include "dialogs/paste_special_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_buttons.h"

namespace vemo {

CPasteSpecialDialog::CPasteSpecialDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Collage spécial"));
    group_ = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    const char* const texts[4] = {"0°", "90°", "180°", "270°"};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        group_->addButton(buttons_[i], i);
        row->addWidget(buttons_[i]);
    }
    // 0° is checked at first, so a plain OK pastes without turning.
    buttons_[0]->setChecked(true);
    auto* body = new QVBoxLayout;
    body->addWidget(new QLabel(QStringLiteral("Coller avec une rotation de :"), this));
    body->addLayout(row);
    LayOutWithOkCancel(this, body);
}

void CPasteSpecialDialog::accept() {
    // checkedId() is -1 when no button is checked, and that case falls back to 0 turns.
    quarterTurns_ = group_->checkedId() < 0 ? 0 : group_->checkedId();
    QDialog::accept();
}

}  // namespace vemo
