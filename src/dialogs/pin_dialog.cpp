/*
 * Builds the "Epingle" dialog: nine pin-type radio buttons whose group ids equal the type numbers,
 * a distance field limited to 0 to 15, and the hidden and masked check boxes. The dialog holds its
 * values in members. accept() refreshes them from the widgets once the distance passes validation,
 * and ApplyTo copies them onto a copy of a pin. The CPin constructor only unpacks the pin and
 * delegates to the value constructor.
 */
#include "dialogs/pin_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_buttons.h"
#include "dialogs/pin_type_pictures.h"
#include "dialogs/spin_edit.h"

namespace vemo {

namespace {

// What each type does, as the pins toolbar says it; shown as the buttons' tooltips.
const char* const kTypeTexts[kPinTypeCount] = {
    "La corde arrive directement sur l'épingle",
    "La corde passe à droite de l'épingle",
    "La corde passe à gauche de l'épingle",
    "Le picot est à droite de la corde.",
    "Le picot est à gauche de la corde.",
    "Deux picots de part et d'autre de la corde.",
    "Un point esprit relie cette épingle et l'épingle précédente.",
    "Corde masquée",
    "La corde autour de l'épingle en épingle close",
};

// The distance range is used both to build the field and to check it on OK.
constexpr int kDistanceMin = 0;
constexpr int kDistanceMax = 15;

}  // namespace

CPinDialog::CPinDialog(const CPin& pin, QWidget* parent)
    : CPinDialog(static_cast<int>(pin.Type()), pin.distance, pin.IsHidden(), pin.IsThreadMasked(),
                 parent) {}

CPinDialog::CPinDialog(int type, int distance, bool hidden, bool masked, QWidget* parent)
    : QDialog(parent),
      type_(type >= 0 && type < kPinTypeCount ? type : -1),
      distance_(distance),
      hidden_(hidden),
      masked_(masked) {
    setWindowTitle(QStringLiteral("Epingle"));

    auto* typeBox = new QGroupBox(QStringLiteral("Type d'épingle"), this);
    auto* grid = new QGridLayout(typeBox);
    typeGroup_ = new QButtonGroup(this);
    for (int t = 0; t < kPinTypeCount; ++t) {
        auto* button = new QRadioButton(typeBox);
        button->setIcon(PinTypeIcon(t));
        button->setIconSize(QSize(32, 32));
        button->setToolTip(QString::fromUtf8(kTypeTexts[t]));
        button->setAccessibleName(QString::fromUtf8(kTypeTexts[t]));
        typeGroup_->addButton(button, t);
        typeButtons_[t] = button;
        // Five buttons per row. Type 7, for example, goes to row 7 / 5 = 1, column 7 % 5 = 2.
        grid->addWidget(button, t / 5, t % 5);
    }
    if (type_ >= 0) typeButtons_[type_]->setChecked(true);

    auto* distanceLabel = new QLabel(QStringLiteral("Distance de l'épingle : "), this);
    // The field starts from the argument. distance_ is overwritten from it in accept().
    distanceField_ = new SpinEdit(distance, kDistanceMin, kDistanceMax, this);
    distanceLabel->setBuddy(distanceField_);
    hiddenBox_ = new QCheckBox(QStringLiteral("Epingle cachée"), this);
    hiddenBox_->setChecked(hidden);
    maskedBox_ = new QCheckBox(QStringLiteral("Corde masquée"), this);
    maskedBox_->setChecked(masked);

    auto* fields = new QHBoxLayout;
    fields->addWidget(distanceLabel);
    fields->addWidget(distanceField_);
    fields->addSpacing(16);
    fields->addWidget(hiddenBox_);
    fields->addSpacing(8);
    fields->addWidget(maskedBox_);
    fields->addStretch();

    auto* buttons = MakeOkCancelButtons(this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void CPinDialog::accept() {
    // A distance outside 0 to 15 keeps the dialog open and changes none of the stored results.
    if (!distanceField_->Validate(kDistanceMin, kDistanceMax)) return;
    // Reading the checked id afresh means a type the user picks replaces the constructor's value,
    // even if it was -1.
    type_ = typeGroup_->checkedId();  // -1 when none
    distance_ = distanceField_->value();
    hidden_ = hiddenBox_->isChecked();
    masked_ = maskedBox_->isChecked();
    QDialog::accept();
}

CPin CPinDialog::ApplyTo(const CPin& pin) const {
    // ApplyTo works on a copy, so the caller's pin changes only if the caller assigns the result.
    CPin out = pin;
    // Setting -1 would turn the type into 0xFFF and clear bits 16-31: a pin of an unknown type
    // shows no button and keeps what it had.
    if (type_ >= 0) out.SetType(static_cast<uint32_t>(type_));
    out.SetHidden(hidden_);
    out.SetThreadMasked(masked_);
    out.distance = distance_;
    return out;
}

}  // namespace vemo
